#!/usr/bin/env python3
"""Message code generator.

Reads the schema files protocol/<module>.schema (format: protocol/README.md) and writes C++:

  code     pk structures, writers, readers, sizes, senders, id constants, module
           dispatchers and the weak default handlers (into the generated include tree)
  checks   the table of every definition for the round-trip and truncation checks
  dump     the per-definition printers of the dump tool
  missing  lists the handlers a linked library still takes from the weak defaults

Every mode validates the schema first and fails (exit status 1) on any error, an id that
disagrees with the definition order included.
"""

import argparse
import keyword
import os
import re
import subprocess
import sys

# ----------------------------------------------------------------------------------------
# Schema model

INT_KINDS = {
    # kind: (C++ type, bytes)
    "i8": ("std::int8_t", 1),
    "u8": ("std::uint8_t", 1),
    "i16": ("std::int16_t", 2),
    "u16": ("std::uint16_t", 2),
    "i32": ("std::int32_t", 4),
    "u32": ("std::uint32_t", 4),
    "i64": ("std::int64_t", 8),
    "u64": ("std::uint64_t", 8),
}

DIRECTIONS = {"in", "out", "both"}

CPP_KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
    char16_t char32_t class compl concept const consteval constexpr constinit const_cast
    continue co_await co_return co_yield decltype default delete do double dynamic_cast else
    enum explicit export extern false float for friend goto if inline int long mutable
    namespace new noexcept not not_eq nullptr operator or or_eq private protected public
    register reinterpret_cast requires return short signed sizeof static static_assert
    static_cast struct switch template this thread_local throw true try typedef typeid
    typename union unsigned using virtual void volatile wchar_t while xor xor_eq""".split()
)
RESERVED_MEMBERS = {"Send"}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
GROUP = re.compile(r"^[a-z][a-z0-9]*$")


class SchemaError(Exception):
    pass


class Kind:
    """A field's wire kind."""

    def __init__(self, tag, width=0, elem=None, record=None, count=0):
        self.tag = tag          # int, string, blob, vector, record, array
        self.width = width      # int: its kind name (i8 ...)
        self.elem = elem        # vector: element Kind
        self.record = record    # record: the nested Definition
        self.count = count      # array: number of integers

    def cpp(self):
        if self.tag == "int":
            return INT_KINDS[self.width][0]
        if self.tag == "array":
            return INT_KINDS[self.width][0]
        if self.tag == "string":
            return "std::string"
        if self.tag == "blob":
            return "_Binary"
        if self.tag == "vector":
            return "std::vector<%s>" % self.elem.cpp()
        return self.record.name

    def fixed_size(self):
        """Bytes on the wire when the size never varies, else None."""
        if self.tag == "int":
            return INT_KINDS[self.width][1]
        if self.tag == "array":
            return INT_KINDS[self.width][1] * self.count
        if self.tag == "record":
            return self.record.fixed_size()
        return None

    def min_size(self):
        if self.tag in ("string", "vector"):
            return 2
        if self.tag == "blob":
            return 4
        if self.tag == "record":
            return self.record.min_size()
        return self.fixed_size()

    def owns_memory(self):
        """True for kinds that make a structure non-trivial (strings, vectors, blobs)."""
        if self.tag in ("string", "vector", "blob"):
            return True
        if self.tag == "record":
            return self.record.owns_memory()
        return False

    def describe(self):
        if self.tag in ("int",):
            return self.width
        if self.tag == "array":
            return "%s[%d]" % (self.width, self.count)
        if self.tag == "vector":
            return "vector<%s>" % self.elem.describe()
        if self.tag == "record":
            return self.record.name
        return self.tag


class Field:
    def __init__(self, name, kind, comment, line, secret=False):
        self.name = name
        self.kind = kind
        self.comment = comment
        self.line = line
        self.secret = secret  # passwords, keys, tokens: never printed


class Definition:
    def __init__(self, module, name, is_record, id_, direction, comment, line):
        self.module = module
        self.name = name
        self.is_record = is_record
        self.id = id_
        self.direction = direction  # None for records
        self.comment = comment
        self.line = line
        self.group = None  # the feature group of a module split by group
        self.fields = []

    @property
    def sent(self):
        return self.direction in ("out", "both")

    @property
    def received(self):
        return self.direction in ("in", "both")

    def fixed_size(self):
        total = 0
        for f in self.fields:
            s = f.kind.fixed_size()
            if s is None:
                return None
            total += s
        return total

    def min_size(self):
        return sum(f.kind.min_size() for f in self.fields)

    def owns_memory(self):
        return any(f.kind.owns_memory() for f in self.fields)


class Module:
    def __init__(self, name, first_id, dispatcher, path):
        self.name = name
        self.first_id = first_id
        self.dispatcher = dispatcher
        self.path = path
        self.defs = []
        self.groups = []  # feature groups in order of first use; empty: one header

    @property
    def title(self):
        return self.name[0].upper() + self.name[1:]

    def parts(self):
        """(group, definitions) in group order; one part of group None when ungrouped."""
        if not self.groups:
            return [(None, self.defs)]
        return [(g, [d for d in self.defs if d.group == g]) for g in self.groups]

    def header(self, group=None):
        return "pk_%s.h" % self.name if group is None else "pk_%s_%s.h" % (self.name, group)

    def header_of(self, d):
        return self.header(d.group)


# ----------------------------------------------------------------------------------------
# Parsing

def split_comment(text):
    pos = text.find("#")
    if pos < 0:
        return text.strip(), ""
    return text[:pos].strip(), text[pos + 1:].strip()


