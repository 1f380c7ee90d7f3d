#!/usr/bin/env python3
"""Table compiler: turns readable table sources into the client's data files.

    tablec.py -o OUTDIR [--stamp FILE] SOURCE...

Writes, under OUTDIR:
    Data/<group>.str, Data/<group>.bin       one pair per table group
    Data/Data_utf8str[_<tag>].bin            the localised pool of each language
    Data/Config/gameUTF8[_<tag>].text        the text table of each language

The source format is described in README.md beside this file.
"""

import argparse
import os
import struct
import sys

INT32_MIN, INT32_MAX = -(1 << 31), (1 << 31) - 1
KNOWN_TAGS = ("", "cht", "kor", "wqn", "vn", "pexa", "en")
# The client keeps at most this many bytes of a text-table entry.
MAX_TEXT_ENTRY = 4095


class SourceError(Exception):
    pass


def tokenize(line, where):
    """Splits a line into tokens: ('word', s) or ('text', s). '#' outside a
    quoted text starts a comment."""
    out = []
    i, n = 0, len(line)
    while i < n:
        c = line[i]
        if c in " \t\r\n":
            i += 1
        elif c == "#":
            break
        elif c == '"':
            i += 1
            buf = bytearray()
            while True:
                if i >= n:
                    raise SourceError(f"{where}: unterminated text")
                c = line[i]
                if c == '"':
                    i += 1
                    break
                if c == "\\":
                    if i + 1 >= n:
                        raise SourceError(f"{where}: backslash at end of line")
                    e = line[i + 1]
                    if e == "n":
                        buf += b"\n"
                        i += 2
                    elif e == "t":
                        buf += b"\t"
                        i += 2
                    elif e in '"\\':
                        buf += e.encode()
                        i += 2
                    elif e == "x":
                        h = line[i + 2:i + 4]
                        try:
                            buf.append(int(h, 16))
                        except ValueError:
                            raise SourceError(f"{where}: bad \\x escape")
                        if len(h) != 2:
                            raise SourceError(f"{where}: bad \\x escape")
                        i += 4
                    else:
                        raise SourceError(f"{where}: unknown escape \\{e}")
                else:
                    buf += c.encode("utf-8")
                    i += 1
            out.append(("text", bytes(buf)))
        else:
            j = i
            while j < n and line[j] not in " \t\r\n#\"":
                j += 1
            out.append(("word", line[i:j]))
            i = j
    return out


def as_int(tok, where):
    kind, v = tok
    if kind != "word":
        raise SourceError(f"{where}: expected a number")
    try:
        x = int(v, 0)
    except ValueError:
        raise SourceError(f"{where}: '{v}' is not a number")
    if not INT32_MIN <= x <= INT32_MAX:
        raise SourceError(f"{where}: {v} does not fit in 32 bits")
    return x


def as_name(tok):
    kind, v = tok
    return v if kind == "text" else v.encode("utf-8")


def as_utf8(data, where, what):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise SourceError(f"{where}: {what} is not UTF-8 (byte 0x{data[e.start]:02x} at offset {e.start})")


def as_tag(tok, where):
    kind, v = tok
    tag = as_utf8(v, where, "the language tag") if kind == "text" else v
    if tag == "-":
        tag = ""
    if tag not in KNOWN_TAGS:
        raise SourceError(f"{where}: unknown language tag '{tag}'")
    return tag


class Table:
    def __init__(self, name):
        self.name = name
        self.columns = None
        self.rows = []  # each a list of int or bytes


class Group:
    def __init__(self, name, localised):
        self.name = name
        self.localised = localised
        self.tables = []


