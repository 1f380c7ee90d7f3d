#!/usr/bin/env python3
"""The generator's feature groups on a small schema: one header a group and the
module's header including them all, a group's header including the groups whose
records it holds, the errors of a definition before the first group line and of
two groups holding each other's records, and a second run that rewrites only the
files whose text changes."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GEN = os.path.normpath(os.path.join(HERE, "..", "..", "protocol", "gen.py"))

SCHEMA = """module shop 101 DoMessage_shop

group goods
record Ware 101
    i32 price

message ShowWares 102 in
    vector<Ware> wares

group till
message Pay 103 out
    i32 amount

message Receipt 104 in
    Ware ware
    i32 change

group goods
message WareGone 105 in
    i32 price
"""


def run(schema_dir, out, mode="code"):
    return subprocess.run([sys.executable, GEN, mode, "--schema", schema_dir, "--out", out],
                          capture_output=True, text=True)


class Groups(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.schema = os.path.join(self.dir.name, "schema")
        self.out = os.path.join(self.dir.name, "out")
        os.makedirs(self.schema)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, text):
        with open(os.path.join(self.schema, "shop.schema"), "w", encoding="utf-8") as f:
            f.write(text)

    def read(self, name):
        with open(os.path.join(self.out, name), encoding="utf-8") as f:
            return f.read()

    def test_each_group_has_its_header_and_the_module_header_includes_them(self):
        self.write(SCHEMA)
        done = run(self.schema, self.out)
        self.assertEqual(done.returncode, 0, done.stderr)
        module = self.read("pk_shop.h")
        self.assertIn('#include "protocol/pk_shop_goods.h"', module)
        self.assertIn('#include "protocol/pk_shop_till.h"', module)
        self.assertIn("bool DoMessage_shop(char* msg, int len);", module)
        goods, till = self.read("pk_shop_goods.h"), self.read("pk_shop_till.h")
        for name in ("struct Ware {", "struct ShowWares {", "struct WareGone {", "void OnWareGone(WareGone* msg);"):
            self.assertIn(name, goods)
            self.assertNotIn(name, till)
        self.assertIn("struct Receipt {", till)
        self.assertIn('#include "protocol/pk_shop_goods.h"', till, "the receipt holds a ware")
        self.assertNotIn('#include "protocol/pk_shop_till.h"', goods)
        self.assertNotIn("DoMessage_shop", goods + till)

    def test_a_definition_before_the_first_group_line_fails(self):
        self.write(SCHEMA.replace("module shop 101 DoMessage_shop\n\ngroup goods\n",
                                  "module shop 101 DoMessage_shop\n\n", 1))
        done = run(self.schema, self.out)
        self.assertEqual(done.returncode, 1)
        self.assertIn("Ware comes before the first group line", done.stderr)

    def test_groups_that_hold_each_others_records_fail(self):
        self.write(SCHEMA + "\ngroup till\nrecord Coin 106\n    i8 kind\n\ngroup goods\n"
                   "message Change 107 in\n    Coin coin\n")
        done = run(self.schema, self.out)
        self.assertEqual(done.returncode, 1)
        self.assertIn("groups goods -> till -> goods hold each other's records", done.stderr)

    def test_an_edit_of_one_group_rewrites_only_the_files_that_change(self):
        self.write(SCHEMA)
        self.assertEqual(run(self.schema, self.out).returncode, 0)
        names = sorted(os.listdir(self.out))
        # Times far in the past: a file written again gets the clock's time.
        for n in names:
            os.utime(os.path.join(self.out, n), (1000000000, 1000000000))
        self.write(SCHEMA.replace("message Pay 103 out\n    i32 amount\n", "message Pay 103 out\n    i32 amount\n    i8 tip\n"))
        self.assertEqual(run(self.schema, self.out).returncode, 0)
        written = [n for n in names if os.path.getmtime(os.path.join(self.out, n)) != 1000000000]
        self.assertIn("pk_shop_till.h", written)
        self.assertNotIn("pk_shop_goods.h", written)
        self.assertNotIn("pk_shop.h", written)
        self.assertNotIn("pk_shop_handlers.cpp", written, "the handlers of received messages stay as they were")


if __name__ == "__main__":
    unittest.main()
