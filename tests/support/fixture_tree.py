"""Fresh copies of a small source tree, for the tests of the tree checks: each
case copies the clean tree, adds its fault and runs the check on the copy."""
import os
import shutil
import tempfile
import unittest


class FixtureTreeCase(unittest.TestCase):
    FIXTURE = None  # the clean tree

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="fixture_tree_")
        self.copies = 0

    def tearDown(self):
        shutil.rmtree(self.root)

    def copy(self):
        self.copies += 1
        tree = os.path.join(self.root, str(self.copies))
        shutil.copytree(self.FIXTURE, tree)
        return tree

    @staticmethod
    def append(tree, path, text):
        """Adds text and a line end to the file (made when missing) at path in tree."""
        full = os.path.join(tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "a", encoding="utf-8") as f:
            f.write(text + "\n")