def parse_kind(text, defs_by_name, where):
    m = re.match(r"^vector<\s*([A-Za-z_][A-Za-z0-9_]*)\s*>$", text)
    if m:
        inner = m.group(1)
        if inner in INT_KINDS:
            return Kind("vector", elem=Kind("int", width=inner))
        if inner in defs_by_name:
            return Kind("vector", elem=Kind("record", record=defs_by_name[inner]))
        raise SchemaError("%s: vector of unknown kind '%s' (integers or earlier definitions only)"
                          % (where, inner))
    m = re.match(r"^([a-z0-9]+)\[(\d+)\]$", text)
    if m:
        if m.group(1) not in INT_KINDS:
            raise SchemaError("%s: fixed repeats hold integers only, not '%s'" % (where, m.group(1)))
        count = int(m.group(2))
        if count < 2:
            raise SchemaError("%s: a fixed repeat needs at least 2 integers" % where)
        return Kind("array", width=m.group(1), count=count)
    if text in INT_KINDS:
        return Kind("int", width=text)
    if text == "string":
        return Kind("string")
    if text == "blob":
        return Kind("blob")
    if text in defs_by_name:
        return Kind("record", record=defs_by_name[text])
    raise SchemaError("%s: unknown kind '%s'" % (where, text))


def parse_module(path, all_names):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    module = None
    current = None
    group = None
    defs_by_name = {}
    for number, raw in enumerate(lines, 1):
        where = "%s:%d" % (path, number)
        if "\t" in raw:
            raise SchemaError("%s: tab character (indent with spaces)" % where)
        body, comment = split_comment(raw)
        if not body:
            continue
        words = body.split()
        indented = raw.startswith(" ")
        if not indented:
            if words[0] == "module":
                if module is not None:
                    raise SchemaError("%s: second module line" % where)
                if len(words) != 4:
                    raise SchemaError("%s: expected 'module NAME FIRST_ID DISPATCHER'" % where)
                stem = os.path.splitext(os.path.basename(path))[0]
                if words[1] != stem:
                    raise SchemaError("%s: module '%s' in file named '%s'" % (where, words[1], stem))
                if not words[2].isdigit():
                    raise SchemaError("%s: first id '%s' is not a number" % (where, words[2]))
                module = Module(words[1], int(words[2]), words[3], path)
                continue
            if module is None:
                raise SchemaError("%s: the module line must come first" % where)
            if words[0] == "group":
                if len(words) != 2 or not GROUP.match(words[1]):
                    raise SchemaError("%s: expected 'group NAME' (lower case letters and digits)" % where)
                group = words[1]
                if group not in module.groups:
                    module.groups.append(group)
                current = None
                continue
            if words[0] not in ("record", "message"):
                raise SchemaError("%s: expected 'record', 'message' or 'group', found '%s'" % (where, words[0]))
            is_record = words[0] == "record"
            expect = 3 if is_record else 4
            if len(words) != expect:
                raise SchemaError("%s: expected '%s'" % (
                    where, "record NAME ID" if is_record else "message NAME ID in|out|both"))
            name = words[1]
            if not IDENT.match(name) or name in CPP_KEYWORDS:
                raise SchemaError("%s: '%s' is not a usable name" % (where, name))
            if name in all_names:
                raise SchemaError("%s: '%s' is already defined at %s" % (where, name, all_names[name]))
            if not words[2].isdigit():
                raise SchemaError("%s: id '%s' is not a number" % (where, words[2]))
            id_ = int(words[2])
            direction = None
            if not is_record:
                direction = words[3]
                if direction not in DIRECTIONS:
                    raise SchemaError("%s: direction '%s' is not in, out or both" % (where, direction))
            expected = module.first_id + len(module.defs)
            if id_ != expected:
                raise SchemaError(
                    "%s: %s has id %d in the schema, but definition order gives it %d "
                    "(a definition is missing, extra or out of order)" % (where, name, id_, expected))
            if id_ > 2047:
                raise SchemaError("%s: id %d does not fit the 11-bit id field" % (where, id_))
            if module.groups and group is None:
                raise SchemaError("%s: %s comes before the first group line" % (where, name))
            current = Definition(module, name, is_record, id_, direction, comment, where)
            current.group = group
            module.defs.append(current)
            all_names[name] = where
            defs_by_name[name] = current
            continue
        # A field line.
        if current is None:
            raise SchemaError("%s: field outside a definition" % where)
        secret = len(words) == 3 and words[2] == "secret"
        if len(words) != 2 and not secret:
            raise SchemaError("%s: expected 'KIND NAME' or 'KIND NAME secret' (found '%s')" % (where, body))
        kind_text, fname = words[0], words[1]
        if not IDENT.match(fname) or fname in CPP_KEYWORDS or fname in RESERVED_MEMBERS:
            raise SchemaError("%s: '%s' is not a usable field name" % (where, fname))
        if any(f.name == fname for f in current.fields):
            raise SchemaError("%s: field '%s' appears twice in %s" % (where, fname, current.name))
        if kind_text == current.name:
            raise SchemaError("%s: %s cannot contain itself" % (where, current.name))
        kind = parse_kind(kind_text, defs_by_name, where)
        if secret and kind.tag not in ("string", "blob", "int"):
            raise SchemaError("%s: only strings, blobs and integers can be secret" % where)
        current.fields.append(Field(fname, kind, comment, where, secret))
    if module is None:
        raise SchemaError("%s: no module line" % path)
    if module.groups and module.defs and module.defs[0].group is None:
        raise SchemaError("%s: %s comes before the first group line" % (path, module.defs[0].name))
    group_order(module)
    return module


def nested_records(d):
    """The records a definition holds, by value or in a vector."""
    out = []
    for f in d.fields:
        k = f.kind.elem if f.kind.tag == "vector" else f.kind
        if k.tag == "record" and k.record not in out:
            out.append(k.record)
    return out


