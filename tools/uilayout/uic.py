#!/usr/bin/env python3
"""Layout compiler: turns readable layout sources into the client's layout
files, UI string pools and nine-slice descriptions.

    uic.py -o OUTDIR [--no-pool] [--stamp FILE] [-v] SOURCE...

Writes, under OUTDIR:
    UI/<layout name>                  one per layout statement (e.g. UI/MessageBoxUI.ui)
    UI/UI_utf8str[_<tag>].bin         the UI string pool of each language (not with --no-pool)
    UI/<image stem>.txt               one per nineslice statement

The source format is described in README.md beside this file.
"""

import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tablec"))
from tablec import SourceError, as_int, as_tag, report, tokenize, write_files  # noqa: E402

MAX_STRING = 1023
MAX_NAME = 252
MAX_RECORDS = 10000

TYPES = {"plain": 0, "text": 1, "button": 2, "scrollview": 3, "drawable": 4, "edit": 5,
         "picker": 6, "animation": 7}
TEXT_TYPES = {"normal": 0, "button": 1, "title": 2, "property": 3}
ALIGNS = {"tl": 0, "tc": 1, "tr": 2, "ml": 3, "c": 4, "mr": 5, "bl": 6, "bc": 7, "br": 8}
ROOT_FLAGS = {"left": 1, "hcenter": 2, "right": 4, "top": 8, "vcenter": 16, "bottom": 32,
              "center": 18}
INT16_MIN, INT16_MAX = -(1 << 15), (1 << 15) - 1


class Element:
    def __init__(self, name):
        self.name = name
        self.x = self.y = self.w = self.h = 0
        self.type = 0
        self.text_type = 0
        self.align = 0
        self.radio = 0
        self.image = b""
        self.text = b""
        self.enlarge = 0
        self.keep = 1


class Layout:
    def __init__(self, name, root):
        self.name = name
        self.root = root
        self.elements = []


def check_string(value, where, what):
    if len(value) > MAX_STRING:
        raise SourceError(f"{where}: {what} of {len(value)} bytes (at most {MAX_STRING})")
    return value


def named_int(tok, table, where, what):
    kind, v = tok
    if kind == "word" and v in table:
        return table[v]
    try:
        return as_int(tok, where)
    except SourceError:
        raise SourceError(f"{where}: unknown {what} '{v}'")


def int16(value, where, what):
    if not INT16_MIN <= value <= INT16_MAX:
        raise SourceError(f"{where}: {what} {value} does not fit in 16 bits")
    return value


def root_flags(tok, where):
    kind, v = tok
    if kind == "word" and all(p in ROOT_FLAGS for p in v.split("+")):
        flags = 0
        for p in v.split("+"):
            flags |= ROOT_FLAGS[p]
        return flags
    return as_int(tok, where)


def parse_element(toks, where):
    """element NAME key=value ... [enlarge] [keep|resize]"""
    if len(toks) < 2:
        raise SourceError(f"{where}: element NAME [key=value ...]")
    kind, v = toks[1]
    name = v if kind == "text" else v.encode("utf-8")
    e = Element(check_string(name, where, "name"))
    i = 2
    while i < len(toks):
        kind, v = toks[i]
        if kind != "word":
            raise SourceError(f"{where}: unexpected text {v!r}")
        if v == "enlarge":
            e.enlarge = 1
            i += 1
            continue
        if v == "keep":
            e.keep = 1
            i += 1
            continue
        if v == "resize":
            e.keep = 0
            i += 1
            continue
        key, eq, rest = v.partition("=")
        if not eq:
            raise SourceError(f"{where}: expected key=value, not '{v}'")
        if rest:
            val = ("word", rest)
        elif i + 1 < len(toks) and toks[i + 1][0] == "text":
            i += 1
            val = toks[i]
        else:
            raise SourceError(f"{where}: {key}= without a value")
        i += 1
        if key in ("x", "y", "w", "h"):
            setattr(e, key, as_int(val, where))
        elif key == "type":
            e.type = named_int(val, TYPES, where, "element type")
        elif key == "texttype":
            e.text_type = named_int(val, TEXT_TYPES, where, "text type")
        elif key == "align":
            e.align = int16(named_int(val, ALIGNS, where, "alignment"), where, "alignment")
        elif key == "radio":
            e.radio = int16(as_int(val, where), where, "radio group")
        elif key == "enlarge":
            e.enlarge = int16(as_int(val, where), where, "enlarge")
        elif key == "keep":
            e.keep = int16(as_int(val, where), where, "keep")
        elif key in ("image", "text"):
            kind2, raw = val
            data = raw if kind2 == "text" else raw.encode("utf-8")
            setattr(e, key, check_string(data, where, key))
        elif key == "gbk":
            # The text stored as GB2312 bytes (old layouts; the loader converts it).
            kind2, raw = val
            text = raw.decode("utf-8") if kind2 == "text" else raw
            try:
                e.text = check_string(text.encode("gb2312"), where, "text")
            except UnicodeEncodeError:
                raise SourceError(f"{where}: text {text!r} is not GB2312")
        else:
            raise SourceError(f"{where}: unknown key '{key}'")
    return e


