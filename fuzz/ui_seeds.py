#!/usr/bin/env python3
"""Writes the seed inputs of the UI readers' fuzz targets into a folder:

    ui_seeds.py KIND OUTDIR      KIND: layout, pool, bui or nineslice

Layouts and pools come from the layout compiler and the test layouts, so
the seeds follow the format as the tools write it."""

import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def name_field(name):
    b = name.encode()
    n = (len(b) + 4) // 4 * 4
    return struct.pack("<i", n) + b + b"\0" * (n - len(b))


def bui(frames, square=64):
    out = name_field("atlas") + struct.pack("<iiii", 0, 0, square, len(frames))
    for name, x, y, w, h in frames:
        # source x, y, 4 reserved bytes, trim offsets, size, untrimmed size
        out += name_field(name) + struct.pack("<hhi6h", x, y, 0, 0, 0, w, h, w, h)
    return out


def main(kind, out):
    os.makedirs(out, exist_ok=True)
    seeds = {}
    if kind in ("layout", "pool"):
        with tempfile.TemporaryDirectory() as tmp:
            src = [os.path.join(ROOT, "tests", "UI", "fixtures", "windows.uis"),
                   os.path.join(ROOT, "tools", "uisamples", "MessageBoxUI.uis")]
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", "uilayout", "uic.py"), "-o", tmp] + src,
                           check=True)
            ui = os.path.join(tmp, "UI")
            for f in sorted(os.listdir(ui)):
                if (kind == "pool") == f.startswith("UI_utf8str") and not f.endswith(".txt"):
                    with open(os.path.join(ui, f), "rb") as fh:
                        seeds[f] = fh.read()
    elif kind == "bui":
        seeds["two_frames.bui"] = bui([("UI/Res/a.png", 0, 0, 4, 4), ("b.png", 4, 0, 4, 8)])
        seeds["paged.bui"] = bui([("p.png", 0, 60, 8, 8)], square=64)
    elif kind == "nineslice":
        seeds["plain.txt"] = b"10,12,30,40"
        seeds["spaced.txt"] = b"10, 12 ,30,40,7\n"
    else:
        sys.exit(f"ui_seeds: unknown kind {kind}")
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as fh:
            fh.write(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