def group_needs(module):
    """{group: groups whose records its definitions hold}."""
    needs = {g: set() for g in module.groups}
    for d in module.defs:
        for r in nested_records(d):
            if r.group != d.group:
                needs[d.group].add(r.group)
    return needs


def group_order(module):
    """Fails when two groups hold each other's records (their headers would include each
    other), directly or through others."""
    needs = group_needs(module)
    state = {}

    def visit(g, path):
        state[g] = 1
        for n in sorted(needs[g]):
            if state.get(n) == 1:
                cycle = path[path.index(n):] + [n]
                raise SchemaError("%s: groups %s hold each other's records; move the shared records "
                                  "into one group" % (module.path, " -> ".join(cycle)))
            if n not in state:
                visit(n, path + [n])
        state[g] = 2

    for g in module.groups:
        if g not in state:
            visit(g, [g])


def load_schema(schema_dir):
    paths = sorted(p for p in os.listdir(schema_dir) if p.endswith(".schema"))
    if not paths:
        raise SchemaError("no .schema files in %s" % schema_dir)
    all_names = {}
    modules = [parse_module(os.path.join(schema_dir, p), all_names) for p in paths]
    # Module ranges must not overlap: each id belongs to one dispatcher.
    spans = sorted((m.first_id, m.first_id + len(m.defs) - 1, m.name) for m in modules if m.defs)
    for (a0, a1, an), (b0, b1, bn) in zip(spans, spans[1:]):
        if b0 <= a1:
            raise SchemaError("modules %s (%d-%d) and %s (%d-%d) overlap" % (an, a0, a1, bn, b0, b1))
    return modules


# ----------------------------------------------------------------------------------------
# Output helpers

HEADER_NOTE = "// Generated by protocol/gen.py from %s. Do not edit: change the schema instead.\n"


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def schema_names(modules):
    return ", ".join("protocol/%s.schema" % m.name for m in modules)


def member_lines(d):
    """Aligned member declarations of a structure."""
    init = d.owns_memory()
    rows = []
    for f in d.fields:
        k = f.kind
        decl = f.name
        if k.tag == "array":
            decl += "[%d]" % k.count
        if init and k.tag == "int":
            decl += " = 0"
        elif init and k.tag == "array":
            decl += "{}"
        rows.append((k.cpp(), decl + ";", f.comment))
    if not rows:
        return []
    tw = max(len(r[0]) for r in rows)
    dw = max(len(r[1]) for r in rows)
    out = []
    for t, decl, comment in rows:
        line = "    %s %s" % (t.ljust(tw), decl)
        if comment:
            line = line.ljust(4 + tw + 1 + dw) + "  // " + comment
        out.append(line.rstrip())
    return out


def direction_note(d):
    if d.is_record:
        return "record %d, never sent alone" % d.id
    return {
        "in": "message %d, received",
        "out": "message %d, sent",
        "both": "message %d, sent and received",
    }[d.direction] % d.id


# ----------------------------------------------------------------------------------------
# Mode: code

def source_file(schema, includes, namespace, body):
    """A generated source: the note, the includes, the body inside the namespace."""
    o = [HEADER_NOTE % schema]
    o += ["#include " + (inc if inc.startswith("<") else '"%s"' % inc) for inc in includes]
    o += ["", "namespace %s {\n" % namespace]
    o += body
    o.append("}  // namespace %s" % namespace)
    return "\n".join(o) + "\n"


def chained(first_word, joiner, terms):
    """Lines of 'return a joiner b ...;', one term a line."""
    lines = ["    %s %s%s" % (first_word, terms[0], "" if len(terms) > 1 else ";")]
    for i, t in enumerate(terms[1:], 1):
        lines.append("        %s %s%s" % (joiner, t, ";" if i == len(terms) - 1 else ""))
    return lines


def table_builder(type_name, function, adder, count):
    """A function returning a static vector filled by the chunks' adders."""
    o = ["const std::vector<%s>& %s()" % (type_name, function), "{"]
    o.append("    static const std::vector<%s> table = [] {" % type_name)
    o.append("        std::vector<%s> t;" % type_name)
    for i in range(count):
        o.append("        %s%d(t);" % (adder, i))
    o.append("        // The chunks keep each module's groups together: the table stands in id order.")
    o.append("        std::sort(t.begin(), t.end(), [](const %s& a, const %s& b) { return a.id < b.id; });" % (
        type_name, type_name))
    o += ["        return t;", "    }();", "    return table;", "}\n"]
    return o


def chunked_outputs(stem, modules, size):
    n = len(definition_chunks(modules, size))
    return [stem + ".h", stem + ".cpp"] + ["%s_%d.cpp" % (stem, i) for i in range(n)]


def write_chunked(out, stem, modules, size, header, table, chunk):
    write_if_changed(os.path.join(out, stem + ".h"), header(modules))
    write_if_changed(os.path.join(out, stem + ".cpp"), table(modules))
    for i, defs in enumerate(definition_chunks(modules, size)):
        write_if_changed(os.path.join(out, "%s_%d.cpp" % (stem, i)), chunk(modules, defs, i))



def writer_body(d):
    """The writer copies through a local cursor and hands it back once, at the end."""
    if len(d.fields) == 1:
        return [line.replace("(p, ", "(out, ") for line in writer_body_lines(d)]
    return ["    char* p = out;"] + writer_body_lines(d) + ["    out = p;"]


def writer_body_lines(d):
    lines = []
    for f in d.fields:
        k = f.kind
        if k.tag == "record":
            lines.append("    Write%s(p, v.%s);" % (k.record.name, f.name))
        elif k.tag == "vector" and k.elem.tag == "record":
            lines.append("    PutVector<PutElement%s>(p, v.%s);" % (k.elem.record.name, f.name))
        else:
            lines.append("    Put(p, v.%s);" % f.name)
    return lines


