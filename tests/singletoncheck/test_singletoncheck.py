#!/usr/bin/env python3
"""The singleton check on a copy of a small tree (fixture/): the clean copy,
whose accessors go through the helpers, passes; each hand-written accessor
added to it fails with its file and line."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from fixture_tree import FixtureTreeCase  # noqa: E402

SCRIPT = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "singletoncheck", "singletoncheck.py"))
ADVICE = ": reach it through Singleton<T> or engine/LazyInstance.h"


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class SingletonCheck(FixtureTreeCase):
    FIXTURE = os.path.join(HERE, "fixture")

    def test_the_clean_copy_passes(self):
        self.assertEqual(run(self.copy()), (0, []))

    def test_each_hand_written_accessor_fails_with_its_place(self):
        cases = [
            # (file, code added, what the check prints)
            ("src/gameui/pet/Pet.cpp", "Pet* Pet::instance()\n{\n    static Pet pet;\n    return &pet;\n}\n",
             "src/gameui/pet/Pet.cpp:1: Pet::instance() keeps a function-local static Pet"),
            ("src/gameui/pet/Pet.cpp",
             "Pet* Pet::s_pet = nullptr;\n\nPet* Pet::shareInstance()\n{\n    if (!s_pet)\n"
             "        s_pet = new Pet();\n    return s_pet;\n}\n",
             "src/gameui/pet/Pet.cpp:3: Pet::shareInstance() makes its Pet with new"),
            ("src/game/map/MapCfg.cpp",
             "MapCfg* MapCfg::instance()\n{\n    static MapCfg* const cfg = new MapCfg();\n    return cfg;\n}\n",
             "src/game/map/MapCfg.cpp:1: MapCfg::instance() keeps a function-local static MapCfg"),
            ("engine/Mixer.h",
             "class Mixer {\npublic:\n    static Mixer& GetInstance()\n    {\n        static Mixer mixer;\n"
             "        return mixer;\n    }\n};\n",
             "engine/Mixer.h:3: GetInstance() keeps a function-local static Mixer"),
            ("src/gameui/bag/Bag.cpp", "Bag* Bag::built()\n{\n    static Bag bag;\n    return &bag;\n}\n",
             "src/gameui/bag/Bag.cpp:50: Bag::built() keeps a function-local static Bag"),
        ]
        for path, code, report in cases:
            with self.subTest(path=path, report=report):
                tree = self.copy()
                self.append(tree, path, code)
                self.assertEqual(run(tree), (1, [report + ADVICE]))


if __name__ == "__main__":
    unittest.main()
