#!/usr/bin/env python3
"""Compiles readable quest sources into the client's quest file, and dumps a
quest file back to its source.

    questc.py -o FILE [--stamp STAMP] SOURCE...     compile (records in source order)
    questc.py --dump FILE                           print the source of a quest file

See README.md for the source format.
"""

import argparse
import os
import shlex
import struct
import sys

HEAD_FIELDS = ["id", "accept_npc", "accept_map", "accept_x", "accept_y",
               "deliver_npc", "deliver_map", "deliver_x", "deliver_y"]
AFTER_CATEGORY = ["camp", "min_level", "max_level", "offer_lock", "faction", "previous"]
# Aim fields in file order, with their widths.
AIM_FIELDS = [("kind", "h"), ("target", "h"), ("count", "i"), ("object", "h"), ("reserved1", "h"),
              ("reserved2", "h"), ("talk_npc", "h"), ("map", "h"), ("x", "h"), ("y", "h"), ("walk_to_npc", "h")]
STRING_FIELDS = ["name", "accept_text", "deliver_text"]


class SourceError(Exception):
    pass


def new_quest():
    q = {k: 0 for k in HEAD_FIELDS + AFTER_CATEGORY}
    q.update(category=0, faction=-1, name="", accept_text="", deliver_text="", aims=[], bonuses=[],
             accept_stories=[], complete_stories=[], spare=0, cutscenes="", triggers="", trigger_map=0)
    return q


def parse_int(text, where):
    try:
        return int(text, 0)
    except ValueError:
        raise SourceError("%s: %r is not a number" % (where, text))


def unescape(text):
    """A backslash-n pair in a quoted text is a line break."""
    return text.replace("\\n", "\n")


def parse(path):
    quests = []
    q = None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            where = "%s:%d" % (path, n)
            try:
                words = shlex.split(line, comments=True, posix=True)
            except ValueError as e:
                raise SourceError("%s: %s" % (where, e))
            if not words:
                continue
            key, args = words[0], [unescape(w) for w in words[1:]]
            if key == "quest":
                if len(args) != 1:
                    raise SourceError("%s: quest takes its id" % where)
                q = new_quest()
                q["id"] = parse_int(args[0], where)
                quests.append(q)
                continue
            if q is None:
                raise SourceError("%s: %s before the first quest" % (where, key))
            if key in STRING_FIELDS or key in ("cutscenes", "triggers"):
                if len(args) != 1:
                    raise SourceError("%s: %s takes one text" % (where, key))
                q[key] = args[0]
            elif key in ("accept", "deliver"):
                if len(args) != 4:
                    raise SourceError("%s: %s takes npc map x y" % (where, key))
                for field, value in zip(("npc", "map", "x", "y"), args):
                    q["%s_%s" % (key, field)] = parse_int(value, where)
            elif key in ("category", "camp", "min_level", "max_level", "offer_lock", "faction", "previous",
                         "spare", "trigger_map"):
                if len(args) != 1:
                    raise SourceError("%s: %s takes one number" % (where, key))
                q[key] = parse_int(args[0], where)
            elif key == "aim":
                aim = {name: 0 for name, _ in AIM_FIELDS}
                for item in args:
                    name, sep, value = item.partition("=")
                    if not sep or name not in aim:
                        raise SourceError("%s: aim field %r (fields: %s)" %
                                          (where, item, " ".join(n for n, _ in AIM_FIELDS)))
                    aim[name] = parse_int(value, where)
                q["aims"].append(aim)
            elif key == "bonus":
                if len(args) != 2:
                    raise SourceError("%s: bonus takes kind and amount" % where)
                q["bonuses"].append((parse_int(args[0], where), parse_int(args[1], where)))
            elif key in ("accept_story", "complete_story"):
                if len(args) != 2:
                    raise SourceError("%s: %s takes a text and a button caption" % (where, key))
                q[key.replace("story", "stories")].append((args[0], args[1]))
            else:
                raise SourceError("%s: unknown statement %r" % (where, key))
    return quests


def pack_string(text, what):
    data = text.encode("utf-8")
    if len(data) > 32767:
        raise SourceError("%s is longer than 32767 bytes" % what)
    return struct.pack("<h", len(data)) + data