def is_plain(kind):
    """Integers and fixed repeats: copied with no length head."""
    return kind.tag in ("int", "array")


def reader_term(f):
    k = f.kind
    if k.tag == "record":
        return "Read%s(in, v.%s)" % (k.record.name, f.name)
    if k.tag == "vector" and k.elem.tag == "record":
        r = k.elem.record
        return "in.getVector<ReadElement%s>(v.%s, kMinBytes%s)" % (r.name, f.name, r.name)
    return "in.get(v.%s)" % f.name


def reader_steps(d):
    """The fields in reading order: ('run', widths, fields) for two or more plain fields in a
    row, checked against the end once and copied from a local cursor; ('get', term) for the
    others, each checked on its own."""
    steps = []
    run = []

    def close_run():
        if len(run) > 1:
            steps.append(("run", [f.kind.fixed_size() for f in run], list(run)))
        elif run:
            steps.append(("get", reader_term(run[0])))
        del run[:]

    for f in d.fields:
        if is_plain(f.kind):
            run.append(f)
            continue
        close_run()
        steps.append(("get", reader_term(f)))
    close_run()
    return steps


def reader_body(d):
    steps = reader_steps(d)
    if all(s[0] == "get" for s in steps):
        return chained("return", "&&", [s[1] for s in steps])
    lines = []
    declared = False
    i = 0
    while i < len(steps):
        if steps[i][0] == "run":
            _, widths, fields = steps[i]
            if not declared:
                lines.append("    const char* p;")
                declared = True
            lines.append("    if (!in.take<%s>(p))" % ", ".join(str(w) for w in widths))
            lines.append("        return false;")
            for f in fields:
                lines.append("    Get(p, v.%s);" % f.name)
            i += 1
            continue
        terms = []
        while i < len(steps) and steps[i][0] == "get":
            terms.append(steps[i][1])
            i += 1
        if i == len(steps):
            lines.extend(chained("return", "&&", terms))
            return lines
        lines.extend(failing_if(terms))
    lines.append("    return true;")
    return lines


def failing_if(terms):
    """'if (!a || !b) return false;', one term a line when they do not fit one."""
    negated = ["!" + t for t in terms]
    line = "    if (%s)" % " || ".join(negated)
    if len(line) <= 110:
        lines = [line]
    else:
        lines = ["    if (%s" % negated[0]]
        lines += ["        || %s" % t for t in negated[1:]]
        lines[-1] += ")"
    lines.append("        return false;")
    return lines


def size_terms(d):
    fixed = 0
    terms = []
    for f in d.fields:
        k = f.kind
        s = k.fixed_size()
        if s is not None:
            fixed += s
        elif k.tag == "record":
            terms.append("SizeOf%s(v.%s)" % (k.record.name, f.name))
        elif k.tag == "vector" and k.elem.tag == "record":
            r = k.elem.record
            if r.fixed_size() is not None:
                terms.append("SizeOfVector(v.%s, kMinBytes%s)" % (f.name, r.name))
            else:
                terms.append("SizeOfVector(v.%s, SizeOf%s)" % (f.name, r.name))
        else:
            terms.append("SizeOf(v.%s)" % f.name)
    return fixed, terms


def emit_part_header(m, group, defs):
    """The structures, codec declarations and handlers of a module's definitions (all of
    them, or one group's)."""
    o = [HEADER_NOTE % ("protocol/%s.schema" % m.name)]
    if group is None:
        o.append("// The %s module: ids %d to %d, received ids dispatched by %s." % (
            m.name, m.first_id, m.first_id + len(m.defs) - 1, m.dispatcher))
    else:
        o.append("// The %s module's %s group (protocol/pk_%s.h includes every group)." % (m.name, group, m.name))
    o.append("#pragma once\n")
    o.append("#include <cstddef>")
    o.append("#include <cstdint>")
    o.append("#include <string>")
    o.append("#include <vector>\n")
    o.append('#include "protocol/Codec.h"')
    if group is not None:
        o += ['#include "protocol/%s"' % m.header(g) for g in m.groups if g in group_needs(m)[group]]
    o.append("")
    o.append("// Send() frames a request in the send buffer and hands it to the network; Write, Read")
    o.append("// and SizeOf exist for every definition; On<Name> is the handler of a received message.")
    o.append("namespace pk {\n")
    msgs = [d for d in defs if not d.is_record]
    if msgs:
        if group is None:
            o.append("// Ids of the %s module's messages; record numbers between them never travel." % m.name)
            o.append("enum %sMessageId : int {" % m.title)
        else:
            o.append("// Ids of the %s group's messages." % group)
            o.append("enum %s%sMessageId : int {" % (m.title, group[0].upper() + group[1:]))
        w = max(len(d.name) for d in msgs) + 4
        for d in msgs:
            o.append("    %s = %d," % (("MSG_" + d.name).ljust(w), d.id))
        o.append("};\n")
    for d in defs:
        note = direction_note(d)
        if d.comment:
            o.append("// %s%s. %s." % (d.comment[0].upper(), d.comment[1:].rstrip("."), note[0].upper() + note[1:]))
        else:
            o.append("// %s." % (note[0].upper() + note[1:]))
        o.append("struct %s {" % d.name)
        o.extend(member_lines(d))
        if d.sent:
            if d.fields:
                o.append("")
            o.append("    bool Send() const;  // true when the frame went out")
        o.append("};\n")
    o.append("// Writers, readers and encoded sizes, one of each per definition.")
    for d in defs:
        o.append("void Write%s(char*& out, const %s& v);" % (d.name, d.name))
        o.append("bool Read%s(Reader& in, %s& v);" % (d.name, d.name))
        o.append("std::size_t SizeOf%s(const %s& v);" % (d.name, d.name))
    recv = [d for d in defs if d.received]
    if recv:
        o.append("\n// Handlers, defined by the features that own the messages.")
        for d in recv:
            o.append("void On%s(%s* msg);" % (d.name, d.name))
        o.append("\n// The generated defaults that the handlers are until a feature defines them.")
        o.append('extern "C" {')
        for d in recv:
            o.append("void pk_DefaultOn%s(%s* msg);" % (d.name, d.name))
        o.append("}")
    o.append("\n}  // namespace pk\n")
    if group is None:
        o.extend(dispatcher_declaration(m))
    return "\n".join(o) + "\n"


