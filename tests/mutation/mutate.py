#!/usr/bin/env python3
"""Plants faults in the converters, one at a time, and lists those that no test catches.

    mutate.py BUILD [FOLDER|all] [COUNT] [SEED] [FIRST]

Each fault is one rule applied at one place of a source file of src/convert/FOLDER: the kind of
slip a converter's author makes (a value copied to the wrong attribute, a factor doubled, a bound
moved, a constant changed, a value not written, a case of a branch forgotten). The tool rebuilds
the library and the test programs in BUILD (an optimised build that passes its tests), runs the
converter tests and the starter tests, and restores the file, whatever happens. A fault that does
not compile is left out of the count; one that some test fails on, or that makes a test hang, is
caught; one that every test passes survives, unless equivalent_mutants.txt lists it as a fault that
no deck can tell apart from the code as written, with why (such a fault meets only the folder's own
tests and the starter's).

COUNT faults are drawn from the folders named (all of them when COUNT is 0), in an order that
SEED fixes, so that a run can be repeated; FIRST (1 by default) starts at that fault of the order, so
that a large folder can be run in batches that go on where the last one ended. QUARION_JOBS caps the jobs of the builds and the tests;
QUARION_MUTATE_SWEEP=0 leaves the sweep and the defaults check out of them; QUARION_MUTATE_SINCE=REV
keeps only the faults of lines that differ from git revision REV (those the sources have changed
since), drawn in the same order and counted as FIRST and COUNT say. The exit status is 0
when every fault was planted and restored, 1 when the tool itself failed (the unmutated sources
are then restored as well).
"""
import hashlib
import os
import random
import re
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONVERT = ROOT / "src/convert"
EQUIVALENTS = Path(__file__).resolve().parent / "equivalent_mutants.txt"
# The tests that a fault of a converter must fail: every converter folder's own, the driver's
# (with the sensitivity sweep) and the starter's, which read decks through the exports.
TESTS = r"^(convert_[a-z_]+_test|starter_test)\."
TEST_TIMEOUT = 600
# The sweep and the defaults check: QUARION_MUTATE_SWEEP=0 leaves them out, so that a survivor is
# a fault that only they could catch, or none.
LONG = r"Keywords/(Sensitivity|Defaults)\."
SWEEP = os.environ.get("QUARION_MUTATE_SWEEP", "1") != "0"
SINCE = os.environ.get("QUARION_MUTATE_SINCE", "")


@dataclass(frozen=True)
class Mutant:
    path: Path
    line: int  # 1-based
    rule: str
    before: str  # the line as written
    after: str  # the line with the fault

    def key(self):
        """What names the fault in equivalent_mutants.txt: it survives edits of other lines."""
        return f"{self.path.relative_to(CONVERT)}\t{self.rule}\t{self.before.strip()}\t{self.after.strip()}"

    def describe(self):
        return (f"{self.path.relative_to(ROOT)}:{self.line}: {self.rule}\n"
                f"    - {self.before.strip()}\n    + {self.after.strip()}")


# --- The rules. Each yields the mutated forms of one line, at most one change a form. ---------

STRING = r'"[^"\\]*"'
PAIR = re.compile(r'\{(' + STRING + r'), (' + STRING + r')\}')
NUMBER = r'-?(?:\d+\.\d*(?:e-?\d+)?|\d+e-?\d+|\d+)'
REAL = r'(?:\d+\.\d*(?:e-?\d+)?|\d+e-?\d+)'


def swap_copy_targets(line):
    """Two neighbouring pairs of a copy list write each other's attribute."""
    pairs = list(PAIR.finditer(line))
    for first, second in zip(pairs, pairs[1:]):
        if first.group(2) == second.group(2) or line[first.end():second.start()] != ", ":
            continue
        yield (line[:first.start(2)] + second.group(2) + line[first.end(2):second.start(2)] +
               first.group(2) + line[second.end(2):])


def drop_copy_pair(line):
    """One pair of a copy or set list is left out: its value is never written."""
    pairs = list(PAIR.finditer(line)) + list(WRITTEN_CONSTANT.finditer(line))
    for pair in pairs:
        before, after = line[:pair.start()], line[pair.end():]
        if after.startswith(", {"):
            yield before + after[2:]
        elif before.endswith("}, "):
            yield before[:-2] + after
        elif not before.strip() and after.strip() in (",", ""):
            yield ""  # a pair on a line of its own


def double_factor(line):
    """A real factor of a product or a quotient is doubled."""
    for match in re.finditer(r'(?<=[*/] )(' + REAL + r')\b|\b(' + REAL + r')(?= [*/] )', line):
        yield line[:match.start()] + f"(2 * {match.group(0)})" + line[match.end():]


MOVES = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}


def move_bound(line):
    """A comparison with a constant takes in its bound, or leaves it out."""
    for match in re.finditer(r'(?<= )(<=|>=|<|>)(?= ' + NUMBER + r'\b)', line):
        yield line[:match.start()] + MOVES[match.group(1)] + line[match.end():]


