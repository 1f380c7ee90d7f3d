#!/usr/bin/env python3
"""Checks the tree against the layers and libraries of ARCHITECTURE.md.

  layercheck.py [--root DIR] [--table FILE]
      Every #include of a tree header ("..." or <...>) in a C/C++ file under
      DIR must name a file of the includer's layer or of a lower one. Prints
      each violation as "file:line: ..." and exits 1 when there is any.
      In a git checkout the files are those git tracks (`git ls-files`), so
      a build folder of any name inside the tree is not read; elsewhere every
      file below DIR but in folders named build* or .*.
  layercheck.py --cap FOLDER PREFIX N [--cap ...] [--root DIR]
      The files under FOLDER may include at most N headers under PREFIX
      (a file counts for the longest FOLDER that holds it). Prints the count
      of each FOLDER over its cap and the includes, and exits 1 when any is.
  layercheck.py --graph FILE.dot [--table FILE]
      The links between the libraries (a `cmake --graphviz` file) must be the
      ones the table lists, and form no cycle.
  layercheck.py --symbols BUILD [--nm NM] [--table FILE]
      No listed library's archive (libqv_X.a under BUILD) may use a symbol
      (nm type U) that only libraries it does not link define: libraries
      above it, or beside it. Symbols no listed library defines (the system's)
      are not checked.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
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
    tracked = git_files(root)
    if tracked is not None:
        yield from sorted(p for p in tracked if p.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, p)))
        return
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel_dir, name))


def git_files(root):
    """The files git tracks below root, relative to it; None outside a git checkout."""
    if shutil.which("git") is None:
        return None
    done = subprocess.run(["git", "-C", root, "rev-parse", "--show-prefix"], capture_output=True, text=True)
    if done.returncode != 0 or done.stdout.strip():
        return None  # not a checkout, or root is a folder inside one
    done = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, text=True, check=True)
    return [os.path.normpath(p) for p in done.stdout.split("\0") if p]


def includes(root, files, present):
    """(includer, line number, tree path included, quoted) of every include."""
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    quoted = m.group(1) is not None
                    yield path, number, resolve(path, m.group(1) if quoted else m.group(2), quoted, present)


def resolve(includer, name, quoted, present):
    """The tree path an include names: beside the includer (a quoted one
    only), from the repository root or from src/; else a generated name. A
    system header (<vector>, <curl/curl.h>) gives a generated name that no
    layer lists."""
    beside = [os.path.join(os.path.dirname(includer), name)] if quoted else []
    for candidate in beside + [name, os.path.join("src", name)]:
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
        for _, number, target in includes(root, [path], present):
            target_layer = layers.of(target)
            if target_layer is None:
                continue  # a header of no layer (system, or not made yet)
            if layers.order[target_layer] > layers.order[layer]:
                shown = target[len(GENERATED):] + " (generated)" if target.startswith(GENERATED) else target
                problems.append(f"{path}:{number}: {layer} includes {shown} of {target_layer}")
    return problems


def check_caps(root, caps):
    """caps: [(folder, prefix, most)]. A file counts for the longest folder holding it."""
    files = list(source_files(root))
    present = set(files)
    folders = sorted(caps, key=lambda c: -len(c[0]))
    found = {folder: [] for folder, _, _ in caps}
    for path, number, target in includes(root, files, present):
        for folder, prefix, _ in folders:
            if path.startswith(folder):
                if target.startswith(prefix):
                    found[folder].append(f"{path}:{number}: includes {target}")
                break
    problems = []
    for folder, prefix, most in caps:
        if len(found[folder]) > most:
            problems.append(f"{folder}: {len(found[folder])} includes of {prefix}, at most {most}")
            problems.extend(found[folder])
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


def archives(build, libraries):
    """{library: archive path} of the listed libraries built under BUILD."""
    found = {}
    for dirpath, dirnames, filenames in os.walk(build):
        dirnames[:] = sorted(d for d in dirnames if d != "CMakeFiles" and not d.startswith("."))
        for name in filenames:
            lib = name[3:-2] if name.startswith("lib") and name.endswith(".a") else None
            if lib in libraries:
                if lib in found:
                    raise SystemExit(f"layercheck: two archives of {lib}: {found[lib]} and {os.path.join(dirpath, name)}")
                found[lib] = os.path.join(dirpath, name)
    return found


def archive_symbols(nm, archive):
    """(defined, used): the global symbols the archive's members define, and
    those they use that no member defines."""
    listing = subprocess.run([nm, "-P", "-g", archive], capture_output=True, text=True, check=True).stdout
    defined, used = set(), set()
    for line in listing.splitlines():
        fields = line.split()
        # "name type [value size]"; a member's header "lib.a[x.o]:" has one field.
        if len(fields) < 2 or len(fields[1]) != 1:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            used.add(name)
        elif kind not in "wv":  # weak references define nothing
            defined.add(name)
    return defined, used - defined


def demangled(names):
    cxxfilt = shutil.which("c++filt")
    if not cxxfilt or not names:
        return {n: n for n in names}
    out = subprocess.run([cxxfilt], input="\n".join(names), capture_output=True, text=True).stdout.splitlines()
    return dict(zip(names, out)) if len(out) == len(names) else {n: n for n in names}


def check_symbols(build, nm, libraries):
    built = archives(build, libraries)
    if len(built) < 2:
        raise SystemExit(f"layercheck: fewer than two listed libraries built under {build}: {sorted(built)}")
    symbols = {lib: archive_symbols(nm, path) for lib, path in built.items()}

    def linked(lib, seen):
        if lib not in seen:
            seen.add(lib)
            for dep in libraries.get(lib, ()):
                linked(dep, seen)
        return seen

    faults = []
    for lib in sorted(built):
        reach = linked(lib, set())
        for name in sorted(symbols[lib][1]):
            owners = sorted(other for other, (defined, _) in symbols.items() if name in defined)
            if owners and not reach.intersection(owners):
                faults.append((lib, name, owners))
    names = demangled(sorted({name for _, name, _ in faults}))
    return [f"{lib} uses {names[name]}, defined in {' '.join(owners)}, which it does not link"
            for lib, name, owners in faults]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--table", help="the table (default: ROOT/ARCHITECTURE.md)")
    parser.add_argument("--graph", help="check a `cmake --graphviz` file instead of the includes")
    parser.add_argument("--symbols", metavar="BUILD", help="check the symbols of the libraries built under BUILD")
    parser.add_argument("--nm", default="nm", help="the nm of the build's tool chain")
    parser.add_argument("--cap", nargs=3, action="append", metavar=("FOLDER", "PREFIX", "N"),
                        help="FOLDER's files include at most N headers under PREFIX")
    args = parser.parse_args()
    root = os.path.normpath(args.root)
    with open(args.table or os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as f:
        table = f.read()
    if args.graph:
        with open(args.graph, encoding="utf-8") as f:
            problems = check_graph(f.read(), read_libraries(table))
        what = "library links"
    elif args.cap:
        problems = check_caps(root, [(folder, prefix, int(most)) for folder, prefix, most in args.cap])
        what = "folders over their include caps"
    elif args.symbols:
        problems = check_symbols(args.symbols, args.nm, read_libraries(table))
        what = "symbols used from libraries not linked"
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