def dispatcher_declaration(m):
    return ["// Decodes a received message of this module and calls its handler; false when the id",
            "// is not one of the module's received messages. msg points at the 11-bit id word, len",
            "// counts the id and the body.",
            "bool %s(char* msg, int len);" % m.dispatcher]


def emit_header(m):
    if not m.groups:
        return emit_part_header(m, None, m.defs)
    o = [HEADER_NOTE % ("protocol/%s.schema" % m.name)]
    o.append("// The %s module: ids %d to %d, received ids dispatched by %s. Its definitions stand in" % (
        m.name, m.first_id, m.first_id + len(m.defs) - 1, m.dispatcher))
    o.append("// one header per feature group; code that needs a group includes that group's header.")
    o.append("#pragma once\n")
    o += ['#include "protocol/%s"' % m.header(g) for g in m.groups]
    o.append("")
    o.extend(dispatcher_declaration(m))
    return "\n".join(o) + "\n"


CODEC_CHUNK = 100   # definitions per generated codec source
CHECK_CHUNK = 60    # definitions per generated check source
DUMP_CHUNK = 200    # definitions per generated printer source


def chunks(items, size):
    return [items[i:i + size] for i in range(0, len(items), size)] or [[]]


def packed(parts, size):
    """Chunks of at most size definitions that keep each part (a module, or one of its
    groups) together: a part larger than size is split, smaller ones share a chunk, so
    that a chunk includes the headers of few groups."""
    out = []
    for defs in parts:
        for piece in chunks(defs, size) if defs else []:
            if out and len(out[-1]) + len(piece) <= size:
                out[-1] = out[-1] + piece
            else:
                out.append(list(piece))
    return out or [[]]


def codec_chunks(m):
    return packed([defs for _, defs in m.parts()], CODEC_CHUNK)


def headers_of(defs):
    """The generated headers that declare the definitions, in module and group order."""
    out = []
    for d in defs:
        h = d.module.header_of(d)
        if h not in out:
            out.append(h)
    return ['#include "protocol/%s"' % h for h in out]


def foreign_records(defs):
    """The records that the definitions hold and that are not among them."""
    inside = set(d.name for d in defs)
    out = []
    for d in defs:
        for r in nested_records(d):
            if r.name not in inside and r not in out:
                out.append(r)
    return out


def vector_elements(defs):
    """The records that the definitions hold in vectors, and those their own vectors hold,
    each before any that holds it."""
    used = []

    def visit(record):
        if record in used:
            return
        for f in record.fields:
            if f.kind.tag == "vector" and f.kind.elem.tag == "record":
                visit(f.kind.elem.record)
        used.append(record)

    for d in defs:
        for f in d.fields:
            if f.kind.tag == "vector" and f.kind.elem.tag == "record":
                visit(f.kind.elem.record)
    return used


def emit_codec(m, defs, index):
    o = [HEADER_NOTE % ("protocol/%s.schema" % m.name)]
    first, last = (defs[0].id, defs[-1].id) if defs else (m.first_id, m.first_id)
    o.append("// Writers, readers and sizes of definitions %d to %d." % (first, last))
    o += headers_of(defs) if defs else ['#include "protocol/%s"' % m.header()]
    o.append("")
    o.append("namespace pk {\n")
    used = vector_elements(defs)
    if used:
        o.append("namespace {\n")
        o.append("// Bytes an element takes on the wire (the fewest, for records that hold strings or")
        o.append("// vectors): a count the message cannot hold is refused before anything is allocated.")
        for r in used:
            o.append("constexpr std::size_t kMinBytes%s = %d;" % (r.name, r.min_size()))
        o.append("")
        o.append("// The records' writers and readers again, as elements of vectors: inline, so that a")
        o.append("// vector's loop keeps its cursor in a register.")
        for r in used:
            o.append("inline void PutElement%s(char*& p, const %s& v)" % (r.name, r.name))
            o.append("{")
            o.extend(writer_body_lines(r) if r.fields else ["    (void)p;", "    (void)v;"])
            o.append("}\n")
            o.append("inline bool ReadElement%s(Reader& in, %s& v)" % (r.name, r.name))
            o.append("{")
            o.extend(reader_body(r) if r.fields else ["    (void)in;", "    (void)v;", "    return true;"])
            o.append("}\n")
        o.append("}  // namespace\n")
    for d in defs:
        o.append("// %s" % d.name)
        if d.fields:
            o.append("void Write%s(char*& out, const %s& v)" % (d.name, d.name))
            o.append("{")
            o.extend(writer_body(d))
            o.append("}\n")
            o.append("bool Read%s(Reader& in, %s& v)" % (d.name, d.name))
            o.append("{")
            o.extend(reader_body(d))
            o.append("}\n")
            fixed, terms = size_terms(d)
            if terms:
                o.append("std::size_t SizeOf%s(const %s& v)" % (d.name, d.name))
                o.append("{")
                o.extend(chained("return", "+", ([str(fixed)] if fixed else []) + terms))
                o.append("}\n")
            else:
                o.append("std::size_t SizeOf%s(const %s&)" % (d.name, d.name))
                o.append("{")
                o.append("    return %d;" % fixed)
                o.append("}\n")
        else:
            o.append("void Write%s(char*&, const %s&) {}\n" % (d.name, d.name))
            o.append("bool Read%s(Reader&, %s&)" % (d.name, d.name))
            o.append("{")
            o.append("    return true;")
            o.append("}\n")
            o.append("std::size_t SizeOf%s(const %s&)" % (d.name, d.name))
            o.append("{")
            o.append("    return 0;")
            o.append("}\n")
    o.append("}  // namespace pk")
    return "\n".join(o) + "\n"