class Project:
    def __init__(self):
        self.groups = []
        self.languages = None  # None: not given
        self.translations = {}  # tag -> {default text: text}
        self.texts = {}  # tag -> {id: entry}; sources may give their ids in any order
        self.text_cursor = {}  # tag -> the id an unnumbered entry of the current section takes
        self.translation_where = {}

    @staticmethod
    def checked(group, text, where):
        # A plain group's string file holds the texts themselves, ended by
        # carets; a localised one holds only pool numbers.
        if not group.localised and (b"^" in text or b"\0" in text):
            raise SourceError(
                f"{where}: text {text!r} holds '^' or NUL (allowed only in a localised group)")
        return text

    def parse(self, path):
        stem = os.path.splitext(os.path.basename(path))[0]
        with open(path, "rb") as f:
            lines = f.read().split(b"\n")
        group = table = None
        section = None  # None, 'table', 'translate', 'text'
        sect_tag = None
        pending, pending_where = [], None
        for no, raw in enumerate(lines, 1):
            where = f"{path}:{no}"
            line = as_utf8(raw, where, "the line")
            toks = tokenize(line, where)
            # A lone backslash at the end of a line continues the statement.
            if toks and toks[-1] == ("word", "\\"):
                if pending_where is None:
                    pending_where = where
                pending += toks[:-1]
                continue
            if pending_where is not None:
                toks, where = pending + toks, pending_where
                pending, pending_where = [], None
            if not toks:
                continue
            head = toks[0][1] if toks[0][0] == "word" else None
            if head == "languages":
                self.languages = [as_tag(t, where) for t in toks[1:]]
                section = None
            elif head == "group":
                if len(toks) < 2 or len(toks) > 3:
                    raise SourceError(f"{where}: group NAME [localised]")
                flag = toks[2][1] if len(toks) == 3 else None
                if flag not in (None, "localised", "plain"):
                    raise SourceError(f"{where}: unknown group flag '{flag}'")
                name = as_utf8(as_name(toks[1]), where, "the group name")
                if not name or "\0" in name:
                    raise SourceError(f"{where}: a group name must be a file name (not empty, no NUL)")
                group = Group(name, flag == "localised")
                self.groups.append(group)
                table = None
                section = None
            elif head == "table":
                if len(toks) != 2:
                    raise SourceError(f"{where}: table NAME")
                if group is None:
                    group = Group(stem, False)
                    self.groups.append(group)
                table = Table(self.checked(group, as_name(toks[1]), where))
                group.tables.append(table)
                section = "table"
            elif head == "columns":
                if section != "table" or table.rows:
                    raise SourceError(f"{where}: columns belong after a table line, before its rows")
                # Further columns lines add columns.
                table.columns = (table.columns or []) + [
                    self.checked(group, as_name(t), where) for t in toks[1:]]
            elif head == "row":
                if section != "table" or table.columns is None:
                    raise SourceError(f"{where}: row before the table's columns")
                cells = []
                for t in toks[1:]:
                    cells.append(self.checked(group, t[1], where) if t[0] == "text" else as_int(t, where))
                if len(cells) != len(table.columns):
                    raise SourceError(
                        f"{where}: {len(cells)} cells for {len(table.columns)} columns")
                table.rows.append(cells)
            elif head == "translate":
                if len(toks) != 2:
                    raise SourceError(f"{where}: translate TAG")
                sect_tag = as_tag(toks[1], where)
                self.translations.setdefault(sect_tag, {})
                self.translation_where.setdefault(sect_tag, where)
                section = "translate"
            elif head == "text":
                if len(toks) > 2:
                    raise SourceError(f"{where}: text [TAG]")
                sect_tag = as_tag(toks[1], where) if len(toks) == 2 else ""
                self.texts.setdefault(sect_tag, {})
                # Unnumbered entries of a section count on from its last id
                # (from 0 at its start).
                self.text_cursor[sect_tag] = 0
                section = "text"
            elif section == "translate":
                if len(toks) != 2 or toks[0][0] != "text" or toks[1][0] != "text":
                    raise SourceError(f'{where}: expected "default text" "translation"')
                self.translations[sect_tag][toks[0][1]] = toks[1][1]
            elif section == "text":
                self.add_texts(sect_tag, toks, where)
            else:
                raise SourceError(f"{where}: unexpected '{toks[0][1]!r}'")
        if pending_where is not None:
            raise SourceError(f"{pending_where}: continued line at the end of the file")

    def add_texts(self, tag, toks, where):
        entries = self.texts[tag]
        i = 0
        while i < len(toks):
            kind, v = toks[i]
            if kind == "word":
                self.text_cursor[tag] = as_int(toks[i], where)
                i += 1
                if i >= len(toks) or toks[i][0] != "text":
                    raise SourceError(f"{where}: text id without its text")
                continue
            want = self.text_cursor[tag]
            if want in entries:
                raise SourceError(f"{where}: text id {want} already given")
            if not v:
                raise SourceError(f"{where}: a text-table entry cannot be empty")
            if b"^" in v or b"\0" in v:
                raise SourceError(f"{where}: a text-table entry cannot hold '^' or NUL")
            if len(v) > MAX_TEXT_ENTRY:
                raise SourceError(f"{where}: a text-table entry of {len(v)} bytes is over the"
                                  f" {MAX_TEXT_ENTRY} bytes the client keeps")
            entries[want] = v
            self.text_cursor[tag] = want + 1
            i += 1


