#!/usr/bin/env python3
"""Checks that the tools take time in proportion to their input on shapes of documents that
tempt quadratic work: long spans, deep nesting, many lists, styles, tab stops, notes, pages.

usage: bench/linearity.py [BUILD_DIR] [--to text|json|html|pdf|dump ...] [--only NAME ...]

Each generator makes a document at two sizes, the second four times the first; each tool run
is timed on both. Time that grows more than seven times for four times the input (and takes
more than 0.15 s) is marked "superlinear?". BUILD_DIR is a Release build with rtfconv and
rtfdump (default build/bench). Exits 1 when something is marked, 0 otherwise.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def doc(body):
    return "{\\rtf1" + body + "}"


def row(cells):
    return ("\\trowd" + "".join(f"\\cellx{(i + 1) * 1000}" for i in range(len(cells)))
            + "".join(f"\\pard\\intbl {c}\\cell" for c in cells) + "\\row")


LIST_TABLE = ("{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
              "{\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1"
              "\\listoverridecount0\\ls1}}")

# name -> document of about n units
GENERATORS = {
    # tables
    "table rows": lambda n: doc("".join(row(["a", "b"]) for _ in range(n))),
    "row of many cells": lambda n: doc(row(["x"] * n)),
    "nested tables left open": lambda n: doc("".join(f"\\pard\\intbl\\itap{i} t\\nestcell " for i in range(1, n + 1))),
    "nesting changing every cell": lambda n: doc("".join(
        f"\\pard\\intbl\\itap{i % 50 + 1} a\\nestcell{{\\*\\nesttableprops\\trowd\\cellx{100 + i}\\nestrow}}" for i in range(n))),
    "vertical merge chain": lambda n: doc("".join(
        "\\trowd\\clvmrg\\cellx1000\\clvmgf\\cellx2000\\pard\\intbl a\\cell b\\cell\\row" for _ in range(n))),
    "vertical merges side by side": lambda n: doc(
        "\\trowd\\clvmgf\\cellx1000\\clvmgf\\cellx2000\\pard\\intbl a\\cell b\\cell\\row" + "".join(
        "\\trowd\\clvmrg\\cellx1000\\clvmrg\\cellx2000\\pard\\intbl a\\cell b\\cell\\row" for _ in range(n))),
    "spans over a moving boundary": lambda n: doc("".join(
        f"\\trowd{m}\\cellx1000{m}\\cellx{2000 + i}\\cellx30000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
        for i, m in ((i, "\\clvmgf" if i == 0 else "\\clvmrg") for i in range(n)))),
    "vertical merge with text": lambda n: doc("\\trowd\\clvmgf\\cellx1000\\pard\\intbl a\\cell\\row" + "".join(
        "\\trowd\\clvmrg\\cellx1000\\pard\\intbl b\\cell\\row" for _ in range(n))),
    "horizontal merge chain": lambda n: doc("\\trowd\\clmgf\\cellx10" + "".join(
        f"\\clmrg\\cellx{(i + 2) * 10}" for i in range(n)) + "\\pard\\intbl" + " x\\cell" * (n + 1) + "\\row"),
    "shifting grid": lambda n: doc("".join(f"\\trowd\\trleft{i}\\cellx{i + 1000}\\pard\\intbl a\\cell\\row" for i in range(n))),
    "hidden rows": lambda n: doc("".join("{\\v " + row(["a", "b"]) + "}" for _ in range(n))),
    "notes in cells": lambda n: doc("".join(row(["a{\\chftn}{\\footnote\\chftn n}", "b"]) for _ in range(n))),
    "cells without rows": lambda n: doc("\\trowd\\cellx100" + "\\pard\\intbl x\\cell" * n),
    # lists
    "many lists used": lambda n: doc("{\\*\\listtable" + "".join(
        f"{{\\list\\listid{i}{{\\listlevel\\levelnfc0{{\\leveltext\\'02\\'00.;}}{{\\levelnumbers\\'01;}}}}}}" for i in range(n))
        + "}{\\*\\listoverridetable" + "".join(
        f"{{\\listoverride\\listid{i}\\listoverridecount0\\ls{i + 1}}}" for i in range(n)) + "}"
        + "".join(f"\\pard\\ls{i + 1} x\\par" for i in range(n))),
    "one list, many levels": lambda n: doc(LIST_TABLE + "".join(f"\\pard\\ls1\\ilvl{(i * 5) % 9} x\\par" for i in range(n))),
    "overrides restating a long list": lambda n: doc("{\\*\\listtable{\\list\\listid1" + "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}" * n
        + "}}{\\*\\listoverridetable" + "".join(
        f"{{\\listoverride\\listid1\\listoverridecount1{{\\lfolevel\\listoverrideformat{{\\listlevel\\levelnfc23"
        f"{{\\leveltext\\'01\\u8226 ?;}}}}}}\\ls{i + 1}}}" for i in range(n)) + "}"
        + "".join(f"\\pard\\ls{i + 1} x\\par" for i in range(n))),
    "line breaks in a list item": lambda n: doc(LIST_TABLE + "\\pard\\ls1 " + "ab\\line " * n + "\\par"),
    "undefined list numbers": lambda n: doc("".join(f"\\pard\\ls{(i * 7919) % 2000000000} x\\par" for i in range(n))),
    "old-style numbering": lambda n: doc("".join(
        f"{{\\pntext {i}.\\tab}}{{\\*\\pn\\pnlvl{i % 9 + 1}\\pndec\\pnstart{i}{{\\pntxta .}}}}\\pard x\\par" for i in range(n))),
    # styles, fonts, colours
    "style sheet chain": lambda n: doc("{\\stylesheet" + "".join(
        f"{{\\s{i}\\sbasedon{i - 1}\\snext{i + 1}\\b S{i};}}" for i in range(n)) + "}"
        + "".join(f"\\pard\\s{i} x\\par" for i in range(n))),
    "character styles": lambda n: doc("{\\stylesheet" + "".join(
        f"{{\\*\\cs{i}\\additive\\sbasedon{i + 9}\\i C{i};}}" for i in range(10, n + 10)) + "}"
        + "".join(f"{{\\cs{i + 10} x}}" for i in range(n))),
    "many fonts": lambda n: doc("{\\fonttbl" + "".join(f"{{\\f{i}\\fcharset{i % 3} F{i};}}" for i in range(n)) + "}"
                               + "".join(f"{{\\f{i} x}}" for i in range(n))),
    "many colours": lambda n: doc("{\\colortbl;" + "".join(
        f"\\red{i % 256}\\green{i // 256 % 256}\\blue{i // 65536 % 256};" for i in range(n)) + "}"
        + "".join(f"{{\\cf{i} x}}" for i in range(n))),
    "distinct text styles": lambda n: doc("".join(f"{{\\fs{i % 400 + 2}\\expndtw{i // 400} x}}" for i in range(n))),
    "distinct paragraph styles": lambda n: doc("".join(f"\\pard\\li{i} x\\par" for i in range(n))),
    # paragraphs and text
    "tab stops and tabs": lambda n: doc("\\pard" + "".join(f"\\tx{i * 5}" for i in range(n)) + " " + "a\\tab " * n + "\\par"),
    "one long paragraph": lambda n: doc("\\pard " + "word " * (n * 4) + "\\par"),
    "line breaks in a paragraph": lambda n: doc("\\pard " + "ab\\line " * n + "\\par"),
    "formatting changes": lambda n: doc("\\pard " + "".join(f"{{\\b{i % 2} w{i} }}" for i in range(n * 2)) + "\\par"),
    "hidden text": lambda n: doc("".join(f"{{\\v{i % 2} x}}" for i in range(n))),
    "unicode with skips": lambda n: doc("\\uc5" + "\\u1234 abcde" * n),
    # groups and destinations
    "deep groups": lambda n: doc("{\\b " * n + "x" + "}" * n),
    "skipped destinations": lambda n: doc("{\\*\\unknown " * n + "x" + "}" * n),
    "nested fields": lambda n: doc("{\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt " * n + "x" + "}}" * n),
    # notes, fields, bookmarks, pictures
    "footnotes": lambda n: doc("".join("x{\\chftn}{\\footnote\\chftn note}" for _ in range(n))),
    "hyperlinks": lambda n: doc("".join(f"{{\\field{{\\*\\fldinst HYPERLINK \"http://x/{i}\"}}{{\\fldrslt link}}}}" for i in range(n))),
    "bookmarks": lambda n: doc("".join(f"{{\\*\\bkmkstart b{i}}}x{{\\*\\bkmkend b{i}}}" for i in range(n))),
    "sequence fields": lambda n: doc("{\\field{\\*\\fldinst SEQ Table \\\\* ARABIC}{\\fldrslt 1}}" * n),
    "pictures": lambda n: doc("{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal100\\pichgoal100 0100}" * n),
    "sections and headers": lambda n: doc("".join("\\sect\\sectd\\titlepg{\\headerf f}{\\headerr r} x" for _ in range(n))),
    "page breaks": lambda n: doc("x\\page " * n),
}

TOOLS = {
    "text": lambda b, f: [os.path.join(b, "tools", "rtfconv"), "--launcher", f, "--to", "text"],
    "json": lambda b, f: [os.path.join(b, "tools", "rtfconv"), "--launcher", f, "--to", "json"],
    "html": lambda b, f: [os.path.join(b, "tools", "rtfconv"), "--launcher", f, "--to", "html"],
    "pdf": lambda b, f: [os.path.join(b, "tools", "rtfconv"), "--launcher", f, "--to", "pdf", "-o", os.devnull],
    "dump": lambda b, f: [os.path.join(b, "tools", "rtfdump"), f],
}


def timed(cmd):
    start = time.perf_counter()
    try:
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=False)
    except subprocess.TimeoutExpired:
        return float("inf")
    return time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build", nargs="?", default=os.path.join(HERE, "..", "build", "bench"))
    ap.add_argument("--to", nargs="+", choices=list(TOOLS), default=["text", "dump", "pdf"])
    ap.add_argument("--only", nargs="+", choices=list(GENERATORS), metavar="NAME")
    ap.add_argument("--size", type=int, default=20000, help="units of the larger document")
    args = ap.parse_args()
    for tool in args.to:
        exe = TOOLS[tool](args.build, "x")[0]
        if not os.access(exe, os.X_OK):
            print(f"no {exe}: build it first", file=sys.stderr)
            return 2
    small, large = max(1, args.size // 4), args.size
    marked = 0
    with tempfile.TemporaryDirectory() as work:
        print(f"{'document':30s} {'bytes':>10s}  " + "  ".join(f"{t:>18s}" for t in args.to))
        for name in args.only or GENERATORS:
            paths = []
            for n in (small, large):
                path = os.path.join(work, f"{n}.rtf")
                with open(path, "w") as f:
                    f.write(GENERATORS[name](n))
                paths.append(path)
            cells = []
            for tool in args.to:
                t1, t2 = (timed(TOOLS[tool](args.build, p)) for p in paths)
                ratio = t2 / max(t1, 0.01)
                bad = ratio > 7 and t2 > 0.15
                marked += bad
                cells.append(f"{t2:6.2f}s x{ratio:4.1f}{' !' if bad else '  '}")
            note = "  superlinear?" if any(c.endswith("!") for c in cells) else ""
            print(f"{name:30s} {os.path.getsize(paths[1]):>10d}  " + "  ".join(f"{c:>18s}" for c in cells) + note,
                  flush=True)
    return 1 if marked else 0


if __name__ == "__main__":
    sys.exit(main())
