#!/usr/bin/env python3
"""A mutation run: one realistic slip at a time put into the sources, the program rebuilt and
the tests that cover those sources run against it. A slip that some test fails on is killed; one
that every test passes with survived, and either needs a test or changes nothing (equivalent).

The slips are the ones people make: a comparison turned (< for <=, == for !=), a bound off by one
(a number one more or less), && for ||, a condition dropped from && or ||, a condition negated (the
branches swapped), a ! left out, true for false, break for continue, a call's result ignored (x =
f() as f()), a call left out. Comments, strings and preprocessor lines are never changed.

The run works on a copy of the tree (the files git knows, as they are in the working tree now) in
a folder of its own, with a build folder of its own for each worker, so the tree and its build
are left alone. A mutant that does not compile is left out of the figures. Each test run has a
time limit (a few times its run time on the unchanged tree): a hang counts as killed. The tests
run cheapest first and stop at the first failure, the test that killed the last mutant of the
same file first.

    tools/mutation/mutants.py list src/cli src/core/presence
    tools/mutation/mutants.py run --work /tmp/mutants --tests cli/tst_commandline,... \\
        src/cli src/core/presence
    tools/mutation/mutants.py run --work /tmp/mutants --only src/cli/RosterTargets.cpp:42 ...
    tools/mutation/mutants.py run --work /tmp/mutants --survivors ...
    tools/mutation/mutants.py run --work /tmp/mutants --sample 100 ...
    tools/mutation/mutants.py report --work /tmp/mutants --equivalent tools/mutation/equivalent.txt

The results are kept in WORK/results.jsonl, one line per mutant, so a run that was stopped goes
on where it was (and --only runs some mutants again, after a test was added); `report` sums them
up and lists the survivors with their diffs.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, asdict

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


@dataclass
class Mutant:
    file: str  # relative to the tree
    line: int
    start: int  # offsets in the file's text
    end: int
    replacement: str
    kind: str
    original: str

    @property
    def key(self):
        return f"{self.file}:{self.start}:{self.end}:{self.replacement}"

    def describe(self):
        return f"{self.file}:{self.line}: {self.kind}: {self.original.strip()!r} -> " \
               f"{self.replacement.strip()!r}"


# --- which characters are code --------------------------------------------------------------

def code_mask(text):
    """True for each character that is code: not in a comment, a string or character literal,
    or a preprocessor line."""
    mask = [True] * len(text)
    i = 0
    n = len(text)
    line_start = True

    def line_end(at):
        j = text.find('\n', at)
        return n if j < 0 else j

    def not_code(start, end):
        for k in range(start, end):
            mask[k] = False
        return end
    while i < n:
        c = text[i]
        if line_start and c in ' \t':
            i += 1
            continue
        if line_start and c == '#':
            i = not_code(i, line_end(i))
            continue
        line_start = False
        if c == '\n':
            line_start = True
            i += 1
            continue
        if text.startswith('//', i):
            i = not_code(i, line_end(i))
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            i = not_code(i, j)
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            close = ')' + m.group(1) + '"'
            j = text.find(close, i + m.end())
            j = n if j < 0 else j + len(close)
            i = not_code(i, j)
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isdigit()
                                          and not _is_prefix(text, i))):
            # A digit separator (1'000) is no character literal; u'x', U'x', L'x', u8'x' are.
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            i = not_code(i, j)
            continue
        i += 1
    return mask


def _is_prefix(text, quote):
    """Whether what stands before the quote at quote is a character literal's prefix (u8)."""
    return text[max(0, quote - 2):quote] == 'u8' and (quote < 3 or not (
        text[quote - 3].isalnum() or text[quote - 3] == '_'))


def all_code(mask, start, end):
    return all(mask[start:end])


# --- the slips --------------------------------------------------------------------------------

TURNED = {'<': '<=', '<=': '<', '>': '>=', '>=': '>', '==': '!=', '!=': '=='}


