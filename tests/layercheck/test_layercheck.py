#!/usr/bin/env python3
"""The layer check on a copy of a small tree (fixture/) against the real
table of ARCHITECTURE.md: the clean copy passes, each deliberate fault fails
with its file and line; the library check on small graphs; and the symbol
check on four tiny static libraries (symbols/) built here with the build's
compiler, archiver and nm (QV_CXX, QV_AR, QV_NM)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from fixture_tree import FixtureTreeCase  # noqa: E402
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(SOURCE, "tools", "layercheck", "layercheck.py")
TABLE = os.path.join(SOURCE, "ARCHITECTURE.md")


def run(*args):
    done = subprocess.run([sys.executable, SCRIPT, "--table", TABLE, *args], capture_output=True, text=True)
    return done.returncode, done.stdout


class IncludeCheck(FixtureTreeCase):
    FIXTURE = os.path.join(HERE, "fixture")

    def test_the_clean_copy_passes(self):
        self.assertEqual(run("--root", self.copy()), (0, ""))

    def test_each_fault_fails_with_its_place(self):
        cases = [
            # (file, line added, what the check prints)
            ("src/UI/UI.h", '#include "gameui/bag/SmallBag.h"',
             "src/UI/UI.h:3: toolkit includes src/gameui/bag/SmallBag.h of game"),
            ("src/UI/UI.h", "#include <gameui/bag/SmallBag.h>",
             "src/UI/UI.h:3: toolkit includes src/gameui/bag/SmallBag.h of game"),
            ("engine/Node.cpp", "#include <src/common/util/Log.h>",
             "engine/Node.cpp:2: engine includes src/common/util/Log.h of base"),
            ("src/common/util/Log.h", "#include <protocol/MessageDispatch.h>",
             "src/common/util/Log.h:3: base includes protocol/MessageDispatch.h (generated) of game"),
            ("engine/Node.cpp", '#include "common/util/Log.h"',
             "engine/Node.cpp:2: engine includes src/common/util/Log.h of base"),
            ("engine/Node.h", '#include "protocol/pk_player.h"',
             "engine/Node.h:2: engine includes protocol/pk_player.h (generated) of base"),
            ("src/common/util/Log.h", '#include "protocol/MessageDispatch.h"',
             "src/common/util/Log.h:3: base includes protocol/MessageDispatch.h (generated) of game"),
            ("misc/Loose.cpp", '#include "engine/Node.h"', "misc/Loose.cpp:1: in no layer of the table"),
        ]
        for path, line, report in cases:
            with self.subTest(path=path):
                tree = self.copy()
                self.append(tree, path, line)
                code, out = run("--root", tree)
                self.assertEqual(code, 1)
                self.assertEqual(out.splitlines(), [report])

    def git(self, tree, *args):
        subprocess.run(["git", "-C", tree, *args], check=True, capture_output=True)

    def test_in_a_checkout_only_the_tracked_files_count(self):
        tree = self.copy()
        self.git(tree, "init", "-q")
        # A build folder of any name, configured inside the tree: not read.
        self.append(tree, "out/gen/Loose.cpp", '#include "engine/Node.h"')
        self.append(tree, "out/src/UI/Made.h", '#include "gameui/bag/SmallBag.h"')
        self.git(tree, "add", "src", "engine", "platform", "tests")
        self.assertEqual(run("--root", tree), (0, ""))
        # A tracked file's fault still fails, and one that is tracked but gone is passed over.
        self.append(tree, "src/UI/UI.h", '#include "gameui/bag/SmallBag.h"')
        self.append(tree, "misc/Loose.cpp", "")
        self.git(tree, "add", "misc")
        os.remove(os.path.join(tree, "engine", "Node.cpp"))
        self.assertEqual(run("--root", tree), (1, "misc/Loose.cpp:1: in no layer of the table\n"
                                                  "src/UI/UI.h:3: toolkit includes src/gameui/bag/SmallBag.h of game\n"))


class CapCheck(FixtureTreeCase):
    FIXTURE = os.path.join(HERE, "fixture")

    def test_a_folder_over_its_cap_fails_with_its_includes(self):
        tree = self.copy()
        caps = ["--cap", "tests/", "src/gameui/", "1", "--cap", "src/", "src/gameui/", "0"]
        self.assertEqual(run("--root", tree, *caps), (0, ""))
        self.append(tree, "tests/BagTest.cpp", "#include <gameui/bag/SmallBag.h>")
        self.assertEqual(run("--root", tree, *caps),
                         (1, "tests/: 2 includes of src/gameui/, at most 1\n"
                             "tests/BagTest.cpp:2: includes src/gameui/bag/SmallBag.h\n"
                             "tests/BagTest.cpp:3: includes src/gameui/bag/SmallBag.h\n"))

    def test_a_file_counts_for_the_longest_folder_holding_it(self):
        tree = self.copy()
        self.append(tree, "src/gameui/bag/SmallBag.h", '#include "gameui/bag/Other.h"')
        self.append(tree, "src/gameui/bag/Other.h", "#pragma once")
        caps = ["--cap", "src/", "src/gameui/", "0", "--cap", "src/gameui/", "src/gameui/", "1"]
        self.assertEqual(run("--root", tree, *caps), (0, ""))
        code, out = run("--root", tree, "--cap", "src/", "src/gameui/", "0")
        self.assertEqual((code, out.splitlines()[0]), (1, "src/: 1 includes of src/gameui/, at most 0"))


GRAPH = """digraph "quorvel" {
    "node0" [ label = "qv_engine", shape = octagon ];
    "node1" [ label = "qv_deps", shape = pentagon ];
    "node2" [ label = "qv_base", shape = octagon ];
    "node3" [ label = "test_x", shape = egg ];
    "node0" -> "node1"  // qv_engine -> qv_deps
    "node2" -> "node0"  // qv_base -> qv_engine
    "node3" -> "node2"  // test_x -> qv_base
    "node3" -> "node3"  // test_x -> test_x
%s}
"""

TABLE_TEXT = """## Libraries

