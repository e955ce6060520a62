# Sourced by the scripts that run long work in phases (scripts/test.sh): each phase says when it
# starts, how far it is at least every 30 seconds, and how long it took.
#
#   run_phase NAME UNIT command...
#
# The command's output is shown as it comes, except the lines that only count progress, which
# are read for the count and left out: Ninja's steps ("[12/465] Building ..."), Make's ("[ 40%]
# ..."), CTest's starts ("Start 12: cli/tst_commandline"), and the lines "progress N/M" that our
# own scripts print. CTest's results ("12/68 Test #12: ...") are shown and counted. Whenever 30
# seconds pass without a line shown, one line says where the phase is:
#   suite: 40/68 tests, 2m30s (running: package/deb, cli/tst_wakecommand)
# The phase's status is the command's.

PHASE_TICK_SECONDS="${PHASE_TICK_SECONDS:-30}"

# 75 -> "1m15s", 9 -> "9s".
phase_duration() {
    local s="$1"
    if [ "$s" -ge 60 ]; then
        printf '%dm%02ds' $((s / 60)) $((s % 60))
    else
        printf '%ds' "$s"
    fi
}

phase_now() { printf '%s' "${EPOCHREALTIME%.*}"; }

# The CPU seconds (user and system) of every process this shell has waited for so far: fields
# 16 and 17 of /proc/<pid>/stat, in clock ticks (read here, not in a subshell of its own).
PHASE_TICKS="$(getconf CLK_TCK 2>/dev/null || echo 100)"
phase_cpu() {
    local -a stat
    read -r -a stat <"/proc/$BASHPID/stat" || { PHASE_CPU=0; return; }
    PHASE_CPU=$(((stat[15] + stat[16]) / PHASE_TICKS))
}

# Reads a phase's output on stdin; see above.
phase_watch() {
    local name="$1" unit="$2" start="$3"
    local done_count="" total="" line="" partial="" last_said status
    local -a running=()
    local ninja='^\[([0-9]+)/([0-9]+)\] '
    local make='^\[ *([0-9]+)%\] '
    local ctest_start='^ *Start +[0-9]+: (.+)$'
    local ctest_result='^ *([0-9]+)/([0-9]+) Test +#[0-9]+: ([^ ]+) '
    local ours='^progress ([0-9]+)/([0-9]+)$'
    last_said="$(phase_now)"
    while :; do
        local wait=$((last_said + PHASE_TICK_SECONDS - $(phase_now)))
        [ "$wait" -lt 1 ] && wait=1
        if IFS= read -r -t "$wait" line; then
            line="$partial$line"
            partial=""
        else
            status=$?
            if [ "$status" -le 128 ]; then # the end of the output
                [ -n "$partial$line" ] && printf '%s\n' "$partial$line"
                return 0
            fi
            # No whole line within the time: what came of one is kept for the next read.
            partial+="$line"
            local where="${done_count:+$done_count/$total $unit, }"
            local busy=""
            [ ${#running[@]} -gt 0 ] && busy=" (running: $(IFS=,; echo "${running[*]}" | sed 's/,/, /g'))"
            printf '   %s: %s%s%s\n' "$name" "$where" "$(phase_duration $(($(phase_now) - start)))" "$busy"
            last_said="$(phase_now)"
            continue
        fi
        if [[ "$line" =~ $ninja ]] || [[ "$line" =~ $ours ]]; then
            done_count="${BASH_REMATCH[1]}"
            total="${BASH_REMATCH[2]}"
            continue
        fi
        if [[ "$line" =~ $make ]]; then
            done_count="${BASH_REMATCH[1]}"
            total="100%"
            continue
        fi
        if [[ "$line" =~ $ctest_start ]]; then
            running+=("${BASH_REMATCH[1]}")
            continue
        fi
        if [[ "$line" =~ $ctest_result ]]; then
            done_count="${BASH_REMATCH[1]}"
            total="${BASH_REMATCH[2]}"
            local finished="${BASH_REMATCH[3]}" i
            for i in "${!running[@]}"; do
                [ "${running[$i]}" = "$finished" ] && unset 'running[i]'
            done
            running=("${running[@]}")
        fi
        printf '%s\n' "$line"
        last_said="$(phase_now)"
    done
}

run_phase() {
    local name="$1" unit="$2"
    shift 2
    local start status cpu
    start="$(phase_now)"
    phase_cpu
    cpu="$PHASE_CPU"
    echo "== $name: started $(date +%H:%M:%S)"
    set +e
    "$@" 2>&1 | phase_watch "$name" "$unit" "$start"
    status="${PIPESTATUS[0]}"
    set -e
    local took
    took="$(phase_duration $(($(phase_now) - start)))"
    # The CPU time says how busy the phase kept the machine's cores.
    phase_cpu
    cpu="$(phase_duration $((PHASE_CPU - cpu)))"
    if [ "$status" -eq 0 ]; then
        echo "== $name: done in $took ($cpu of CPU time)"
    else
        echo "== $name: failed after $took (exit status $status)"
    fi
    PHASE_TIMES+=("$name $took")
    return "$status"
}
