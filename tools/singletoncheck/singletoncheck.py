#!/usr/bin/env python3
"""Finds singleton accessors written by hand instead of through the helpers.

  singletoncheck.py [--root DIR] [FOLDER ...]

The one object of a class is reached through Singleton<T>
(src/common/util/Singleton.h) or eng::lazyInstance, eng::leakedInstance and
eng::DroppableInstance (engine/LazyInstance.h). A parameterless function that
returns a T* or T& and builds the T itself is a hand-written accessor:

  - it keeps a function-local static T (or a static T* made with new), or
  - it is named as an accessor (instance, Instance, getInstance, GetInstance,
    shareInstance, ShareInstance, shared...) and makes the T with new, into a
    static pointer it checks on each call.

Prints each as "file:line: ..." and exits 1 when there is any. FOLDERs are
relative to DIR (default: src engine platform host tools).
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".cpp")
FOLDERS = ("src", "engine", "platform", "host", "tools")
# The helpers themselves keep the function-local statics.
HELPERS = {os.path.join("src", "common", "util", "Singleton.h"), os.path.join("engine", "LazyInstance.h")}

ACCESSOR_NAME = re.compile(r"^(?:get|Get|share|Share)?[Ii]nstance$|^shared[A-Z]\w*$")
# A parameterless function definition returning a pointer or a reference.
DEFINITION = re.compile(
    r"(?P<type>\b[A-Za-z_][\w:]*(?:\s*<[^;{}()]*>)?)\s*(?P<ref>[*&])\s*(?:const\s+)?"
    r"(?P<name>(?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)\s*\(\s*(?:void\s*)?\)\s*(?:const\s*)?(?:noexcept\s*)?\{")
HELPER_USE = re.compile(r"\b(?:Singleton|LazyInstance|DroppableInstance|lazyInstance|leakedInstance)\s*<")
KEYWORDS = {"return", "else", "new", "delete", "case", "co_return", "throw"}


def strip_comments_and_strings(text):
    """The text with comments blanked and literals emptied, newlines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(quote * 2)
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def block(text, open_brace):
    """The text of the braced block that starts at open_brace."""
    depth = 0
    for j in range(open_brace, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return text[open_brace:j + 1]
    return text[open_brace:]


def helper_aliases(text):
    """Names the file gives to the helpers (using TheStore = DroppableInstance<...>)."""
    return set(re.findall(r"\busing\s+(\w+)\s*=\s*(?:eng::)?(?:LazyInstance|DroppableInstance)\s*<", text))


def hand_written(text):
    """(line, accessor, what it does) for every hand-written accessor of one file."""
    text = strip_comments_and_strings(text)
    aliases = helper_aliases(text)
    found = []
    for m in DEFINITION.finditer(text):
        type_name = re.sub(r"\s*<.*", "", m.group("type")).split("::")[-1]
        if type_name in KEYWORDS:
            continue
        name = m.group("name")
        scope, _, short = name.rpartition("::")
        accessor = ACCESSOR_NAME.match(short)
        if not accessor and scope.split("::")[-1] != type_name:
            continue  # neither an accessor by name nor a member that returns its own class
        body = block(text, m.end() - 1)
        if HELPER_USE.search(body) or any(re.search(r"\b%s::" % a, body) for a in aliases):
            continue
        t = r"(?:[A-Za-z_]\w*::)*%s\b" % re.escape(type_name)
        local_static = re.search(r"\bstatic\s+(?:const\s+)?%s\s*(?:\*\s*(?:const\s+)?)?\w+\s*[;={(]" % t, body)
        made = re.search(r"\bnew\s+%s" % t, body)
        if local_static:
            what = "keeps a function-local static " + type_name
        elif made and accessor:
            what = "makes its " + type_name + " with new"
        else:
            continue
        line = text.count("\n", 0, m.start("name")) + 1
        found.append((line, name, what))
    return found


def source_files(root, folders):
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and not d.startswith("build"))
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("folders", nargs="*", default=FOLDERS)
    args = parser.parse_args()
    root = os.path.normpath(args.root)
    problems = []
    for path in source_files(root, args.folders):
        if path in HELPERS:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for line, name, what in hand_written(f.read()):
                problems.append(f"{path}:{line}: {name}() {what}: reach it through Singleton<T> or engine/LazyInstance.h")
    for p in problems:
        print(p)
    if problems:
        print(f"singletoncheck: {len(problems)} hand-written singleton accessors", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