WRITTEN_CONSTANT = re.compile(r'\{(' + STRING + r'), (' + NUMBER + r')\}')
SET_CONSTANT = re.compile(r'\.Set\((' + STRING + r'), (' + NUMBER + r')\)')


def changed(number):
    if re.fullmatch(r'-?\d+', number):
        return str(int(number) + 1)
    value = float(number)
    return "1.0" if value == 0 else repr(value * 2)


def change_constant(line):
    """A constant that the converter writes, or takes where the deck is silent, changes."""
    for pattern in (WRITTEN_CONSTANT, SET_CONSTANT):
        for match in pattern.finditer(line):
            yield line[:match.start(2)] + changed(match.group(2)) + line[match.end(2):]
    # The fallback of a field the deck leaves blank: `x == 0 ? 1.0 : x`, `if (x == 0) x = 2;`.
    for match in re.finditer(r'== 0 \? (' + NUMBER + r') :|== 0\) \w+ = (' + NUMBER + r');', line):
        group = 1 if match.group(1) is not None else 2
        yield line[:match.start(group)] + changed(match.group(group)) + line[match.end(group):]


def drop_written_value(line):
    """One write of a chain of writes is left out."""
    for match in re.finditer(r'(?<=\))\.Set\(' + STRING + r', [^()]*(?:\([^()]*\))?[^()]*\)', line):
        yield line[:match.start()] + line[match.end():]


OPERAND = r'[\w.]+(?:\("[^"]*"\)|\(\))?'


def drop_case(line):
    """A flag's branch forgets one of the values it is meant to take."""
    stripped = line.strip()
    if re.fullmatch(r'case [\w:]+:', stripped):
        yield ""
    for match in re.finditer(OPERAND + r' == ' + NUMBER + r'(?= \|\| )', line):
        yield line[:match.start()] + "false" + line[match.end():]
    for match in re.finditer(r'(?<= \|\| )' + OPERAND + r' == ' + NUMBER + r'\b', line):
        yield line[:match.start()] + "false" + line[match.end():]


RULES = [swap_copy_targets, drop_copy_pair, double_factor, move_bound, change_constant,
         drop_written_value, drop_case]


def mutants_of(path):
    lines = path.read_text().split("\n")
    for number, line in enumerate(lines, 1):
        code = line.split("//")[0]
        if not code.strip() or code.lstrip().startswith(("#", "*", "///")):
            continue
        for rule in RULES:
            for after in dict.fromkeys(rule(code)):
                if after != code:
                    yield Mutant(path, number, rule.__name__, line,
                                 after + line[len(code):] if after else "")


# --- Running. ----------------------------------------------------------------------------------

def folders(name):
    every = sorted(p.name for p in CONVERT.iterdir() if p.is_dir() and any(p.glob("*.cpp")))
    if name in (None, "all"):
        return every
    if name not in every:
        sys.exit(f"mutate: no converter folder '{name}'; there are: {' '.join(every)}")
    return [name]


def equivalents():
    known = {}
    if EQUIVALENTS.exists():
        for row in EQUIVALENTS.read_text().splitlines():
            if row and not row.startswith("#"):
                *key, reason = row.split("\t")
                known["\t".join(key)] = reason
    return known


def changed_lines(revision):
    """The lines of src/convert, by file and 1-based number, that differ from those of REVISION."""
    diff = run(["git", "diff", "-U0", "--no-color", "--no-ext-diff", revision, "--", str(CONVERT)])
    if diff.returncode != 0:
        sys.exit(f"mutate: no difference from revision '{revision}' can be taken:\n{diff.stdout}")
    lines, path = {}, None
    for row in diff.stdout.splitlines():
        if row.startswith("+++ "):
            path = None if row == "+++ /dev/null" else (ROOT / row[len("+++ b/"):]).resolve()
        elif row.startswith("@@") and path is not None:
            start, _, count = re.match(r'@@ -\S+ \+(\d+)(,(\d+))? @@', row).groups()
            first = int(start)
            lines.setdefault(path, set()).update(
                range(first, first + (1 if count is None else int(count))))
    return lines


def run(command, timeout=None):
    return subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=timeout)


def test_targets(build):
    listing = run(["ninja", "-C", str(build), "-t", "targets", "all"]).stdout
    names = set(re.findall(r'^((?:convert_[a-z_]+_test|starter_test)):', listing, re.M))
    return sorted(names) + ["quarion-starter", "quarion_reader"]


def ctest(build, jobs, *selection):
    try:
        tests = run(["ctest", "--test-dir", str(build), "-j", str(jobs), *selection,
                     "--stop-on-failure", "--timeout", str(TEST_TIMEOUT)],
                    timeout=4 * TEST_TIMEOUT)
    except subprocess.TimeoutExpired:
        return "caught by a hang"
    if tests.returncode == 0:
        return None
    failed = re.findall(r'^\s*\d+ - (\S+) \((?:Failed|Timeout|SEGFAULT|Subprocess aborted|'
                        r'Exception)', tests.stdout, re.M)
    return "caught by " + (failed[0] if failed else "a failing test")


