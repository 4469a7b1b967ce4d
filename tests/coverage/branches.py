#!/usr/bin/env python3
"""Branches of the converters that the sensitivity sweep takes, by folder of src/convert.

    branches.py BUILD [--no-run] [--jobs N] [--shards REGEX] [--untaken FOLDER]

BUILD is a tree of the coverage preset, in which the converters are compiled by clang with its
source-based coverage (tests/coverage/source_branches_compiler.sh). The script runs the sweep's
shards (convert_driver_test's Sensitivity tests), each writing its counts at exit, merges them and
prints, for each folder, the branches taken of those a deck can reach.

A branch is one way out of a condition of the source as written: each if, loop, case and ?: and
each operand of && and || has two, taken when the condition was once true and once false (a case,
when it was once chosen and once passed over). The edges that exceptions, temporaries and inlined
library code give an object are no branches of the source and are not counted; a header's inline
code counts once, its ways taken in any object.

The branches that no deck can reach are listed, each with why, in
tests/convert/kit/unreachable_branches.txt: the branches of a listed line that the sweep leaves
are counted apart, and a listed line whose every branch the sweep takes, or that matches no
branch, is reported so that the list stays true.

--no-run reads the counts of the last run; --untaken FOLDER lists the lines of the folder whose
branches the sweep leaves, those listed as unreachable apart. --shards REGEX runs only the shards
whose names it matches (MAT.* for the materials'), into the folder's counts of a run of its own:
a whole run's counts are kept apart, in profiles/, and a shards' run lands in profiles-shards/,
which --no-run with the same --shards reads.
"""

import argparse
import fnmatch
import json
import os
import shutil
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONVERT = ROOT / "src" / "convert"
UNREACHABLE = ROOT / "tests" / "convert" / "kit" / "unreachable_branches.txt"
SWEEP = r"^convert_driver_test\.Keywords/Sensitivity\."
PROGRAM = "bin/convert_driver_test"


def tool(name):
    """An LLVM tool of the version that compiled the converters."""
    for candidate in (f"{name}-16",):
        if shutil.which(candidate):
            return candidate
    sys.exit(f"{name}-16 is missing: ./dev coverage installs it")


