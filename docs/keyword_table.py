#!/usr/bin/env python3
"""Writes docs/keywords.md: what the converter makes of each keyword of the LS-DYNA tree.

Each keyword of the LS-DYNA hierarchy goes into a deck of its own, with one card whose fields are
all 1 (two for a part, whose first card is its title), through the starter; its mapping report
and messages say what came of it. The pass that converts it comes from the converter's one list
of converted keywords, which the converter's driver test writes out. A keyword that the list
names and the starter reports as without a converter, or one that the list does not name and from
which the starter makes something, fails the script. With --check, the script writes nothing and
fails when the table in docs/ no longer says what the code does.

    docs/keyword_table.py [--starter build/bin/quarion-starter]
                          [--passes build/bin/convert_driver_test] [--check]
"""

import argparse
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
HIERARCHY = ROOT / "data/config/CFG/Keyword971/data_hierarchy.cfg"
BLOCK_HIERARCHY = ROOT / "data/config/CFG/quarion110/data_hierarchy.cfg"
TABLE = ROOT / "docs/keywords.md"

CARD = "         1" * 8
NOTHING = "read, makes nothing"

# A small model around the probe, so that a material or a section has a part to belong to. A block
# is left out when the probe is of its family.
BASE = {
    "NODE": "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n",
    "ELEMENT": "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
    "PART": "*PART\nprobe\n1,1,1\n",
    "SECTION": "*SECTION_SHELL\n1\n1.0,1.0,1.0,1.0\n",
    "MAT": "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n",
    "SET_NODE": "*SET_NODE_LIST\n1\n1,2,3,4\n",
    "SET_PART": "*SET_PART_LIST\n1\n1\n",
    "SET_SEGMENT": "*SET_SEGMENT\n1\n1,2,3,4\n",
    "DEFINE_CURVE": "*DEFINE_CURVE\n1\n0.0,0.0\n1.0,1.0\n",
    "DEFINE_COORDINATE": "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,1,0,0\n0,1,0\n",
    "DEFINE_BOX": "*DEFINE_BOX\n1,-10.0,10.0,-10.0,10.0,-10.0,10.0\n",
}
# The cards of a probe whose card of ones would make nothing of it: a system of three points or
# nodes at one place has no axes, so these take a system along the global axes; a table is made
# only where it holds a curve of the model, curve 1 of the base model. A card of fields narrower
# than ten columns reads the ones across them, which the reader refuses: the masses' are written
# free.
PROBE_CARDS = {
    "ELEMENT_MASS": "1,1,1.0,1\n",
    "ELEMENT_MASS_NODE_SET": "1,1,1.0,1\n",
    "ELEMENT_MASS_PART": "1,1.0\n",
    "ELEMENT_MASS_PART_SET": "1,1.0\n",
    "DEFINE_COORDINATE_SYSTEM": "1,0,0,0,1,0,0\n0,1,0\n",
    "DEFINE_COORDINATE_NODES": "1,1,2,4,1\n",
    "DEFINE_COORDINATE_NODE": "1,1,2,4,1\n",
    "DEFINE_COORDINATE_VECTOR": "1,1,0,0,0,1,0\n",
    "DEFINE_TABLE": "2\n0.0\n*DEFINE_CURVE\n3\n0.0,0.0\n1.0,1.0\n",
    # Reference geometries of fields narrower than ten columns: a shell of the probe's nodes and a
    # node of them at its place. A foam's takes a foam, which the base model lacks.
    "AIRBAG_SHELL_REFERENCE_GEOMETRY": "1,1,1,2,3,4\n",
    "AIRBAG_REFERENCE_GEOMETRY": "1,0.0,0.0,0.0\n",
    "INITIAL_FOAM_REFERENCE_GEOMETRY": "1,0.0,0.0,0.0\n",
    # Initial states of one point: a row of ones asks for points of 20 columns that the probe's
    # one card does not give, and an element's row cut short gives it no state.
    "INITIAL_STRESS_SHELL": "1,1,1\n0.0,1.0,1.0,1.0,1.0,1.0,1.0,1.0\n",
    "INITIAL_STRESS_SHELL_SET": "1,1,1\n0.0,1.0,1.0,1.0,1.0,1.0,1.0,1.0\n",
    "INITIAL_STRESS_SOLID": "1,1\n1.0,1.0,1.0,1.0,1.0,1.0,1.0\n",
    "INITIAL_STRESS_SOLID_SET": "1,1\n1.0,1.0,1.0,1.0,1.0,1.0,1.0\n",
    "INITIAL_STRAIN_SHELL": "1,1,1\n1.0,1.0,1.0,1.0,1.0,1.0,0.0\n",
    "INITIAL_STRAIN_SHELL_SET": "1\n1.0,1.0,1.0,1.0,1.0,1.0,-1.0\n1.0,1.0,1.0,1.0,1.0,1.0,1.0\n",
    "INITIAL_STRAIN_SOLID": "1,1\n1.0,1.0,1.0,1.0,1.0,1.0\n",
    "INITIAL_STRAIN_SOLID_SET": "1\n1.0,1.0,1.0,1.0,1.0,1.0\n",
    "DEFINE_TABLE_2D": "2\n0.0,1\n",
    "DEFINE_TABLE_3D": "2\n0.0,3\n*DEFINE_TABLE_2D\n3\n0.0,1\n",
}
# Whole LS-DYNA families of which the tree reads no keyword, by the first word of their names. The
# script fails when the tree comes to read one of them, so that the page never lists it here.
# `*CASE` has no descriptor either, but the deck reader itself takes its keywords: it is told apart.
NOT_READ = [
    "ALE", "CESE", "CHEMISTRY", "DUALCESE", "EM", "FREQUENCY_DOMAIN", "ICFD", "IGA",
    "LSO", "MODULE", "PARTICLE", "RAIL", "STOCHASTIC", "TERMINATION", "USER",
]
CASES = "CASE"