def pool_add(pool, index, text):
    k = index.get(text)
    if k is None:
        pool.append(text)
        k = index[text] = len(pool)
    return k


def build(project, outdir):
    files = {}
    local_pool, local_index = [], {}
    for g in project.groups:
        pool, index = [], {}
        cells_out = bytearray()
        for t in g.tables:
            if t.columns is None:
                raise SourceError(f"group {g.name}: table {t.name!r} has no columns line")
            name_key = pool_add(pool, index, t.name)
            col_keys = [pool_add(pool, index, c) for c in t.columns]
            cells_out += struct.pack("<iii", name_key, len(t.columns), len(t.rows))
            cells_out += struct.pack(f"<{len(col_keys)}i", *col_keys)
            for row in t.rows:
                vals = []
                for c in row:
                    if isinstance(c, bytes):
                        vals.append(pool_add(pool, index, c) if c else 0)
                    else:
                        vals.append(c)
                cells_out += struct.pack(f"<{len(vals)}i", *vals)
        if g.localised:
            entries = [str(pool_add(local_pool, local_index, s) - 1).encode() for s in pool]
            head = b"   "
        else:
            entries = pool
            head = b"QV0"
        files[f"Data/{g.name}.str"] = head + b"".join(e + b"^" for e in entries)
        files[f"Data/{g.name}.bin"] = bytes(cells_out)

    languages = project.languages
    if languages is None:
        languages = [""] if local_pool else []
    for tag in languages:
        tr = project.translations.get(tag, {})
        out = bytearray()
        for s in local_pool:
            s = tr.get(s, s)
            out += struct.pack("<i", len(s)) + s
        suffix = f"_{tag}" if tag else ""
        files[f"Data/Data_utf8str{suffix}.bin"] = bytes(out)
    for tag in project.translations:
        if tag not in languages:
            raise SourceError(f"{project.translation_where[tag]}: translations for '{tag}',"
                              " which is not in the languages line")

    for tag, entries in project.texts.items():
        suffix = f"_{tag}" if tag else ""
        # Ids left out read as a single blank, as missing ids do.
        count = max(entries) + 1 if entries else 0
        files[f"Data/Config/gameUTF8{suffix}.text"] = b"".join(entries.get(k, b" ") + b"^" for k in range(count))

    return write_files(files, outdir)


def report(written, verbose, stamp):
    """Lists the files written (verbose) and writes the stamp file."""
    if verbose:
        for w in written:
            print(w)
    if stamp:
        os.makedirs(os.path.dirname(os.path.abspath(stamp)), exist_ok=True)
        with open(stamp, "w") as f:
            f.write("\n".join(written) + "\n")


def write_files(files, outdir):
    """Writes {relative path: bytes} under outdir, leaving files whose content
    did not change untouched; returns the relative paths, sorted."""
    for rel, data in files.items():
        path = os.path.join(outdir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except OSError:
            pass
        with open(path, "wb") as f:
            f.write(data)
    return sorted(files)


def main(argv):
    ap = argparse.ArgumentParser(description="Compile table sources into data files.")
    ap.add_argument("-o", "--out", required=True, help="output folder (the resource root)")
    ap.add_argument("--stamp", help="file touched after a successful build")
    ap.add_argument("-v", "--verbose", action="store_true", help="list the files written")
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args(argv)
    project = Project()
    try:
        for s in args.sources:
            project.parse(s)
        written = build(project, args.out)
    except (SourceError, OSError) as e:
        print(f"tablec: {e}", file=sys.stderr)
        return 1
    report(written, args.verbose, args.stamp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
