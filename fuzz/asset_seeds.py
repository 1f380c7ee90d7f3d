#!/usr/bin/env python3
# Writes the seed inputs of the sprite and map reader fuzz targets.
#   asset_seeds.py sprite|map OUTDIR
import os, struct, sys

def sprite():
    def module(kind, x, y, w, h):
        return struct.pack('<B', kind) + (b'' if kind == 253 else struct.pack('<hh', x, y)) + struct.pack('<hh', w, h)
    mods = [module(0, 2, 4, 20, 30), module(253, 0, 0, 6, 8), module(0, 40, 50, 10, 300)]
    fms = [(0, 5, 6, 0), (2, -3, 1, 1), (0, 10, 20, 0), (1, 7, 9, 0)]
    frames = [(2, 0), (2, 2)]
    afs = [(0, 3, 1, 2, 0), (1, 0, -4, 5, 1)]
    anims = [(2, 0), (1, 1)]
    out = struct.pack('<HI', 1, 0) + struct.pack('<H', len(mods)) + b''.join(mods)
    out += struct.pack('<H', len(fms)) + b''.join(struct.pack('<BhhB', *f) for f in fms)
    out += struct.pack('<H', len(frames)) + b''.join(struct.pack('<BBh', c, 0, s) for c, s in frames)
    out += struct.pack('<H', len(afs)) + b''.join(struct.pack('<BBhhB', *a) for a in afs)
    out += struct.pack('<H', len(anims)) + b''.join(struct.pack('<BBh', c, 0, s) for c, s in anims)
    empty = struct.pack('<HIHHHHH', 1, 0, 0, 0, 0, 0, 0)
    return {'two_frames': out, 'empty': empty}

def scene(width, height, cells, objects, stations):
    out = struct.pack('<i', 4) + b'seed' + struct.pack('<ii', width, height) + bytes(cells)
    out += struct.pack('<i', len(objects))
    for t, d, x, y, params in objects:
        out += struct.pack('<iiiii', t, d, x, y, len(params)) + b''.join(struct.pack('<i', p) for p in params)
    out += struct.pack('<i', len(stations))
    for i, x, y, reaches in stations:
        out += struct.pack('<iiii', i, x, y, len(reaches)) + b''.join(struct.pack('<i', r) for r in reaches)
    return out

def maps():
    cells = [1 if (x == 3 and y < 5) else 0 for x in range(8) for y in range(8)]
    full = scene(8, 8, cells, [(2, 7, 100, 40, []), (8, 1, 50, 60, [2, 10, 10, 0])],
                 [(1, 1, 1, [2]), (2, 6, 1, [1, 3]), (3, 6, 6, [2])])
    return {'scene': full, 'grid_only': scene(2, 2, [0, 1, 2, 3], [], [])[:24]}

kind, outdir = sys.argv[1], sys.argv[2]
os.makedirs(outdir, exist_ok=True)
for name, data in (sprite() if kind == 'sprite' else maps()).items():
    with open(os.path.join(outdir, 'seed_' + name), 'wb') as f:
        f.write(data)