def matching_paren(text, mask, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if not mask[i]:
            continue
        if text[i] == '(':
            depth += 1
        elif text[i] == ')':
            depth -= 1
            if depth == 0:
                return i
    return -1


def top_level_operands(text, mask, start, end):
    """The operands of && and || at the top level of text[start:end], as (start, end) spans, and
    the spans of the operators between them; None where there is no such operator or where the
    top level also holds a ?: (its operands are not conditions)."""
    depth = 0
    ops = []
    i = start
    while i < end:
        if mask[i]:
            c = text[i]
            if c in '([{':
                depth += 1
            elif c in ')]}':
                depth -= 1
            elif depth == 0 and c == '?':
                return None
            elif depth == 0 and text.startswith((' && ', ' || '), i):
                ops.append((i, i + 4))
                i += 4
                continue
        i += 1
    if not ops:
        return None
    spans = []
    prev = start
    for a, b in ops:
        spans.append((prev, a))
        prev = b
    spans.append((prev, end))
    return spans, ops


def condition_spans(text, mask):
    """The conditions of if and while, and the parenthesised groups inside them."""
    for m in re.finditer(r'\b(if|while)\s*\(', text):
        if not mask[m.start()]:
            continue
        open_at = m.end() - 1
        close = matching_paren(text, mask, open_at)
        if close < 0:
            continue
        inner_start, inner_end = open_at + 1, close
        # "if (const auto x = f(); x)" or "if (auto x = f())": only the condition after ';'.
        body = text[inner_start:inner_end]
        semicolon = body.find('; ')
        if semicolon >= 0 and all_code(mask, inner_start + semicolon, inner_start + semicolon + 1):
            inner_start += semicolon + 2
        elif re.match(r'\s*(const\s+)?(auto|bool|int|std::optional<[^>]*>|[A-Z]\w*)\s*[&*]?\s*\w+\s*=',
                      body):
            continue
        yield m.group(1), inner_start, inner_end
        # Groups inside: (a || b) && c
        i = inner_start
        while i < inner_end:
            if mask[i] and text[i] == '(':
                c = matching_paren(text, mask, i)
                if c > 0 and c <= inner_end:
                    if top_level_operands(text, mask, i + 1, c):
                        yield 'group', i + 1, c
                i += 1
                continue
            i += 1


def line_of(text, offset):
    return text.count('\n', 0, offset) + 1


def mutants_of(path, rel):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    mask = code_mask(text)
    found = []

    def add(start, end, replacement, kind):
        if not all_code(mask, start, end):
            return
        found.append(Mutant(rel, line_of(text, start), start, end, replacement, kind,
                            text[start:end]))

    # A comparison turned: only an operator with a blank either side (templates have none).
    for m in re.finditer(r'(?<= )(<=|>=|==|!=|<|>)(?= )', text):
        add(m.start(), m.end(), TURNED[m.group(1)], 'comparison turned')
    # && for || and back.
    for m in re.finditer(r'(?<= )(&&|\|\|)(?= )', text):
        add(m.start(), m.end(), '||' if m.group(1) == '&&' else '&&', 'logic turned')
    # A ! left out.
    for m in re.finditer(r'(?<![\w)\]!=<>])!(?=[\w(:])', text):
        add(m.start(), m.end(), '', 'negation dropped')
    # true for false.
    for m in re.finditer(r'\b(true|false)\b', text):
        add(m.start(), m.end(), 'false' if m.group(1) == 'true' else 'true', 'constant turned')
    # break for continue.
    for m in re.finditer(r'\b(break|continue);', text):
        other = 'continue' if m.group(1) == 'break' else 'break'
        if _inside_switch_case(text, m.start()):
            continue
        add(m.start(), m.end() - 1, other, 'loop exit turned')
    # A bound off by one: a number one more or one less (not in a declaration of an array's
    # size, not a bit shift's count).
    for m in re.finditer(r'(?<![\w.])(\d+)(?![\w.\'])', text):
        before = text[max(0, m.start() - 3):m.start()]
        if before.endswith(('<< ', '>> ')):
            continue
        n = int(m.group(1))
        # Times and sizes (a limit of 500 ms, a buffer of 4096) are no bounds one off.
        if n >= 100:
            continue
        add(m.start(), m.end(), str(n + 1), 'number off by one')
        if n > 0:
            add(m.start(), m.end(), str(n - 1), 'number off by one')
    # "+ 1" and "- 1" left out.
    for m in re.finditer(r' [+-] 1(?![\w.])', text):
        add(m.start(), m.end(), '', 'one left out')
    # Conditions: negated (the branches swapped), and each operand of && or || dropped.
    for kind, start, end in condition_spans(text, mask):
        if kind != 'group':
            add(start, end, '!(' + text[start:end] + ')', 'condition negated')
        split = top_level_operands(text, mask, start, end)
        if not split:
            continue
        spans, ops = split
        for k, (a, b) in enumerate(spans):
            # The operand and the operator that joins it to its neighbour.
            if k == 0:
                cut = (a, ops[0][1])
            else:
                cut = (ops[k - 1][0], b)
            add(cut[0], cut[1], '', 'condition dropped')
    # A call's result ignored: "x = f(...);" as "f(...);", for a plain name or member.
    for m in re.finditer(r'(?m)^(\s*)((?:\w+(?:\.|->))*\w+) = (\w[\w:.>-]*\()', text):
        if re.match(r'(const|auto|bool|int|QString|qint64|return)\b', m.group(2)):
            continue
        stmt_end = text.find(';\n', m.end())
        if stmt_end < 0 or '{' in text[m.end():stmt_end]:
            continue
        add(m.start(2), m.start(3), '', 'result ignored')
    # A call left out: a statement that is a call alone, after a statement or a brace (not the
    # body of an if without braces, not a line of a longer expression); not in a header, whose
    # such lines are declarations.
    if rel.endswith('.cpp'):
        for m in re.finditer(r'(?m)^([ \t]+)((?:\w+(?:\.|->|::))*\w+\(.*\);)$', text):
            stmt = m.group(2)
            if re.match(r'(return|emit|Q_\w+|delete|throw)\b', stmt):
                continue
            if not previous_code(text, mask, m.start()).endswith((';', '{', '}')):
                continue
            add(m.start(2), m.end(2), ';', 'call left out')
        for m in re.finditer(r'(?m)^([ \t]+)emit (\w+\(.*\);)$', text):
            if not previous_code(text, mask, m.start()).endswith((';', '{', '}')):
                continue
            add(m.start(), m.end(), m.group(1) + ';', 'signal left out')
    found.sort(key=lambda mu: (mu.start, mu.end, mu.replacement))
    unique = []
    seen = set()
    for mu in found:
        if mu.key not in seen:
            seen.add(mu.key)
            unique.append(mu)
    return unique


def previous_code(text, mask, offset):
    """The code before offset, comments and blanks left out, as far back as its last line."""
    i = offset - 1
    while i >= 0 and (not mask[i] or text[i].isspace()):
        i -= 1
    return text[max(0, i - 10):i + 1]


def _inside_switch_case(text, offset):
    # A break that ends a case is no loop's exit.
    before = text[:offset]
    last_case = max(before.rfind('case '), before.rfind('default:'))
    last_loop = max(before.rfind('for ('), before.rfind('while ('))
    return last_case > last_loop


def all_mutants(folders, tree=ROOT):
    result = []
    for folder in folders:
        base = os.path.join(tree, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(dirpath, name)
                result.extend(mutants_of(path, os.path.relpath(path, tree)))
    return result


def diff_of(mutant, tree):
    with open(os.path.join(tree, mutant.file), encoding='utf-8') as f:
        text = f.read()
    line_start = text.rfind('\n', 0, mutant.start) + 1
    line_end = text.find('\n', mutant.end)
    before = text[line_start:line_end]
    after = text[line_start:mutant.start] + mutant.replacement + text[mutant.end:line_end]
    return f"-{before}\n+{after}"


# --- the run ----------------------------------------------------------------------------------

def sh(args, cwd=None, timeout=None, env=None):
    return subprocess.run(args, cwd=cwd, timeout=timeout, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, errors='replace')


def copy_files(files, source, target):
    """Copies the files from source to target, leaving those alone that are the same already:
    they keep their time, so that a later build rebuilds only what changed."""
    for rel in files:
        src = os.path.join(source, rel)
        dst = os.path.join(target, rel)
        if not rel or not os.path.isfile(src):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if os.path.exists(dst):
            with open(src, 'rb') as a, open(dst, 'rb') as b:
                if a.read() == b.read():
                    continue
        shutil.copy2(src, dst)
        os.utime(dst, None)


def tree_files():
    return [f for f in sh(['git', 'ls-files', '-z'], cwd=ROOT).stdout.split('\0') if f]


def copy_tree(work):
    tree = os.path.join(work, 'tree')
    copy_files(tree_files(), ROOT, tree)
    return tree


class Worker:
    def __init__(self, work, index, tests, jobs):
        self.tree = os.path.join(work, f'tree{index}')
        self.build = os.path.join(work, f'build{index}')
        self.tests = tests
        self.jobs = jobs
        self.commands = {}

    def prepare(self, source_tree):
        copy_files(tree_files(), source_tree, self.tree)
        if not os.path.exists(os.path.join(self.build, 'build.ninja')):
            r = sh(['cmake', '-S', self.tree, '-B', self.build, '-G', 'Ninja',
                    '-DCMAKE_BUILD_TYPE=RelWithDebInfo'])
            if r.returncode != 0:
                raise SystemExit(r.stdout)

    def targets(self):
        names = ['kiroda_program', 'kiroda_maps_probe']
        for t in self.tests:
            names.append(t.split('/')[-1])
        return names

    def make(self, timeout=3600):
        r = sh(['ninja', '-C', self.build, f'-j{self.jobs}'] + self.targets(), timeout=timeout)
        return r.returncode == 0, r.stdout

    def load_tests(self):
        """Each test's command, environment and folder as CTest would run it: run here, each
        under a time limit of its own (CTest's own limit of a test is its TIMEOUT property)."""
        shown = json.loads(sh(['ctest', '--test-dir', self.build, '--show-only=json-v1']).stdout)
        for t in shown['tests']:
            if t['name'] not in self.tests:
                continue
            env = dict(os.environ)
            cwd = self.build
            for prop in t.get('properties', []):
                if prop['name'] == 'ENVIRONMENT':
                    for item in prop['value']:
                        k, _, v = item.partition('=')
                        env[k] = v
                elif prop['name'] == 'WORKING_DIRECTORY':
                    cwd = prop['value']
            self.commands[t['name']] = (t['command'], env, cwd)
        missing = [n for n in self.tests if n not in self.commands]
        if missing:
            raise SystemExit('no such tests: ' + ', '.join(missing))

    def start_test(self, name):
        command, env, cwd = self.commands[name]
        return subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                start_new_session=True)

    def run_tests(self, names, limits):
        """Runs the tests, up to jobs at once in the order given, until one fails or hangs:
        (the one, how, its output), or None when all pass. The others are ended then."""
        waiting = list(names)
        running = {}  # name -> (process, started, output chunks, reader)
        failed = None

        def reader(process, chunks):
            for chunk in iter(lambda: process.stdout.read(65536), b''):
                chunks.append(chunk)

        try:
            while (waiting or running) and not failed:
                while waiting and len(running) < self.jobs:
                    name = waiting.pop(0)
                    process = self.start_test(name)
                    chunks = []
                    thread = threading.Thread(target=reader, args=(process, chunks), daemon=True)
                    thread.start()
                    running[name] = (process, time.monotonic(), chunks, thread)
                time.sleep(0.05)
                for name, (process, started, chunks, thread) in list(running.items()):
                    code = process.poll()
                    if code is None and time.monotonic() - started > limits[name]:
                        end_group(process)
                        thread.join()
                        failed = (name, 'hang', b''.join(chunks).decode(errors='replace'))
                        del running[name]
                        break
                    if code is None:
                        continue
                    thread.join()
                    del running[name]
                    if code != 0:
                        failed = (name, 'fail', b''.join(chunks).decode(errors='replace'))
                        break
        finally:
            for process, _, _, thread in running.values():
                end_group(process)
                thread.join()
        return failed


def end_group(process):
    """Ends the test's process group (its own: started in a session of its own)."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def failing_cases(output):
    return sorted(set(re.findall(r'FAIL!  : (\S+)', output)))[:5]


def load_results(path):
    results = {}
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for line in f:
                if line.strip():
                    r = json.loads(line)
                    results[r['key']] = r
    return results


def run(args):
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    source = copy_tree(work)
    mutants = all_mutants(args.folders, source)
    if args.only:
        wanted = []
        for item in args.only.split(','):
            file, _, line = item.partition(':')
            wanted += [m for m in mutants if m.file == file and (not line or m.line == int(line))]
        mutants = wanted
    results_path = os.path.join(work, 'results.jsonl')
    results = load_results(results_path)
    if args.survivors:
        # Again, with the tests as they are now: those a test was since written for.
        mutants = [m for m in mutants if results.get(m.key, {}).get('status') == 'survived']
    elif not args.only:
        mutants = [m for m in mutants if m.key not in results]
    if args.sample and args.sample < len(mutants):
        # Picked from those not yet run, the same each time for the same ones; the share of
        # them killed estimates that of the rest.
        mutants = sorted(random.Random(args.sample).sample(mutants, args.sample),
                         key=lambda m: (m.file, m.start, m.end, m.replacement))
    tests = args.tests.split(',')
    print(f'{len(mutants)} mutants to run', flush=True)

    workers = [Worker(work, i, tests, args.jobs) for i in range(args.workers)]
    for w in workers:
        w.prepare(source)
    # The unchanged tree first: every test must pass, and its time sets its limit.
    for w in workers:
        ok, out = w.make()
        if not ok:
            raise SystemExit('the unchanged tree does not build:\n' + out[-3000:])
        w.load_tests()
    baseline = {}
    for name in tests:
        started = time.monotonic()
        failed = workers[0].run_tests([name], {name: 900})
        if failed:
            raise SystemExit(f'{name} fails on the unchanged tree:\n{failed[2][-3000:]}')
        baseline[name] = time.monotonic() - started
        print(f'baseline {name}: {baseline[name]:.1f} s', flush=True)
    limits = {n: max(3 * t, t + 30) for n, t in baseline.items()}
    order = sorted(tests, key=lambda n: baseline[n])
    last_killer = {}
    lock = threading.Lock()
    free = list(workers)
    done = [0]

    def one(mutant):
        with lock:
            worker = free.pop()
        try:
            return worker, test_mutant(worker, mutant)
        finally:
            with lock:
                free.append(worker)

    def test_mutant(worker, mutant):
        path = os.path.join(worker.tree, mutant.file)
        with open(path, encoding='utf-8') as f:
            original = f.read()
        mutated = original[:mutant.start] + mutant.replacement + original[mutant.end:]
        result = dict(asdict(mutant), key=mutant.key, diff=diff_of(mutant, source))
        try:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(mutated)
            ok, out = worker.make()
            if not ok:
                result['status'] = 'not compiled'
                return result
            with lock:
                first = last_killer.get(mutant.file)
            # The test that killed the last slip of this file alone first: it is likely to kill
            # this one too; then the others, cheapest first.
            failed = worker.run_tests([first], limits) if first else None
            if not failed:
                failed = worker.run_tests([t for t in order if t != first], limits)
            result['status'] = 'killed' if failed else 'survived'
            if failed:
                result['by'], result['how'] = failed[0], failed[1]
                result['cases'] = failing_cases(failed[2])
                with lock:
                    last_killer[mutant.file] = failed[0]
            return result
        finally:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(original)
            # The restored file is older than the objects built from the mutant: touched, the
            # next build compiles it again.
            os.utime(path, None)

    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool, \
            open(results_path, 'a', encoding='utf-8') as log:
        futures = [pool.submit(one, m) for m in mutants]
        for future in concurrent.futures.as_completed(futures):
            _, result = future.result()
            done[0] += 1
            log.write(json.dumps(result, ensure_ascii=False) + '\n')
            log.flush()
            by = f" by {result.get('by')}" if result['status'] == 'killed' else ''
            print(f"[{done[0]}/{len(mutants)}] {result['status']}{by}: "
                  f"{Mutant(**{k: result[k] for k in asdict(mutants[0])}).describe()}",
                  flush=True)
    # Leave each worker's tree built as it is.
    for w in workers:
        w.make()
    report(args)


def report(args):
    work = os.path.abspath(args.work)
    results = load_results(os.path.join(work, 'results.jsonl'))
    # Only the slips the sources hold now: a result of a line since changed is left out.
    tree = os.path.join(work, 'tree')
    if os.path.isdir(tree):
        folders = sorted({os.path.dirname(r['file']) for r in results.values()})
        current = {m.key for m in all_mutants(folders, tree)}
        results = {k: r for k, r in results.items() if k in current}
    equivalent = set()
    if args.equivalent and os.path.exists(args.equivalent):
        with open(args.equivalent, encoding='utf-8') as f:
            for line in f:
                line = line.split('#', 1)[0].strip()
                if line:
                    equivalent.add(line)
    by_folder = {}
    survivors = []
    for r in results.values():
        folder = os.path.dirname(r['file'])
        counts = by_folder.setdefault(folder, {'killed': 0, 'survived': 0, 'equivalent': 0,
                                               'not compiled': 0})
        status = r['status']
        ident = f"{r['file']}:{r['line']}:{r['original'].strip()}->{r['replacement'].strip()}"
        if status == 'survived' and ident in equivalent:
            status = 'equivalent'
        counts[status] += 1
        if status == 'survived':
            survivors.append(r)
    total = {'killed': 0, 'survived': 0, 'equivalent': 0, 'not compiled': 0}
    for folder in sorted(by_folder):
        c = by_folder[folder]
        for k in total:
            total[k] += c[k]
        real = c['killed'] + c['survived']
        rate = 100.0 * c['killed'] / real if real else 100.0
        print(f"{folder}: {c['killed']} killed, {c['survived']} survived, {c['equivalent']} "
              f"equivalent, {c['not compiled']} not compiled: {rate:.1f}% of the real slips killed")
    real = total['killed'] + total['survived']
    if real:
        print(f"all: {total['killed']} killed of {real} ({100.0 * total['killed'] / real:.1f}%), "
              f"{total['equivalent']} equivalent, {total['not compiled']} not compiled")
    for r in sorted(survivors, key=lambda r: (r['file'], r['line'])):
        print(f"\nSURVIVED {r['file']}:{r['line']} ({r['kind']})\n{r['diff']}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    sub = parser.add_subparsers(dest='command', required=True)
    listing = sub.add_parser('list', help='print the mutants of the folders')
    listing.add_argument('folders', nargs='+')
    running = sub.add_parser('run', help='run the mutants')
    running.add_argument('--work', required=True, help='folder for the copies and the results')
    running.add_argument('--tests', required=True, help='CTest names, comma-separated')
    running.add_argument('--workers', type=int, default=1)
    running.add_argument('--jobs', type=int, default=2, help='build jobs of each worker')
    running.add_argument('--only', help='FILE[:LINE],... : only these (run again)')
    running.add_argument('--sample', type=int,
                         help='only N of the mutants not yet run, picked at random (an estimate)')
    running.add_argument('--survivors', action='store_true',
                         help='only the mutants that survived their last run (run again)')
    running.add_argument('--equivalent', help='file of survivors known to change nothing')
    running.add_argument('folders', nargs='+')
    reporting = sub.add_parser('report', help='sum up the results')
    reporting.add_argument('--work', required=True)
    reporting.add_argument('--equivalent')
    args = parser.parse_args()
    if args.command == 'list':
        ms = all_mutants(args.folders)
        for m in ms:
            print(m.describe())
        kinds = {}
        for m in ms:
            kinds[m.kind] = kinds.get(m.kind, 0) + 1
        print(f'{len(ms)} mutants: ' + ', '.join(f'{v} {k}' for k, v in sorted(kinds.items())),
              file=sys.stderr)
    elif args.command == 'run':
        run(args)
    else:
        report(args)


if __name__ == '__main__':
    main()