def emit_senders(m):
    """The Send members: the client's side only, apart from the codec that both sides link."""
    o = [HEADER_NOTE % ("protocol/%s.schema" % m.name)]
    o.append("// Senders of the %s module's requests: each frames its message in the network's send" % m.name)
    o.append("// buffer and hands it to the network.")
    o.append('#include "protocol/pk_%s.h"\n' % m.name)
    o.append('#include "protocol/SendMessage.h"\n')
    o.append("namespace pk {\n")
    for d in m.defs:
        if d.sent:
            o.append("bool %s::Send() const" % d.name)
            o.append("{")
            line = '    return SendMessage(MSG_%s, "%s", *this, SizeOf%s, Write%s);' % (d.name, d.name, d.name, d.name)
            if len(line) > 110:
                line = '    return SendMessage(MSG_%s, "%s", *this,\n                       SizeOf%s, Write%s);' % (d.name, d.name, d.name, d.name)
            o.append(line)
            o.append("}\n")
    o.append("}  // namespace pk")
    return "\n".join(o) + "\n"


def emit_dispatcher(m):
    last = m.first_id + len(m.defs) - 1 if m.defs else m.first_id
    o = [HEADER_NOTE % ("protocol/%s.schema" % m.name)]
    o.append('#include "protocol/pk_%s.h"\n' % m.name)
    o.append('#include "protocol/MessageDispatch.h"')
    o.append('#include "protocol/ReceiverTable.h"\n')
    o.append("// The module's received ids are its rows of the receiver table (pk_receivers.cpp).")
    o.append("bool %s(char* msg, int len)" % m.dispatcher)
    o.append("{")
    o.append("    return pk::DispatchIds(msg, len, %d, %d);" % (m.first_id, last))
    o.append("}")
    return "\n".join(o) + "\n"


def emit_receivers(modules):
    o = [HEADER_NOTE % schema_names(modules)]
    o.append("// The one table from a received id to its name and receiver, which decodes the body")
    o.append("// and calls the handler. The root dispatcher and the module dispatchers look ids up here.")
    o.append('#include "protocol/ReceiverTable.h"')
    o.append('#include "protocol/pk_all.h"\n')
    o.append("namespace pk {\n")
    o.append("namespace {\n")
    o.append("constexpr ReceiverTable MakeReceivers()")
    o.append("{")
    o.append("    ReceiverTable t{};")
    for m in modules:
        recv = [d for d in m.defs if d.received]
        if not recv:
            continue
        o.append("    // %s" % m.name)
        for d in recv:
            n = d.name
            line = ('    t[MSG_%s] = {"%s", Receive<%s, Read%s, On%s, pk_DefaultOn%s>, OwnHandler<%s, On%s, '
                    'pk_DefaultOn%s>};' % (n, n, n, n, n, n, n, n, n))
            if len(line) > 110:
                line = ('    t[MSG_%s] = {"%s",\n            Receive<%s, Read%s, On%s, pk_DefaultOn%s>,\n'
                        '            OwnHandler<%s, On%s, pk_DefaultOn%s>};' % (n, n, n, n, n, n, n, n, n))
            o.append(line)
    o.append("    return t;")
    o.append("}\n")
    o.append("}  // namespace\n")
    o.append("constinit const ReceiverTable kReceivers = MakeReceivers();\n")
    o.append("}  // namespace pk")
    return "\n".join(o) + "\n"


def emit_handlers(m):
    o = [HEADER_NOTE % ("protocol/%s.schema" % m.name)]
    o.append("// Default handlers. Each On<Name> is a weak alias of its default, which stands in,")
    o.append("// logging the message once, until the feature that owns the message defines the")
    o.append("// handler; while it stands, the dispatcher sees it and does not decode the body.")
    o.append('#include "protocol/ReceiverTable.h"')
    o.append('#include "protocol/pk_%s.h"\n' % m.name)
    o.append("namespace pk {\n")
    for d in m.defs:
        if d.received:
            o.append("void pk_DefaultOn%s(%s*)" % (d.name, d.name))
            o.append("{")
            o.append('    LogUnhandled(MSG_%s, "%s");' % (d.name, d.name))
            o.append("}")
            o.append('[[gnu::weak, gnu::alias("pk_DefaultOn%s")]] void On%s(%s*);\n' % (d.name, d.name, d.name))
    o.append("}  // namespace pk")
    return "\n".join(o) + "\n"


def emit_handler_list(modules):
    o = ["# Handlers of the received messages: module, id, handler. Generated by protocol/gen.py."]
    for m in modules:
        for d in m.defs:
            if d.received:
                o.append("%s %d pk::On%s" % (m.name, d.id, d.name))
    return "\n".join(o) + "\n"


def code_outputs(modules):
    names = ["pk_all.h", "pk_receivers.cpp", "handlers.txt"]
    for m in modules:
        names += ["pk_%s.h" % m.name, "pk_%s.cpp" % m.name, "pk_%s_send.cpp" % m.name,
                  "pk_%s_handlers.cpp" % m.name]
        names += [m.header(g) for g in m.groups]
        names += ["pk_%s_%d.cpp" % (m.name, i) for i in range(len(codec_chunks(m)))]
    return names


