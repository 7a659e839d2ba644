#!/usr/bin/env python3
"""Exports one sprite of assets/sprites/*.txt (the game's pixel art as text) to a PNG, for the
Tiled editor's tile pictures in assets/levels/tiles/.

    python3 tools/sprite_png.py ground_winter_top assets/levels/tiles/ground_winter_top.png
"""
import glob
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def load_sprites():
    """name -> rows of (r, g, b, a) pixels, with the palette in force where each sprite is defined."""
    sprites = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "sprites", "*.txt"))):
        colors = {".": (0, 0, 0, 0)}
        rows, name = None, None
        for line in open(path).read().splitlines():
            if rows is not None:
                if line.strip() == "end":
                    sprites[name] = rows
                    rows = None
                else:
                    rows.append([colors.get(ch, (0, 0, 0, 0)) for ch in line])
                continue
            w = line.split()
            if not w or w[0].startswith("#"):
                continue
            if w[0] == "color" and len(w) >= 3:
                hexv = w[2]
                rgba = tuple(int(hexv[i:i + 2], 16) for i in range(0, len(hexv), 2))
                colors[w[1]] = rgba if len(rgba) == 4 else rgba + (255,)
            elif w[0] == "sprite":
                name, rows = w[1], []
            elif w[0] == "recolor" and w[1] in sprites:
                # Re-map by the source's colours: each pixel of colour A takes colour B.
                swap = {}
                for pair in w[3:]:
                    a, b = pair.split("=")
                    swap[colors.get(a)] = colors.get(b)
                sprites[w[2]] = [[swap.get(p, p) for p in r] for r in sprites[w[1]]]
    return sprites


def write(name, out):
    rows = load_sprites().get(name)
    if rows is None:
        raise SystemExit("no sprite %s in assets/sprites" % name)
    width = max(len(r) for r in rows)
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in r + [(0, 0, 0, 0)] * (width - len(r)))
                   for r in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    write(sys.argv[1], sys.argv[2])