def try_mutant(mutant, build, targets, jobs, listed=False):
    """'stillborn', 'caught by TEST' or 'survived'. The file is restored before it returns. A fault
    listed as equivalent meets the first tests only: the whole converter suite, which takes the
    longest, would only confirm what the list says."""
    original = mutant.path.read_text()
    lines = original.split("\n")
    lines[mutant.line - 1] = mutant.after
    # The folder's own tests and the starter's first: most faults fall there, in seconds. The
    # driver's own program holds the sweep and the defaults check, which are left out with them.
    own = rf"^(convert_{mutant.path.parent.name}_test|starter_test)\."
    first = ("-R", own) if SWEEP else ("-R", own, "-E", LONG)
    try:
        mutant.path.write_text("\n".join(lines))
        if run(["ninja", "-C", str(build), f"-j{jobs}", *targets]).returncode != 0:
            return "stillborn"
        if listed:
            return ctest(build, jobs, *first) or "survived"
        # Then the other converter tests, in seconds, and only then the sweep and the defaults
        # check, which take minutes and meet the faults that the others let pass.
        return (ctest(build, jobs, *first) or
                ctest(build, jobs, "-R", TESTS, "-E", f"{own}|{LONG}") or
                (SWEEP and ctest(build, jobs, "-R", LONG)) or "survived")
    finally:
        mutant.path.write_text(original)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    build = Path(argv[1]).resolve()
    chosen = folders(argv[2] if len(argv) > 2 else None)
    count = int(argv[3]) if len(argv) > 3 else 0
    seed = argv[4] if len(argv) > 4 else "0"
    first = int(argv[5]) if len(argv) > 5 else 1
    if first < 1:
        sys.exit("mutate: FIRST counts from 1")
    jobs = int(os.environ.get("QUARION_JOBS") or len(os.sched_getaffinity(0)))
    # A stop asked for from outside still restores the file that holds a fault.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("mutate: stopped"))
    targets = test_targets(build)
    known = equivalents()
    # The library as written, so that a fault's rebuild compiles one file.
    if run(["ninja", "-C", str(build), f"-j{jobs}", *targets]).returncode != 0:
        sys.exit("mutate: the unmutated sources do not build")
    every = [m for folder in chosen for path in sorted((CONVERT / folder).glob("*.cpp"))
             for m in mutants_of(path)]
    random.Random(hashlib.sha256(seed.encode()).digest()).shuffle(every)
    if SINCE:
        since = changed_lines(SINCE)
        every = [m for m in every if m.line in since.get(m.path.resolve(), ())]
    picked = every[first - 1:] if count == 0 else every[first - 1:first - 1 + count]
    print(f"{len(picked)} of {len(every)} faults in {' '.join(chosen)}, seed {seed}, "
          f"from fault {first}" + (f", of lines changed since {SINCE}" if SINCE else ""), flush=True)
    tallies = {folder: dict.fromkeys(("planted", "caught", "equivalent", "survived", "stillborn"), 0)
               for folder in chosen}
    for mutant in picked:
        tally = tallies[mutant.path.parent.name]
        started = time.monotonic()
        outcome = try_mutant(mutant, build, targets, jobs, mutant.key() in known)
        seconds = time.monotonic() - started
        where = f"{mutant.path.relative_to(ROOT)}:{mutant.line} {mutant.rule}"
        if outcome == "stillborn":
            # Told as it happens, so that a run stopped before its tally still counts them.
            tally["stillborn"] += 1
            print(f"stillborn {where}", flush=True)
            continue
        tally["planted"] += 1
        if outcome.startswith("caught"):
            tally["caught"] += 1
            print(f"caught    {where} ({outcome[len('caught by '):]}, {seconds:.0f} s)", flush=True)
        elif mutant.key() in known:
            tally["equivalent"] += 1
            print(f"equal     {where}: {known[mutant.key()]}", flush=True)
        else:
            tally["survived"] += 1
            print(f"SURVIVED  {mutant.describe()}\n    key: {mutant.key()}", flush=True)
    print("\nfolder         planted  caught  equivalent  survived  (did not compile)")
    for folder, t in tallies.items():
        if not t["planted"] and not t["stillborn"]:
            continue
        scored = t["planted"] - t["equivalent"]
        share = f"{100 * t['caught'] / scored:.0f} %" if scored else "-"
        print(f"{folder:<14} {t['planted']:>7} {t['caught']:>7} {t['equivalent']:>11} "
              f"{t['survived']:>9}  ({t['stillborn']})  caught {share}")
    # Leave the build as the sources are.
    run(["ninja", "-C", str(build), f"-j{jobs}", *targets])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