```
qv_engine -> qv_deps
qv_base   -> qv_engine
```
"""


class GraphCheck(unittest.TestCase):
    def check(self, extra):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "qv.dot"), "w", encoding="utf-8") as f:
                f.write(GRAPH % extra)
            with open(os.path.join(d, "table.md"), "w", encoding="utf-8") as f:
                f.write(TABLE_TEXT)
            done = subprocess.run([sys.executable, SCRIPT, "--table", os.path.join(d, "table.md"), "--graph",
                                   os.path.join(d, "qv.dot")], capture_output=True, text=True)
            return done.returncode, done.stdout.splitlines()

    def test_the_listed_links_pass(self):
        self.assertEqual(self.check(""), (0, []))

    def test_an_unlisted_link_and_a_cycle_fail(self):
        cases = [
            ('    "node0" -> "node2"  // qv_engine -> qv_base\n',
             ["qv_engine links qv_base, which the listing does not allow",
              "cycle: qv_base -> qv_engine -> qv_base"]),
            ('    "node2" -> "node3"  // qv_base -> test_x\n',
             ["qv_base links test_x, which the listing does not allow", "cycle: qv_base -> test_x -> qv_base"]),
        ]
        for extra, report in cases:
            with self.subTest(extra=extra):
                self.assertEqual(self.check(extra), (1, report))


SYMBOL_TABLE = """## Libraries

```
qv_base    ->
qv_toolkit -> qv_base
qv_codec   ->
qv_game    -> qv_toolkit qv_codec
```
"""


class SymbolCheck(unittest.TestCase):
    """Each case builds the four libraries, some with a call that reaches a
    library they do not link, into folders of their own as the build does."""

    @classmethod
    def setUpClass(cls):
        cls.tools = {name: os.environ.get("QV_" + name.upper(), default)
                     for name, default in (("cxx", "c++"), ("ar", "ar"), ("nm", "nm"))}
        cls.root = tempfile.mkdtemp(prefix="symbolcheck_")
        with open(os.path.join(cls.root, "table.md"), "w", encoding="utf-8") as f:
            f.write(SYMBOL_TABLE)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def build(self, name, defines):
        build = os.path.join(self.root, name)
        for lib in ("base", "toolkit", "codec", "game"):
            folder = os.path.join(build, lib)
            os.makedirs(folder)
            obj = os.path.join(folder, lib + ".o")
            flags = ["-D" + d for d in defines.get(lib, ())]
            subprocess.run([self.tools["cxx"], "-c", "-O0", *flags, "-o", obj,
                            os.path.join(HERE, "symbols", lib + ".cpp")], check=True)
            subprocess.run([self.tools["ar"], "rcs", os.path.join(folder, "libqv_%s.a" % lib), obj], check=True)
        return build

    def check(self, build):
        done = subprocess.run([sys.executable, SCRIPT, "--table", os.path.join(self.root, "table.md"), "--symbols",
                               build, "--nm", self.tools["nm"]], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()

    def test_uses_of_linked_libraries_pass(self):
        # The game reaches base through the toolkit; printf is the system's.
        self.assertEqual(self.check(self.build("clean", {})), (0, []))

    def test_a_use_of_a_library_not_linked_fails(self):
        cases = [
            ("up", {"toolkit": ["CALL_UP"]},
             ["qv_toolkit uses game::level(), defined in qv_game, which it does not link"]),
            ("beside", {"codec": ["CALL_BESIDE"]},
             ["qv_codec uses base::twice(int), defined in qv_base, which it does not link"]),
        ]
        for name, defines, report in cases:
            with self.subTest(name=name):
                self.assertEqual(self.check(self.build(name, defines)), (1, report))


if __name__ == "__main__":
    unittest.main()