def read_unreachable():
    """The listed lines: (source path, text on the line or '*', number of the list's line)."""
    entries = []
    for number, line in enumerate(UNREACHABLE.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        # Split at the separators alone, so that a line's text may hold "||".
        parts = [part.strip() for part in line.split(" | ", 2)]
        if len(parts) != 3 or not all(parts):
            sys.exit(f"{UNREACHABLE}:{number}: not 'PATH | TEXT | reason': {line}")
        entries.append((parts[0], parts[1], number))
    return entries


def profiles_of(build, shards):
    """Where a run's counts are: those of chosen shards apart from those of the whole."""
    return Path(build) / ("profiles-shards" if shards else "profiles")


def run_sweep(build, jobs, shards=None):
    profiles = profiles_of(build, shards)
    shutil.rmtree(profiles, ignore_errors=True)
    profiles.mkdir()
    pattern = SWEEP + (rf".*/({shards})$" if shards else "")
    # An instrumented shard runs several times as long as an optimised one: the coverage tree
    # gives its tests a limit to fit (cmake/modules.cmake), which a test's own limit holds over
    # this default.
    # A process id comes back in a long sweep: by %m a process whose id an earlier one had adds its
    # counts to that one's file, where %p alone would write over them.
    status = subprocess.run(["ctest", "--test-dir", str(build), "-j", str(jobs), "-R", pattern,
                             "--timeout", "5400", "--no-tests=error"],
                            env={**os.environ,
                                 "LLVM_PROFILE_FILE": str(profiles / "%p-%m.profraw")},
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    # A shard with a finding still writes its counts; one that crashed or timed out does not.
    summary = [line for line in status.stdout.splitlines()
               if "tests passed" in line or "***" in line or "Failed" in line]
    print("\n".join(summary), file=sys.stderr)
    if any("Timeout" in line or "Exception" in line or "SEGFAULT" in line for line in summary):
        sys.exit("a shard stopped before it could write its counts")
    raw = sorted(str(each) for each in profiles.glob("*.profraw"))
    if not raw:
        sys.exit("the sweep wrote no counts: is the tree one of the coverage preset?")
    subprocess.run([tool("llvm-profdata"), "merge", "-sparse", "-o",
                    str(profiles / "sweep.profdata"), *raw], check=True)
    for each in raw:
        os.unlink(each)


def branches(build, shards=None):
    """By (source, line): the taken mark of each way out of each condition on the line."""
    counts = profiles_of(build, shards) / "sweep.profdata"
    if not counts.exists():
        sys.exit(f"no counts in {counts}: run without --no-run first")
    # The test programs link the library shared: the converters' counts are in its objects.
    libraries = [arg for each in sorted((Path(build) / "lib").glob("*.so"))
                 for arg in ("-object", str(each))]
    exported = subprocess.run([tool("llvm-cov"), "export", "-format=text", "-skip-expansions",
                               f"-instr-profile={counts}", str(Path(build) / PROGRAM),
                               *libraries],
                              stdout=subprocess.PIPE, check=True).stdout
    # A condition by its place in the source: an inline function met in several objects, or a
    # template in several instances, holds it once, taken where any of them took it.
    ways = {}
    for data in json.loads(exported)["data"]:
        for source in data["files"]:
            path = Path(source["filename"]).resolve()
            if CONVERT not in path.parents:
                continue
            for line, column, end_line, end_column, true, false, *_ in source["branches"]:
                key = (path, line, column, end_line, end_column)
                known = ways.get(key, (False, False))
                ways[key] = (known[0] or true > 0, known[1] or false > 0)
    lines = defaultdict(list)
    for (path, line, *_), marks in sorted(ways.items()):
        lines[(path, line)].extend(marks)
    return lines


def source_line(path, number, cache={}):
    if path not in cache:
        cache[path] = path.read_text(errors="replace").splitlines()
    text = cache[path]
    return text[number - 1].strip() if 0 < number <= len(text) else ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--no-run", action="store_true")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("QUARION_JOBS") or 3))
    parser.add_argument("--untaken", metavar="FOLDER")
    parser.add_argument("--shards", metavar="REGEX")
    options = parser.parse_args()
    # The shards run in folders of their own, where a relative path names another place.
    options.build = str(Path(options.build).resolve())
    if not (Path(options.build) / PROGRAM).exists():
        sys.exit(f"no {PROGRAM} in {options.build}: build the coverage preset's "
                 "convert_driver_test")
    if not options.no_run:
        run_sweep(options.build, options.jobs, options.shards)
    lines = branches(options.build, options.shards)
    listed = read_unreachable()

    # Each listed line's branches, and the listed lines that no longer hold.
    unreachable, used, stale = set(), set(), []
    for (path, number), marks in lines.items():
        relative = str(path.relative_to(ROOT))
        for entry in listed:
            where, text, _ = entry
            if fnmatch.fnmatchcase(relative, where) and (text == "*" or
                                                          text in source_line(path, number)):
                unreachable.add((path, number))
                used.add(entry)
                if all(marks):
                    stale.append(f"{relative}:{number}: listed as unreachable, but every branch "
                                 f"is taken: {source_line(path, number)}")
                break
    stale += [f"{UNREACHABLE.name}:{number}: matches no branch: {where} | {text}"
              for where, text, number in listed if (where, text, number) not in used]

    folders = defaultdict(lambda: [0, 0, 0])  # taken, reachable, unreachable
    for (path, number), marks in lines.items():
        folder = path.relative_to(CONVERT).parts[0]
        # Of a listed line, the branches that the sweep leaves are those that no deck reaches.
        apart = len(marks) - sum(marks) if (path, number) in unreachable else 0
        folders[folder][0] += sum(marks)
        folders[folder][1] += len(marks) - apart
        folders[folder][2] += apart

    if options.untaken:
        for (path, number), marks in sorted(lines.items()):
            if path.relative_to(CONVERT).parts[0] != options.untaken or all(marks):
                continue
            mark = "unreachable " if (path, number) in unreachable else ""
            print(f"{path.relative_to(ROOT)}:{number}: {mark}{sum(marks)}/{len(marks)} "
                  f"{source_line(path, number)}")
        print()

    print(f"{'folder':<16}{'taken':>8}{'of':>8}{'share':>9}{'unreachable':>13}")
    total = [0, 0, 0]
    for folder in sorted(folders):
        taken, reachable, apart = folders[folder]
        total = [a + b for a, b in zip(total, folders[folder])]
        share = 100.0 * taken / reachable if reachable else 100.0
        print(f"{folder:<16}{taken:>8}{reachable:>8}{share:>8.1f}%{apart:>13}")
    print(f"{'all':<16}{total[0]:>8}{total[1]:>8}{100.0 * total[0] / total[1]:>8.1f}%"
          f"{total[2]:>13}")
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