MESSAGE = re.compile(r"^\S*:\d+: (warning|error|information) (\d+): ")
REPORTED = {
    "200001": "not converted (200001)",
    "200004": "not converted with the probe's values (200004)",
    "100210": "unsupported (100210)",
    "200055": "not computable from the probe's values (200055)",
    "200070": "not made for the probe's shell (200070)",
    # A card of ones that fields narrower than ten columns read across: the probe says nothing of
    # the keyword, and its row says so rather than "makes nothing".
    "100102": "its card of ones not read (100102)",
}

HEADER = """# LS-DYNA keywords and what each becomes

Generated by `docs/keyword_table.py` from the LS-DYNA hierarchy and the converter; run it again
after adding a keyword or a converter (`--check` tells whether this page is still true).

Each keyword was converted with one card whose fields are all 1, in a model of one shell with its
part, section, material, sets, curve, coordinate system and box, so the table shows its usual counterpart; a
keyword that makes nothing there, or is not converted for its values (a contact of sets of
shells, which the model lacks), is tried on a set of shells, a solid, a thick shell and a beam,
and its row names the first that it makes something of. Options change some of them: a contact's `SOFT`, a section's `ELFORM` or a
material's options choose another block keyword, and a keyword that refers to an entity the probe
lacks may make less than it would in a whole model. "Read, makes nothing" means that no block keyword is mapped from it: some
are folded into another keyword's counterpart (a `MAT_ADD_*` into its material, a set or an
orientation into what refers to it), some need more of a model than the probe has, and some are
lost; the [README](../README.md) says which. The names are those of the deck, without `*`, `_TITLE` and `_ID`.
"Pass" names the pass that converts the keyword, from the converter's one list of converted
keywords (`kPasses` in `src/convert/driver/converted_keywords.cpp`): a keyword that it names is
converted, also where the probe's values make a form that is not, and a keyword of the
`CONSTRAINED`, `INITIAL` and `AIRBAG` families that it does not name is told as not converted.
Converters that choose keywords by their names take only the forms they convert; which of the real
LS-DYNA names of those families each takes, whether or not the tree reads it yet, is listed in
`tests/convert/driver/keyword_selection.tsv`, which a test holds to the converter.

The families whose title ends in "read and not converted" hold keywords that no converter takes:
they are read from their real cards, so that their syntax is checked and their values are kept,
and they make nothing. Where the cards of such a keyword depend on
its values in ways that its layout cannot say (cards that come and go with a value, lists whose
length varies), or where its layout is not known, as for the `MESH_` keywords, its cards are kept
as text, and its row says so.

The nodes and elements have readers of their own and are not listed: they become `/NODE` and the
block elements, and the nodes that a `NODE` card fixes by its codes TC and RC are held by a `/BCS`
over a `/SET/GENERAL` for each pair of codes, titled `NODE_TC_7_RC_0` and so on.

The last two sections list the LS-DYNA families of which no keyword is read, and the keywords of
the block format that the tree holds.
"""


