#!/usr/bin/env bash
# Counts the cases of a CTest run from its log (Testing/Temporary/LastTest.log, which holds every
# test's whole output) and says what was skipped and why. A QtTest program counts by its cases
# (PASS, FAIL!, SKIP lines; initTestCase and cleanupTestCase are no cases unless they fail or
# skip); any other test (a script) counts as one case by its result, and a line of its own that
# starts "SKIP   : <name> <reason>" counts as one skipped case too. A skip is never a pass.
#
# Usage: test-summary.sh LABEL LOG [LABEL LOG]...
# Prints, for each log, "LABEL: N passed, N failed, N skipped (P test programs)", the programs
# that ran no case, and one line per reason, "  skipped N: reason (the tests, with their count
# where more than one)", most first; last the line that adds them all up,
# "tests: N passed, N failed, N skipped".
set -euo pipefail
[ $(($# % 2)) -eq 0 ] && [ $# -gt 0 ] || { echo "usage: test-summary.sh LABEL LOG..." >&2; exit 2; }

awk_program='
function flush() {
    if (test == "") return
    programs[label]++
    if (!qt) {
        if (result == "Test Passed.") passed[label]++
        else failed[label]++
        ran++
    } else if (result != "Test Passed." && fails == 0) {
        failed[label]++ # it ended before it said which case failed (a crash, a time-out)
        ran++
    }
    if (ran == 0) noCase[label] = noCase[label] (noCase[label] == "" ? "" : SUBSEP) test
    test = ""
}
# The names of a list joined by SUBSEP, in order.
function inOrder(list,   n, i, j, item, names) {
    n = split(list, names, SUBSEP)
    for (i = 2; i <= n; i++) {
        item = names[i]
        for (j = i - 1; j >= 1 && names[j] > item; j--) names[j + 1] = names[j]
        names[j + 1] = item
    }
    list = ""
    for (i = 1; i <= n; i++) list = list (i > 1 ? SUBSEP : "") names[i]
    return list
}
# "Class::function(tag) reason": the reason follows the parenthesis that closes the tag.
function reasonOf(rest,   i, depth, c) {
    i = index(rest, "(")
    if (i == 0 || index(rest, "::") == 0) {
        sub(/^[^ ]+ */, "", rest) # a script: "name reason"
        return rest
    }
    depth = 0
    for (; i <= length(rest); i++) {
        c = substr(rest, i, 1)
        if (c == "(") depth++
        else if (c == ")" && --depth == 0) break
    }
    rest = substr(rest, i + 1)
    sub(/^ +/, "", rest)
    return rest
}
FNR == 1 { flush(); label = labels[++logs] ; order[logs] = label; passed[label] += 0; failed[label] += 0; skipped[label] += 0; programs[label] += 0 }
/^[0-9]+\/[0-9]+ Testing: / { flush(); test = $3; qt = 0; fails = 0; ran = 0; result = ""; inOutput = 0; next }
test != "" && /^Output:$/ { inOutput = 1; next }
test != "" && /^<end of output>$/ { inOutput = 0; next }
test != "" && !inOutput && /^Test (Passed|Failed)\.$|^\*\*\*|^Test not run/ { if (result == "") result = $0; next }
test != "" && inOutput && /^Totals: / { qt = 1; next }
test != "" && inOutput && /^(PASS|XFAIL|BPASS|BXPASS) +: / {
    if ($3 !~ /::(initTestCase|cleanupTestCase)\(\)$/) { passed[label]++; ran++ }
    next
}
test != "" && inOutput && /^(FAIL!|XPASS|BFAIL|BXFAIL) +: / { failed[label]++; fails++; ran++; next }
test != "" && inOutput && /^SKIP +: / {
    rest = $0
    sub(/^SKIP +: +/, "", rest)
    reason = reasonOf(rest)
    if (reason == "") reason = "(no reason given)"
    skipped[label]++
    r = label SUBSEP reason
    if (!(r in count)) { reasons[label, ++nReasons[label]] = reason; count[r] = 0 }
    count[r]++
    if (!((r, test) in where)) { where[r, test] = 0; places[r] = places[r] (places[r] == "" ? "" : SUBSEP) test }
    where[r, test]++
    next
}
END {
    flush()
    for (l = 1; l <= logs; l++) {
        label = order[l]
        printf "%s: %d passed, %d failed, %d skipped (%d test programs)\n", label, passed[label], failed[label], skipped[label], programs[label]
        if (noCase[label] != "") {
            text = inOrder(noCase[label])
            gsub(SUBSEP, ", ", text)
            printf "  ran no case at all: %s\n", text
        }
        n = nReasons[label]
        for (i = 1; i <= n; i++) sorted[i] = reasons[label, i]
        for (i = 2; i <= n; i++) { # by count, most first, then by text
            r = sorted[i]
            for (j = i - 1; j >= 1 && (count[label, sorted[j]] < count[label, r] || (count[label, sorted[j]] == count[label, r] && sorted[j] > r)); j--)
                sorted[j + 1] = sorted[j]
            sorted[j + 1] = r
        }
        for (i = 1; i <= n; i++) {
            r = label SUBSEP sorted[i]
            m = split(inOrder(places[r]), list, SUBSEP)
            text = ""
            for (k = 1; k <= m; k++) text = text (k > 1 ? ", " : "") list[k] (where[r, list[k]] > 1 ? " " where[r, list[k]] : "")
            printf "  skipped %d: %s (%s)\n", count[r], sorted[i], text
        }
        p += passed[label]; f += failed[label]; s += skipped[label]
    }
    printf "tests: %d passed, %d failed, %d skipped\n", p, f, s
}'

labels=()
logs=()
while [ $# -gt 0 ]; do
    labels+=("$1")
    logs+=("$2")
    shift 2
done
for log in "${logs[@]}"; do
    [ -f "$log" ] || { echo "test-summary.sh: no $log" >&2; exit 2; }
done
awk -v labelList="$(printf '%s\n' "${labels[@]}")" \
    'BEGIN { split(labelList, labels, "\n") }'"$awk_program" "${logs[@]}"