def encode(q):
    where = "quest %d" % q["id"]
    out = bytearray()
    try:
        out += struct.pack("<9h", *[q[k] for k in HEAD_FIELDS])
        out += struct.pack("<b", q["category"])
        out += struct.pack("<6h", *[q[k] for k in AFTER_CATEGORY])
        for k in STRING_FIELDS:
            out += pack_string(q[k], "%s %s" % (where, k))
        if len(q["aims"]) > 255 or len(q["bonuses"]) > 255:
            raise SourceError("%s: at most 255 aims and 255 bonuses" % where)
        out += struct.pack("<B", len(q["aims"]))
        for aim in q["aims"]:
            for name, width in AIM_FIELDS:
                out += struct.pack("<" + width, aim[name])
        out += struct.pack("<B", len(q["bonuses"]))
        for kind, amount in q["bonuses"]:
            out += struct.pack("<hi", kind, amount)
        for stories in (q["accept_stories"], q["complete_stories"]):
            out += struct.pack("<h", len(stories))
            for text, button in stories:
                out += pack_string(text, where + " story") + pack_string(button, where + " story button")
        out += struct.pack("<h", q["spare"])
        for k in ("cutscenes", "triggers"):
            if len(q[k].encode("utf-8")) > 31:
                raise SourceError("%s: %s holds at most 31 bytes" % (where, k))
            out += pack_string(q[k], where + " " + k)
        out += struct.pack("<h", q["trigger_map"])
    except struct.error as e:
        raise SourceError("%s: a value does not fit its field (%s)" % (where, e))
    return bytes(out)


class Cursor:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise SourceError("cut short at byte %d" % self.pos)
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return values

    def string(self):
        (n,) = self.take("<h")
        if n < 0:
            raise SourceError("negative length at byte %d" % (self.pos - 2))
        if self.pos + n > len(self.data):
            raise SourceError("cut short at byte %d" % self.pos)
        text = self.data[self.pos:self.pos + n]
        self.pos += n
        return text.decode("utf-8", errors="backslashreplace")


def decode(data):
    c = Cursor(data)
    quests = []
    while c.pos < len(data):
        q = new_quest()
        for k, v in zip(HEAD_FIELDS, c.take("<9h")):
            q[k] = v
        (q["category"],) = c.take("<b")
        for k, v in zip(AFTER_CATEGORY, c.take("<6h")):
            q[k] = v
        for k in STRING_FIELDS:
            q[k] = c.string()
        (count,) = c.take("<B")
        for _ in range(count):
            q["aims"].append({name: c.take("<" + width)[0] for name, width in AIM_FIELDS})
        (count,) = c.take("<B")
        for _ in range(count):
            q["bonuses"].append(c.take("<hi"))
        for key in ("accept_stories", "complete_stories"):
            (count,) = c.take("<h")
            if count < 0:
                raise SourceError("negative story count")
            for _ in range(count):
                q[key].append((c.string(), c.string()))
        (q["spare"],) = c.take("<h")
        q["cutscenes"] = c.string()
        q["triggers"] = c.string()
        (q["trigger_map"],) = c.take("<h")
        quests.append(q)
    return quests


def quote(text):
    out = []
    for ch in text:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        else:
            out.append(ch)
    return '"%s"' % "".join(out)


def source(quests):
    lines = []
    for q in quests:
        lines.append("quest %d" % q["id"])
        for k in STRING_FIELDS:
            lines.append("    %s %s" % (k, quote(q[k])))
        for side in ("accept", "deliver"):
            lines.append("    %s %d %d %d %d" % (side, q[side + "_npc"], q[side + "_map"], q[side + "_x"], q[side + "_y"]))
        for k in ("category",) + tuple(AFTER_CATEGORY):
            lines.append("    %s %d" % (k, q[k]))
        for aim in q["aims"]:
            lines.append("    aim " + " ".join("%s=%d" % (name, aim[name]) for name, _ in AIM_FIELDS))
        for kind, amount in q["bonuses"]:
            lines.append("    bonus %d %d" % (kind, amount))
        for key, word in (("accept_stories", "accept_story"), ("complete_stories", "complete_story")):
            for text, button in q[key]:
                lines.append("    %s %s %s" % (word, quote(text), quote(button)))
        lines.append("    spare %d" % q["spare"])
        lines.append("    cutscenes %s" % quote(q["cutscenes"]))
        lines.append("    triggers %s" % quote(q["triggers"]))
        lines.append("    trigger_map %d" % q["trigger_map"])
        lines.append("")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("-o", "--output")
    ap.add_argument("--stamp")
    ap.add_argument("--dump")
    ap.add_argument("sources", nargs="*")
    args = ap.parse_args()
    try:
        if args.dump:
            with open(args.dump, "rb") as f:
                data = f.read()
            try:
                sys.stdout.write(source(decode(data)))
            except SourceError as e:
                print("questc: %s: %s" % (args.dump, e), file=sys.stderr)
                return 1
            return 0
        if not args.output or not args.sources:
            ap.error("compiling needs -o FILE and at least one source")
        blob = b"".join(encode(q) for path in args.sources for q in parse(path))
    except SourceError as e:
        print("questc: %s" % e, file=sys.stderr)
        return 1
    old = None
    if os.path.exists(args.output):
        with open(args.output, "rb") as f:
            old = f.read()
    if old != blob:
        os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
        with open(args.output, "wb") as f:
            f.write(blob)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