def keywords():
    """(family title, deck name, whether its cards are kept as text) for each keyword of the
    hierarchy, in its order."""
    family = ""
    for line in HIERARCHY.read_text().splitlines():
        line = line.split("//")[0]
        if "TITLE=" in line and "USER_NAMES" not in line:
            family = re.search(r'TITLE="([^"]*)"', line).group(1)
        names = re.search(r"USER_NAMES=\(([^)]*)\)", line)
        if names:
            name = names.group(1).split(",")[0].strip()
            if not name.endswith("_"):  # A prefix for keywords that have no descriptor.
                file = re.search(r'FILE="([^"]*)"', line)
                text = file and "kept as text" in (HIERARCHY.parent / file.group(1)).read_text()
                yield family, name, bool(text)


def passes(program):
    """The pass that converts each keyword of the list, by its name with `*`."""
    with tempfile.TemporaryDirectory() as folder:
        listed = pathlib.Path(folder, "converted.txt")
        environment = dict(os.environ, QUARION_LIST_CONVERTED_KEYWORDS=str(listed))
        # The test also holds this page to the list, which fails while the page is being written.
        subprocess.run([program, "--gtest_filter=KeywordTable.*"], capture_output=True,
                       env=environment, timeout=300, cwd=folder)
        if not listed.exists():
            sys.exit(f"{program} wrote no list of converted keywords")
        return dict(line.split("\t") for line in listed.read_text().splitlines() if line)


# The same model on a discrete beam and on a discrete element, for a material that a shell does
# not take (200070).
OTHER_ELEMENTS = {
    "a discrete beam": dict(BASE, NODE=BASE["NODE"] + "5,0,0,1\n",
                            ELEMENT="*ELEMENT_BEAM\n1,1,1,2,5\n",
                            SECTION="*SECTION_BEAM\n1,6\n1.0,1.0\n"),
    "a discrete element": dict(BASE, ELEMENT="*ELEMENT_DISCRETE\n1,1,1,2\n",
                               SECTION="*SECTION_DISCRETE\n1,0\n"),
}


# Models of other elements, for a keyword that makes nothing in the probe's: one that acts on sets
# of shells, on solids, on thick shells or on beams needs them. Each has a set of its elements.
SOLID_NODES = BASE["NODE"] + "5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
ELEMENT_MODELS = {
    "a set of shells": dict(BASE, SET_SHELL="*SET_SHELL_LIST\n1\n1\n"),
    "a solid": dict(BASE, NODE=SOLID_NODES, ELEMENT="*ELEMENT_SOLID\n1,1\n1,2,3,4,5,6,7,8\n",
                    SECTION="*SECTION_SOLID\n1,1\n", SET_SOLID="*SET_SOLID\n1\n1\n"),
    "a thick shell": dict(BASE, NODE=SOLID_NODES, ELEMENT="*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n",
                          SECTION="*SECTION_TSHELL\n1,1\n", SET_TSHELL="*SET_TSHELL\n1\n1\n"),
    "a beam": dict(BASE, NODE=BASE["NODE"] + "5,0,0,1\n", ELEMENT="*ELEMENT_BEAM\n1,1,1,2,5\n",
                   SECTION="*SECTION_BEAM\n1,1\n1.0,1.0\n", SET_BEAM="*SET_BEAM\n1\n1\n"),
}


