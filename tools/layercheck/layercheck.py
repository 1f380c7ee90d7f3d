#!/usr/bin/env python3
"""Checks the tree against the layers and libraries of ARCHITECTURE.md.

  layercheck.py [--root DIR] [--table FILE]
      Every #include "..." of a C/C++ file under DIR must name a file of the
      includer's layer or of a lower one. Prints each violation as
      "file:line: ..." and exits 1 when there is any.
  layercheck.py --graph FILE.dot [--table FILE]
      The links between the libraries (a `cmake --graphviz` file) must be the
      ones the table lists, and form no cycle.
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
GENERATED = "generated:"


def read_layers(table_text):
    """The layer table: [(layer, [path, ...])], lowest layer first."""
    layers = []
    in_table = False
    for line in table_text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 2 and cells == ["layer", "paths"]:
            in_table = True
            continue
        if not in_table:
            continue
        if not line.startswith("|"):
            break
        if set(cells[0]) <= {"-"}:
            continue
        layers.append((cells[0], re.findall(r"`([^`]+)`", cells[1])))
    if not layers:
        raise SystemExit("layercheck: no layer table (| layer | paths |) found")
    return layers


def read_libraries(table_text):
    """The library listing: {library: {allowed link, ...}}."""
    section = table_text.split("## Libraries", 1)
    if len(section) < 2:
        raise SystemExit("layercheck: no '## Libraries' section found")
    block = re.search(r"```\n(.*?)```", section[1], re.S)
    if not block:
        raise SystemExit("layercheck: the Libraries section has no listing")
    libraries = {}
    for line in block.group(1).splitlines():
        m = re.match(r"^(\S+)\s+->(.*)$", line)
        if m:
            libraries[m.group(1)] = set(m.group(2).split())
    return libraries


class Layers:
    def __init__(self, layers):
        self.order = {name: i for i, (name, _) in enumerate(layers)}
        # The longest matching path decides.
        self.paths = sorted(((p, name) for name, ps in layers for p in ps), key=lambda e: -len(e[0]))

    def of(self, path):
        for prefix, name in self.paths:
            if path.startswith(prefix):
                return name
        return None


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel_dir, name))


def resolve(root, includer, name, present):
    """The tree path an include names: beside the includer, from the
    repository root or from src/; else a generated name."""
    for candidate in (os.path.join(os.path.dirname(includer), name), name, os.path.join("src", name)):
        candidate = os.path.normpath(candidate)
        if candidate in present:
            return candidate
    return GENERATED + name


def check_includes(root, layers):
    files = list(source_files(root))
    present = set(files)
    problems = []
    for path in files:
        layer = layers.of(path)
        if layer is None:
            problems.append(f"{path}:1: in no layer of the table")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, path, m.group(1), present)
                target_layer = layers.of(target)
                if target_layer is None:
                    continue  # a header of no layer (system, or not made yet)
                if layers.order[target_layer] > layers.order[layer]:
                    shown = target[len(GENERATED):] + " (generated)" if target.startswith(GENERATED) else target
                    problems.append(f"{path}:{number}: {layer} includes {shown} of {target_layer}")
    return problems


def check_graph(dot_text, libraries):
    names = dict(re.findall(r'"(node\d+)"\s*\[\s*label\s*=\s*"([^"]*)"', dot_text))
    edges = [(names.get(a, a), names.get(b, b)) for a, b in re.findall(r'"(node\d+)"\s*->\s*"(node\d+)"', dot_text)]
    problems = []
    for a, b in sorted(set(edges)):
        if a in libraries and b not in libraries[a]:
            problems.append(f"{a} links {b}, which the listing does not allow")
    for lib in sorted(libraries):
        if lib not in names.values():
            problems.append(f"{lib} is listed but not in the graph")
    # A cycle anywhere in the graph. A test program's edge to itself is its
    # own test discovery after the link, not a link.
    out = {}
    for a, b in edges:
        if a != b or a in libraries:
            out.setdefault(a, set()).add(b)
    state = {}

    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(out.get(node, ())):
            if state.get(nxt) == 1:
                problems.append("cycle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2

    for node in sorted(out):
        if node not in state:
            visit(node, [])
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--table", help="the table (default: ROOT/ARCHITECTURE.md)")
    parser.add_argument("--graph", help="check a `cmake --graphviz` file instead of the includes")
    args = parser.parse_args()
    root = os.path.normpath(args.root)
    with open(args.table or os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as f:
        table = f.read()
    if args.graph:
        with open(args.graph, encoding="utf-8") as f:
            problems = check_graph(f.read(), read_libraries(table))
        what = "library links"
    else:
        problems = check_includes(root, Layers(read_layers(table)))
        what = "includes"
    for p in problems:
        print(p)
    if problems:
        print(f"layercheck: {len(problems)} {what} against ARCHITECTURE.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
