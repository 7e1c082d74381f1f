#!/usr/bin/env python3
"""Compares our reading of RTF files with LibreOffice's.

usage: compare-libreoffice.py [--rtfconv PATH] [--reexport] [--verbose] [FILE...]

Both sides convert every file: LibreOffice (`soffice --headless`) to HTML and to plain text, and
`rtfconv --launcher` to HTML and to text. The script then compares
  - the tables, cell by cell: how many tables, and in each table its rows, and in each row the
    cells with their column and row spans and the first 30 characters of their text;
  - the text, word by word (so that a cell on a line of its own and a cell after a tab read
    alike); list markers are words of it.
Without FILE it takes every file under tests/corpus that has a table or a list.
With --reexport each file first goes through LibreOffice's own RTF writer, and the files that
writer made are compared: a second generator of real-world RTF.

Known differences that are not faults: LibreOffice's text export writes its own bullet glyphs
and puts every table cell on a line of its own; its HTML puts list markers into HTML lists, so
a cell's text there lacks the marker we show. Needs `soffice` (libreoffice-writer-nogui).
Exits 0 when it ran, whatever it found; 2 for bad usage or a missing program.
"""
import argparse
import difflib
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)


class TableShapes(html.parser.HTMLParser):
    """Collects every table of an HTML page: rows of (colspan, rowspan, text). A nested table is
    listed when it closes, before the table that holds it."""

    def __init__(self):
        super().__init__()
        self.tables = []
        self.open = []  # (rows, cell the table sits in)
        self.cell = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "table":
            self.open.append(([], self.cell))
            self.cell = None
        elif tag == "tr" and self.open:
            self.open[-1][0].append([])
        elif tag in ("td", "th") and self.open and self.open[-1][0]:
            cell = {"cs": int(a.get("colspan") or 1), "rs": int(a.get("rowspan") or 1), "text": ""}
            self.open[-1][0][-1].append(cell)
            self.cell = cell
        elif tag in ("br", "p") and self.cell is not None:
            self.cell["text"] += " "

    def handle_endtag(self, tag):
        if tag == "table" and self.open:
            rows, outer = self.open.pop()
            self.tables.append([r for r in rows if r])
            self.cell = outer
            if outer is not None:
                outer["text"] += " [table] "
        elif tag in ("td", "th"):
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell["text"] += data


def fold(text):
    return " ".join(text.replace("\xa0", " ").split())


def tables_of(path):
    parser = TableShapes()
    with open(path, encoding="utf-8", errors="replace") as f:
        parser.feed(f.read())
    return [[[(c["cs"], c["rs"], fold(c["text"])[:30]) for c in row] for row in t] for t in parser.tables]


def words_of(path):
    with open(path, encoding="utf-8-sig", errors="replace") as f:
        return fold(f.read()).split(" ")


def compare_words(ours, theirs):
    """Returns how many words differ (either side), and the first few places, with context."""
    differ, places = 0, []
    matcher = difflib.SequenceMatcher(None, ours, theirs, autojunk=False)
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op == "equal":
            continue
        differ += max(i2 - i1, j2 - j1)
        before = " ".join(ours[max(0, i1 - 3):i1])
        places.append(f"after '{before}': ours '{' '.join(ours[i1:i2])[:60]}', "
                      f"LO '{' '.join(theirs[j1:j2])[:60]}'")
    return differ, places


def compare_tables(ours, theirs):
    """Returns a list of differences, each a short text."""
    out = []
    if len(ours) != len(theirs):
        out.append(f"{len(ours)} tables, LibreOffice {len(theirs)}")
    for t, (a, b) in enumerate(zip(ours, theirs)):
        if len(a) != len(b):
            out.append(f"table {t}: {len(a)} rows, LibreOffice {len(b)}")
        for r, (x, y) in enumerate(zip(a, b)):
            if x != y:
                out.append(f"table {t} row {r}:\n      ours {x}\n      LO   {y}")
    return out


def convert_with_libreoffice(files, fmt, outdir):
    subprocess.run(["soffice", "--headless", "--convert-to", fmt, "--outdir", outdir] + files,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def corpus_files():
    marks = re.compile(rb"\\trowd|\\listtext|\\pntext|\\ls[0-9]")
    found = []
    for root, _, names in os.walk(os.path.join(TOP, "tests", "corpus")):
        for name in sorted(names):
            if name.lower().endswith(".rtf"):
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    if marks.search(f.read()):
                        found.append(path)
    return sorted(found)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--rtfconv", default=os.path.join(TOP, "build", "release", "tools", "rtfconv"))
    ap.add_argument("--reexport", action="store_true")
    ap.add_argument("--verbose", action="store_true", help="show every difference")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    if not shutil.which("soffice"):
        print("soffice is not installed (apt-get install libreoffice-writer-nogui)", file=sys.stderr)
        return 2
    if not os.access(args.rtfconv, os.X_OK):
        print(f"no rtfconv at {args.rtfconv}: build it or give --rtfconv", file=sys.stderr)
        return 2
    files = args.files or corpus_files()
    with tempfile.TemporaryDirectory() as work:
        # Numbered copies: files of different folders may share a name.
        inputs = []
        for i, path in enumerate(files):
            copy = os.path.join(work, f"{i:03d}_{os.path.basename(path)}")
            shutil.copyfile(path, copy)
            inputs.append(copy)
        if args.reexport:
            written = os.path.join(work, "written")
            convert_with_libreoffice(inputs, "rtf:Rich Text Format", written)
            inputs = [os.path.join(written, os.path.basename(p)) for p in inputs]
        lo = os.path.join(work, "lo")
        convert_with_libreoffice([p for p in inputs if os.path.exists(p)], "html", lo)
        convert_with_libreoffice([p for p in inputs if os.path.exists(p)], "txt:Text (encoded):UTF8", lo)
        agree = same_text = 0
        for path, original in zip(inputs, files):
            stem = os.path.splitext(os.path.basename(path))[0]
            name = os.path.relpath(original, TOP) if original.startswith(TOP) else original
            lo_html, lo_txt = os.path.join(lo, stem + ".html"), os.path.join(lo, stem + ".txt")
            if not (os.path.exists(path) and os.path.exists(lo_html) and os.path.exists(lo_txt)):
                print(f"{name}: LibreOffice made nothing")
                continue
            ours_html, ours_txt = os.path.join(work, stem + ".ours.html"), os.path.join(work, stem + ".ours.txt")
            for fmt, out in (("html", ours_html), ("text", ours_txt)):
                subprocess.run([args.rtfconv, "--launcher", path, "--to", fmt, "-o", out],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            table_diffs = compare_tables(tables_of(ours_html), tables_of(lo_html))
            a, b = words_of(ours_txt), words_of(lo_txt)
            word_diffs, places = compare_words(a, b)
            if not table_diffs:
                agree += 1
            if not word_diffs:
                same_text += 1
            print(f"{name}: tables {'agree' if not table_diffs else f'differ in {len(table_diffs)} places'}, "
                  f"words differ: {word_diffs} of {max(len(a), len(b))}")
            shown = None if args.verbose else 3
            for d in table_diffs[:shown] + places[:shown]:
                print("    " + d)
        print(f"{len(files)} files; tables agree in {agree}, the text in {same_text}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