def probe(starter, name):
    """What the starter makes of one keyword: a sorted text of block keywords or messages."""
    made = probe_on(starter, name, BASE)
    # The parts' first card is their title: their id stands on the second.
    if made == NOTHING and name.startswith("PART"):
        made = probe_on(starter, name, BASE, cards=2)
    # A contact of shell sets has neither side in the probe's model, and is not converted there.
    if made == NOTHING or made == REPORTED["200004"]:
        for element, model in ELEMENT_MODELS.items():
            on_other = probe_on(starter, name, model)
            if "`/" in on_other:
                return f"{on_other} (on {element})"
    if name in OTHER_FORMS:
        values, cards = OTHER_FORMS[name]
        made += f"; {values}: {probe_on(starter, name, BASE, cards_text=cards)}"
    if REPORTED["200070"] not in made or not name.startswith("MAT"):
        return made
    for element, model in OTHER_ELEMENTS.items():
        on_other = probe_on(starter, name, model)
        if REPORTED["200070"] not in on_other:
            return f"{on_other} (on {element})"
    return "not made for the probe's shell, discrete beam or discrete element (200070)"


def probe_on(starter, name, model, cards=1, cards_text=None):
    """What the starter makes of one keyword in a model: a sorted text of block keywords or
    messages."""
    with tempfile.TemporaryDirectory() as folder:
        deck = pathlib.Path(folder, "probe.k")
        mapping = pathlib.Path(folder, "mapping.txt")
        base = "".join(text for family, text in model.items() if not name.startswith(family))
        cards_text = cards_text or PROBE_CARDS.get(name, f"{CARD}\n" * cards)
        deck.write_text(f"*KEYWORD\n{base}*{name}\n{cards_text}*END\n")
        run = subprocess.run([starter, "--mapping", str(mapping), str(deck)], capture_output=True,
                             text=True, timeout=60, cwd=folder)
        made = set()
        if mapping.exists():
            source = None
            for line in mapping.read_text().splitlines():
                if line.startswith("*"):
                    source = line.split()[0]
                elif line.startswith("/") and source == f"*{name}":
                    made.add(line.split()[0])
        reported = set()
        for line in (run.stdout + run.stderr).splitlines():
            found = MESSAGE.match(line)
            if found and found.group(2) in REPORTED and f"*{name}" in line:
                reported.add(REPORTED[found.group(2)])
        if run.returncode == 2:
            return "does not start"
        parts = sorted(made) + sorted(reported)
        return ", ".join(f"`{p}`" if p.startswith("/") else p for p in parts) or NOTHING
# Keywords whose other values make other block keywords than the card of ones does: what those
# values are, and the cards that give them.
OTHER_FORMS = {
    "MAT_MOONEY-RIVLIN_RUBBER": ("fitted to its test curve (A and B 0, LCID)",
                                 "1,7.8e-9,0.49,0.0,0.0\n1.0,1.0,1.0,1\n"),
}


def hierarchy_names():
    """Every name of the LS-DYNA hierarchy, aliases included."""
    names = re.findall(r"USER_NAMES=\(([^)]*)\)", HIERARCHY.read_text())
    return {n.strip().strip('"') for group in names for n in group.split(",")}


def not_read_section():
    names = hierarchy_names()
    for family in NOT_READ + [CASES]:
        read = sorted(n for n in names if n == family or n.startswith(family + "_"))
        if read:
            sys.exit(f"NOT_READ lists {family}, of which the tree reads {', '.join(read[:3])}")
    listed = ", ".join(f"`*{family}`" for family in NOT_READ)
    return ("\n## Families that are not read\n\n"
            "No keyword whose name begins with one of these words has a descriptor: each is "
            "reported as unsupported (100210), and none of its values is read. "
            f"{listed} (`*ALE_STRUCTURED_MESH` among the `*ALE` keywords).\n\n"
            f"A deck with `*{CASES}` is read, and its base model converted: the keywords between "
            f"a `*{CASES}_BEGIN_n` and its `*{CASES}_END_n` are passed over unread (an include "
            "among them is not opened) and told with their count (100213), since the model is "
            f"none of the deck's runs; `*{CASES}` itself is told (100214), as its runs are not "
            "made.\n")


