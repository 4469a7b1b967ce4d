#!/usr/bin/env python3
"""Branches of the converters that the sensitivity sweep takes, by folder of src/convert.

    branches.py BUILD [--no-run] [--jobs N] [--untaken FOLDER]

BUILD is a tree of the coverage preset, in which the converters are compiled with gcov's counters.
The script clears the counts, runs the sweep's shards (convert_driver_test's Sensitivity tests),
reads every converter object's counts with gcov and prints, for each folder, the branches taken of
those a deck can reach. A branch of an exception (a call that may throw) is no branch of the
converter and is not counted. The branches that no deck can reach are listed, each with why, in
tests/convert/kit/unreachable_branches.txt: the branches of a listed line that the sweep leaves are
counted apart, and a listed line whose every branch the sweep takes, or that matches no branch, is
reported so that the list stays true.

--no-run reads the counts of the last run; --untaken FOLDER lists the lines of the folder whose
branches the sweep leaves, those listed as unreachable apart.
"""

import argparse
import fnmatch
import json
import os
import re
import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONVERT = ROOT / "src" / "convert"
UNREACHABLE = ROOT / "tests" / "convert" / "kit" / "unreachable_branches.txt"
SWEEP = r"^convert_driver_test\.Keywords/Sensitivity\."


def read_unreachable():
    """The listed lines: (source path, text on the line or '*', reason), in the order given."""
    entries = []
    for number, line in enumerate(UNREACHABLE.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = [part.strip() for part in line.split("|")]
        if len(parts) != 3 or not all(parts):
            sys.exit(f"{UNREACHABLE}:{number}: not 'PATH | TEXT | reason': {line}")
        entries.append((parts[0], parts[1], number))
    return entries


def counters(build):
    """The note files of the converters' objects: each object's counts sit beside it."""
    return sorted(path.resolve() for path in (Path(build) / "src" / "convert").rglob("*.gcno"))


def run_sweep(build, jobs):
    for counts in (Path(build) / "src" / "convert").rglob("*.gcda"):
        counts.unlink()
    # An instrumented shard runs several times as long as an optimised one.
    status = subprocess.run(["ctest", "--test-dir", str(build), "-j", str(jobs), "-R", SWEEP,
                             "--timeout", "5400", "--no-tests=error"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    # A shard with a finding still writes its counts; one that crashed or timed out does not.
    summary = [line for line in status.stdout.splitlines()
               if "tests passed" in line or "***" in line or "Failed" in line]
    print("\n".join(summary), file=sys.stderr)
    if any("Timeout" in line or "Exception" in line or "SEGFAULT" in line for line in summary):
        sys.exit("a shard stopped before it could write its counts")


def gcov(note):
    """gcov's record of one object, from its counts, or all zero where it never ran."""
    result = subprocess.run(["gcov", "--branch-probabilities", "--json-format", "--stdout",
                             "--object-directory",
                             str(note.parent), str(note)],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            cwd=note.parent)
    decoder, text, records = json.JSONDecoder(), result.stdout, []
    at = 0
    while at < len(text):
        while at < len(text) and text[at].isspace():
            at += 1
        if at >= len(text):
            break
        record, at = decoder.raw_decode(text, at)
        records.append(record)
    return records


def branches_of_line(edges):
    """The taken mark of each branch of a line. gcov gives a block's edges in turn: a call that may
    throw leaves its block by the normal return and by the exception, and neither is a branch of
    the source."""
    kept = []
    for edge in edges:
        if edge.get("throw"):
            if kept and kept[-1][1].get("fallthrough"):
                kept.pop()
            continue
        kept.append((edge["count"] > 0, edge))
    return [mark for mark, _ in kept]


# A line of braces, parentheses and an "else" alone holds no condition of the source: the branches
# that gcov gives it are the compiler's, of the destructors that end a scope.
CODELESS = re.compile(r"^[\s{}();,]*(else)?[\s{}();,]*$")


def branches(notes, jobs):
    """By (source, line): each branch's taken mark, merged over the objects that hold the line (a
    header's inline code is in several)."""
    lines = defaultdict(list)
    with ThreadPoolExecutor(jobs) as pool:
        for records in pool.map(gcov, notes):
            for record in records:
                for source in record.get("files", []):
                    path = Path(source["file"])
                    if not path.is_absolute():
                        path = (Path(record.get("current_working_directory", ".")) / path)
                    path = path.resolve()
                    if CONVERT not in path.parents:
                        continue
                    for line in source["lines"]:
                        taken = branches_of_line(line.get("branches", []))
                        if not taken or CODELESS.match(source_line(path, line["line_number"])):
                            continue
                        key = (path, line["line_number"])
                        known = lines[key]
                        for index, mark in enumerate(taken):
                            if index < len(known):
                                known[index] = known[index] or mark
                            else:
                                known.append(mark)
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
    options = parser.parse_args()
    notes = counters(options.build)
    if not notes:
        sys.exit(f"no converter objects with counters in {options.build}: build the coverage "
                 "preset's convert_driver_test")
    if not options.no_run:
        run_sweep(options.build, options.jobs)
    lines = branches(notes, options.jobs)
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