class Project:
    def __init__(self):
        self.layouts = []
        self.languages = None
        self.translations = {}
        self.translation_where = {}
        self.nineslices = {}
        self.layout_where = {}

    def parse(self, path):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        layout = None
        section = None
        tag = None
        for no, line in enumerate(lines, 1):
            where = f"{path}:{no}"
            toks = tokenize(line, where)
            if not toks:
                continue
            head = toks[0][1] if toks[0][0] == "word" else None
            if head == "languages":
                self.languages = [as_tag(t, where) for t in toks[1:]]
                section = None
            elif head == "layout":
                if len(toks) not in (2, 3):
                    raise SourceError(f"{where}: layout NAME [root=FLAGS]")
                name = toks[1][1] if toks[1][0] == "word" else toks[1][1].decode("utf-8")
                if len(name) > MAX_NAME:
                    raise SourceError(f"{where}: layout name longer than {MAX_NAME} characters")
                root = 0
                if len(toks) == 3:
                    k, eq, rest = toks[2][1].partition("=") if toks[2][0] == "word" else ("", "", "")
                    if k != "root" or not eq or not rest:
                        raise SourceError(f"{where}: expected root=FLAGS")
                    root = root_flags(("word", rest), where)
                # One file per layout: a second definition would replace the first.
                if name in self.layout_where:
                    raise SourceError(f"{where}: layout {name} is defined already at {self.layout_where[name]}")
                self.layout_where[name] = where
                layout = Layout(name, root)
                self.layouts.append(layout)
                section = None
            elif head == "element":
                if layout is None:
                    raise SourceError(f"{where}: element before any layout line")
                layout.elements.append(parse_element(toks, where))
                if len(layout.elements) > MAX_RECORDS:
                    raise SourceError(f"{where}: more than {MAX_RECORDS} elements")
                section = None
            elif head == "nineslice":
                if len(toks) != 3:
                    raise SourceError(f"{where}: nineslice IMAGE X1,Y1,X2,Y2")
                image = toks[1][1] if toks[1][0] == "word" else toks[1][1].decode("utf-8")
                nums = toks[2][1].split(",") if toks[2][0] == "word" else []
                if len(nums) != 4 or not all(n.isdigit() for n in nums):
                    raise SourceError(f"{where}: expected four numbers X1,Y1,X2,Y2")
                x1, y1, x2, y2 = (int(n) for n in nums)
                if x2 < x1 or y2 < y1:
                    raise SourceError(f"{where}: the inner rectangle ends before it starts")
                # The client reads UI/<image with its last three characters replaced by txt>.
                rel = "UI/" + (image[:-3] if len(image) > 3 else "") + "txt"
                self.nineslices[rel] = f"{x1},{y1},{x2},{y2}\n".encode()
                section = None
            elif head == "translate":
                if len(toks) != 2:
                    raise SourceError(f"{where}: translate TAG")
                tag = as_tag(toks[1], where)
                self.translations.setdefault(tag, {})
                self.translation_where.setdefault(tag, where)
                section = "translate"
            elif section == "translate":
                if len(toks) != 2 or toks[0][0] != "text" or toks[1][0] != "text":
                    raise SourceError(f'{where}: expected "text" "translation"')
                self.translations[tag][toks[0][1]] = check_string(toks[1][1], where, "translation")
            else:
                raise SourceError(f"{where}: unexpected {toks[0][1]!r}")


def pack_string(b):
    return struct.pack("<i", len(b)) + b


def build(project, outdir, use_pool):
    files = {}
    pool, index = [b""], {b"": 0}   # entry 0 is the empty text: an empty layout text reads as 0
    for layout in project.layouts:
        out = bytearray(struct.pack("<ii", len(layout.elements), layout.root))
        for e in layout.elements:
            text = e.text
            if use_pool:
                k = index.get(text)
                if k is None:
                    k = index[text] = len(pool)
                    pool.append(text)
                text = str(k).encode()
            out += pack_string(e.name)
            out += struct.pack("<iiiiii", e.x, e.y, e.w, e.h, e.type, e.text_type)
            out += struct.pack("<hh", e.align, e.radio)
            out += pack_string(e.image) + pack_string(text)
            out += struct.pack("<hh", e.enlarge, e.keep)
        files[f"UI/{layout.name}"] = bytes(out)
    languages = project.languages if project.languages is not None else [""]
    if use_pool:
        for tag in languages:
            tr = project.translations.get(tag, {})
            data = b"".join(pack_string(tr.get(s, s)) for s in pool)
            suffix = f"_{tag}" if tag else ""
            files[f"UI/UI_utf8str{suffix}.bin"] = data
    for tag in project.translations:
        if tag not in languages:
            raise SourceError(f"{project.translation_where[tag]}: translations for '{tag}',"
                              " which is not in the languages line")
    files.update(project.nineslices)
    return write_files(files, outdir)


def main(argv):
    ap = argparse.ArgumentParser(description="Compile layout sources into layout files and UI string pools.")
    ap.add_argument("-o", "--out", required=True, help="output folder (the resource root)")
    ap.add_argument("--no-pool", action="store_true",
                    help="write the texts into the layouts as they stand; no string pool")
    ap.add_argument("--stamp", help="file written after a successful build")
    ap.add_argument("-v", "--verbose", action="store_true", help="list the files written")
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args(argv)
    project = Project()
    try:
        for s in args.sources:
            project.parse(s)
        written = build(project, args.out, not args.no_pool)
    except (SourceError, OSError) as e:
        print(f"uic: {e}", file=sys.stderr)
        return 1
    report(written, args.verbose, args.stamp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