def block_keywords():
    """(family title, the keyword lines of one keyword) for each keyword of the block hierarchy,
    in its order, as its descriptor writes them: its own name first, then its other names."""
    text = "\n".join(line.split("//")[0] for line in BLOCK_HIERARCHY.read_text().splitlines())
    titles = []  # of the entries that enclose the current one, None for those without
    for token in re.finditer(r"HIERARCHY\s*\{([^{}]*?)(?=HIERARCHY|\})|\}", text):
        if token.group(1) is None:
            titles.pop()
            continue
        entry = token.group(1)
        title = re.search(r'TITLE="([^"]*)"', entry)
        titles.append(title.group(1) if title else None)
        file = re.search(r'FILE="([^"]*)"', entry)
        names = re.search(r"USER_NAMES=\(([^)]*)\)", entry, re.S)
        header = file and re.search(r'HEADER\("([^"]*)"',
                                    (BLOCK_HIERARCHY.parent / file.group(1)).read_text())
        if not header or not names:
            continue  # a family, or the rows of another keyword, which have no keyword line
        # A name is the words of its keyword line joined by '_'; the words that the descriptor's
        # header does not fix are those of the name behind the fixed ones.
        words = [w for w in header.group(1).strip("/").split("/") if w != "%d"]
        variable = "%s" in words
        fixed = [w for w in words if w != "%s"]
        stem = fixed if variable else fixed[:-1]
        lines = []
        for name in (n.strip().strip('"') for n in names.group(1).split(",")):
            if name == "UNSUPPORTED":
                continue  # the family's keywords that no descriptor reads, kept as text
            if not variable and name == "_".join(fixed):
                lines.append("/" + "/".join(fixed))
            elif stem and name.startswith("_".join(stem) + "_"):
                lines.append("/" + "/".join(stem) + "/" + name[len("_".join(stem)) + 1:])
            else:
                lines.append("/" + name)
        if lines:
            yield next((t for t in reversed(titles[:-1]) if t), "Keywords of their own"), lines


def block_section():
    text = ["\n## Block-format keywords\n\n"
            "The keywords that the tree's block-format descriptors read, by family, each with its "
            "other names in brackets, and without the id of its keyword line. The nodes (`/NODE`, "
            "`/CNODE`) and the elements (`/SHELL`, `/SH3N`, `/BRICK`, `/TETRA4`, `/BEAM`, ...) "
            "have readers of their own and are not listed. A `/MAT` or `/PROP` keyword of another "
            "name is kept as card text.\n"]
    families = {}
    for family, lines in block_keywords():
        first, *others = (f"`{line}`" for line in lines)
        families.setdefault(family, []).append(first + (f" ({', '.join(others)})" if others else ""))
    for family, keywords in families.items():
        text.append(f"\n- {family}: {', '.join(keywords)}\n")
    return "".join(text)


def table(starter, converted):
    rows = list(keywords())
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda row: probe(starter, row[1]), rows))
    text, family, wrong = [HEADER], None, []
    for (title, name, as_text), result in zip(rows, results):
        if title != family:
            family = title
            text.append(f"\n## {title}\n\n| Keyword | Pass | Becomes |\n|---|---|---|\n")
        converter = converted.get(f"*{name}", "-")
        if converter != "-" and REPORTED["200001"] in result:
            wrong.append(f"{name}: the {converter} pass takes it, and the starter says it has none")
        if converter == "-" and "`/" in result:
            wrong.append(f"{name}: no pass declares it, and the starter makes {result}")
        text.append(f"| `{name}` | {converter} | {result}{', cards kept as text' if as_text else ''} |\n")
    if wrong:
        sys.exit("the list of converted keywords and the converter differ:\n" + "\n".join(wrong))
    return "".join(text) + not_read_section() + block_section()


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--starter", default=str(ROOT / "build/bin/quarion-starter"))
    arguments.add_argument("--passes", default=str(ROOT / "build/bin/convert_driver_test"))
    arguments.add_argument("--check", action="store_true")
    options = arguments.parse_args()
    os.environ.setdefault("QRN_CFG_PATH", str(ROOT / "data"))
    # The probes run in folders of their own.
    converted = passes(str(pathlib.Path(options.passes).resolve()))
    text = table(str(pathlib.Path(options.starter).resolve()), converted)
    if not options.check:
        TABLE.write_text(text)
    elif TABLE.read_text() != text:
        sys.exit(f"{TABLE.relative_to(ROOT)} is out of date: run docs/keyword_table.py")


if __name__ == "__main__":
    main()