def mode_code(modules, out):
    for m in modules:
        write_if_changed(os.path.join(out, "pk_%s.h" % m.name), emit_header(m))
        for g, defs in m.parts() if m.groups else []:
            write_if_changed(os.path.join(out, m.header(g)), emit_part_header(m, g, defs))
        write_if_changed(os.path.join(out, "pk_%s.cpp" % m.name), emit_dispatcher(m))
        write_if_changed(os.path.join(out, "pk_%s_send.cpp" % m.name), emit_senders(m))
        for i, defs in enumerate(codec_chunks(m)):
            write_if_changed(os.path.join(out, "pk_%s_%d.cpp" % (m.name, i)), emit_codec(m, defs, i))
        write_if_changed(os.path.join(out, "pk_%s_handlers.cpp" % m.name), emit_handlers(m))
    umbrella = [HEADER_NOTE % "the schema", "// Every module of the protocol.", "#pragma once\n"]
    umbrella += ['#include "protocol/pk_%s.h"' % m.name for m in modules]
    write_if_changed(os.path.join(out, "pk_all.h"), "\n".join(umbrella) + "\n")
    write_if_changed(os.path.join(out, "pk_receivers.cpp"), emit_receivers(modules))
    write_if_changed(os.path.join(out, "handlers.txt"), emit_handler_list(modules))


# ----------------------------------------------------------------------------------------
# Mode: checks (data for the round-trip, truncation, dispatch and send checks)


def definition_chunks(modules, size):
    """Chunks of every definition for the checks and the dump tool, each module's groups
    kept together."""
    return packed([defs for m in modules for _, defs in m.parts()], size)


def dispatchers_of(defs):
    out = []
    for d in defs:
        if d.module.dispatcher not in out:
            out.append(d.module.dispatcher)
    return ["bool %s(char* msg, int len);" % n for n in out]


def emit_checks_header(modules):
    o = [HEADER_NOTE % schema_names(modules)]
    o.append("// The chunks that add every definition to the table of the checks of")
    o.append("// tests/protocol/DefinitionChecks.h.")
    o.append("#pragma once\n")
    o.append('#include "tests/protocol/DefinitionChecks.h"\n')
    o.append("namespace protocheck {\n")
    for i in range(len(definition_chunks(modules, CHECK_CHUNK))):
        o.append("void AddDefinitions%d(std::vector<Definition>& table);" % i)
    o.append("\n}  // namespace protocheck")
    return "\n".join(o) + "\n"


def emit_checks_chunk(modules, defs, index):
    o = [HEADER_NOTE % schema_names(modules)]
    o.append('#include "AllDefinitions.h"')
    o += headers_of(defs)
    o.append("")
    o += dispatchers_of(defs)
    o.append("")
    o.append("namespace protocheck {\n")
    foreign = foreign_records(defs)
    if foreign:
        o.append("// Records of other chunks that these definitions hold.")
        for r in foreign:
            o.append("void Fill(pk::%s& v, Filler& f);" % r.name)
            o.append("bool Same(const pk::%s& a, const pk::%s& b, Diff& d);" % (r.name, r.name))
        o.append("")
    for d in defs:
        if d.fields:
            o.append("void Fill(pk::%s& v, Filler& f)" % d.name)
            o.append("{")
            for fl in d.fields:
                o.append("    f.fill(v.%s);" % fl.name)
            o.append("}\n")
            o.append("bool Same(const pk::%s& a, const pk::%s& b, Diff& d)" % (d.name, d.name))
            o.append("{")
            o.extend(chained("return", "&&", ['d.same("%s", a.%s, b.%s)' % (fl.name, fl.name, fl.name)
                                              for fl in d.fields]))
            o.append("}\n")
        else:
            o.append("void Fill(pk::%s&, Filler&) {}\n" % d.name)
            o.append("bool Same(const pk::%s&, const pk::%s&, Diff&)" % (d.name, d.name))
            o.append("{")
            o.append("    return true;")
            o.append("}\n")
    o.append("void AddDefinitions%d(std::vector<Definition>& table)" % index)
    o.append("{")
    for d in defs:
        m = d.module
        n = d.name
        codec = "pk::Write%s, pk::Read%s, pk::SizeOf%s" % (n, n, n)
        send = "&CheckSend<pk::%s, %s>" % (n, codec) if d.sent else "nullptr"
        recv = "&CheckDispatch<pk::%s, %s>" % (n, codec) if d.received else "nullptr"
        o.append('    table.push_back({"%s", "%s", %d, %s, %s, %s, %s,' % (
            m.name, n, d.id, "true" if d.is_record else "false",
            "true" if d.sent else "false", "true" if d.received else "false", m.dispatcher))
        o.append("                     &CheckRoundTrip<pk::%s, %s>," % (n, codec))
        o.append("                     %s," % send)
        o.append("                     %s," % recv)
        o.append("                     &EncodeFilled<pk::%s, pk::Write%s, pk::SizeOf%s>});" % (n, n, n))
    o.append("}\n")
    o.append("}  // namespace protocheck")
    return "\n".join(o) + "\n"


def emit_checks_table(modules):
    o = table_builder("Definition", "AllDefinitions", "AddDefinitions",
                      len(definition_chunks(modules, CHECK_CHUNK)))
    o += ["}  // namespace protocheck\n"]
    o += ["bool %s(char* msg, int len);" % m.dispatcher for m in modules]
    o += ["\nnamespace protocheck {\n"]
    o += ["const std::vector<Module>& AllModules()", "{", "    static const std::vector<Module> modules = {"]
    o += ['        {"%s", %d, %d, %s},' % (m.name, m.first_id, len(m.defs), m.dispatcher) for m in modules]
    o += ["    };", "    return modules;", "}\n"]
    return source_file(schema_names(modules), ["<algorithm>", "AllDefinitions.h"], "protocheck", o)


def checks_outputs(modules):
    return chunked_outputs("AllDefinitions", modules, CHECK_CHUNK)


def mode_checks(modules, out):
    write_chunked(out, "AllDefinitions", modules, CHECK_CHUNK, emit_checks_header, emit_checks_table,
                  emit_checks_chunk)


# ----------------------------------------------------------------------------------------
# Mode: dump (printers for tools/protodump)

def emit_dump_chunk(modules, defs, index):
    o = [HEADER_NOTE % schema_names(modules)]
    o.append('#include "DumpTables.h"')
    o += headers_of(defs)
    o.append("")
    o.append("namespace protodump {\n")
    foreign = foreign_records(defs)
    if foreign:
        o.append("// Records of other chunks that these definitions hold.")
        for r in foreign:
            o.append("void Dump(DumpPrinter& p, const pk::%s& v);" % r.name)
        o.append("")
    for d in defs:
        if d.fields:
            o.append("void Dump(DumpPrinter& p, const pk::%s& v)" % d.name)
            o.append("{")
            for fl in d.fields:
                if fl.secret:
                    o.append('    p.secret("%s", v.%s);' % (fl.name, fl.name))
                else:
                    o.append('    p.field("%s", v.%s);' % (fl.name, fl.name))
            o.append("}\n")
        else:
            o.append("void Dump(DumpPrinter&, const pk::%s&) {}\n" % d.name)
    o.append("void AddMessageKinds%d(std::vector<MessageKind>& table)" % index)
    o.append("{")
    for d in defs:
        if not d.is_record:
            o.append('    table.push_back({%d, "%s", &DecodeAndDump<pk::%s, pk::Read%s>});' % (d.id, d.name, d.name, d.name))
        else:
            o.append('    table.push_back({%d, "%s", nullptr});' % (d.id, d.name))
    o.append("}\n")
    o.append("}  // namespace protodump")
    return "\n".join(o) + "\n"


def emit_dump_header(modules):
    o = [HEADER_NOTE % schema_names(modules)]
    o.append("// The chunks that add the printer of every definition to the dump tool's table.")
    o.append("#pragma once\n")
    o.append('#include "tools/protodump/DumpPrinter.h"\n')
    o.append("namespace protodump {\n")
    for i in range(len(definition_chunks(modules, DUMP_CHUNK))):
        o.append("void AddMessageKinds%d(std::vector<MessageKind>& table);" % i)
    o.append("\n}  // namespace protodump")
    return "\n".join(o) + "\n"


def emit_dump_table(modules):
    o = ["// Every definition by id; records have no decoder (their numbers never travel)."]
    o += table_builder("MessageKind", "MessageKinds", "AddMessageKinds",
                       len(definition_chunks(modules, DUMP_CHUNK)))
    return source_file(schema_names(modules), ["<algorithm>", "DumpTables.h"], "protodump", o)


def dump_outputs(modules):
    return chunked_outputs("DumpTables", modules, DUMP_CHUNK)


def mode_dump(modules, out):
    write_chunked(out, "DumpTables", modules, DUMP_CHUNK, emit_dump_header, emit_dump_table, emit_dump_chunk)


# ----------------------------------------------------------------------------------------
# Mode: missing (handlers still served by the weak defaults in a linked library)

def mode_missing(modules, library, out):
    handlers = [(m.name, d.id, d.name) for m in modules for d in m.defs if d.received]
    try:
        nm = subprocess.run(["nm", "-C", "--defined-only", library], check=True,
                            capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        print("protocol: cannot list the handlers of %s (%s)" % (library, e))
        return
    weak = set()
    strong = set()
    pattern = re.compile(r"^\S*\s+([A-Za-z])\s+pk::On([A-Za-z0-9_]+)\(")
    for line in nm.splitlines():
        mt = pattern.match(line)
        if not mt:
            continue
        (weak if mt.group(1) in "Ww" else strong).add(mt.group(2))
    missing = [h for h in handlers if h[2] not in strong]
    lines = ["# Received messages whose handler is still the generated default (module, id, handler)."]
    lines += ["%s %d pk::On%s" % h for h in missing]
    write_if_changed(out, "\n".join(lines) + "\n")
    print("protocol: %d of %d received messages still have the default handler; list: %s"
          % (len(missing), len(handlers), out))


# ----------------------------------------------------------------------------------------

def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("mode", choices=["code", "checks", "dump", "missing", "validate", "outputs"])
    ap.add_argument("what", nargs="?", help="'outputs': the mode whose file names to list")
    ap.add_argument("--schema", required=True, help="folder of the .schema files")
    ap.add_argument("--out", help="output folder (file for 'missing')")
    ap.add_argument("--library", help="linked library to inspect ('missing')")
    args = ap.parse_args(argv)
    try:
        modules = load_schema(args.schema)
    except SchemaError as e:
        print("protocol schema error: %s" % e, file=sys.stderr)
        return 1
    if args.mode == "validate":
        return 0
    if args.mode == "outputs":
        lister = {"code": code_outputs, "checks": checks_outputs, "dump": dump_outputs}.get(args.what)
        if not lister:
            ap.error("outputs of code, checks or dump")
        print(";".join(lister(modules)), end="")
        return 0
    if not args.out:
        ap.error("--out is needed")
    if args.mode == "code":
        mode_code(modules, args.out)
    elif args.mode == "checks":
        mode_checks(modules, args.out)
    elif args.mode == "dump":
        mode_dump(modules, args.out)
    elif args.mode == "missing":
        if not args.library:
            ap.error("--library is needed")
        mode_missing(modules, args.library, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
