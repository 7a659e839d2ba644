#!/usr/bin/env python3
"""Draws the parallax backgrounds as text pixel art into assets/sprites/backgrounds.txt.

The output is ordinary sprite text (see engine/render/PixelArt.h) and can be edited by hand;
re-running this script overwrites such edits. The play screen shows each picture 1.3 times
larger, its copies 26 units apart: a picture repeats itself every 20 of its units (26 on screen),
so overlapping copies join without a seam, and one of its pixels is 1/16 of a unit on screen, like
every tile. The layout below is kept on a 104 x 48 grid, drawn F times finer.
"""
import math
import os
import random

F = 4                 # pixels per layout grid cell
GW = 104              # the layout grid's width: one period of the picture
W, H = GW * F, 48 * F  # the drawing: 416 x 192 pixels, one period wide
PPU = 20.8            # 1.3 / 20.8 = 1/16 of a unit on screen
OUT_W, TOP = 541, 58  # the picture: 26 x 12 units; the rows above the drawing repeat its top


def S(v):
    """A length or position of the layout grid in pixels of the drawing."""
    return int(round(v * F))


def blank(ch="."):
    return [[ch] * W for _ in range(H)]


def wave(x, parts, seed):
    """A periodic height profile: a sum of sines whose periods divide the width."""
    rnd = random.Random(seed)
    y = 0.0
    for k, amp in parts:
        y += amp * math.sin(2 * math.pi * k * x / GW + rnd.uniform(0, 2 * math.pi))
    return y


def sky(g, bands):
    for y in range(H):
        ch = bands[min(len(bands) - 1, y * len(bands) // H)]
        for x in range(W):
            g[y][x] = ch


def fill_below(g, top_of, body, edge=None):
    for x in range(W):
        t = int(round(top_of(x / F) * F))
        for y in range(max(0, t), H):
            g[y][x] = edge if (edge and y == t) else body


def cloud(g, cx, cy, r, body="W", shade="w"):
    cx, cy, r = S(cx), S(cy), S(r)
    for dx in range(-3 * r, 3 * r + 1):
        for dy in range(-r, r + 1):
            bumps = [(-r * 1.6, 0, r * 0.9), (0, -r * 0.4, r * 1.1), (r * 1.6, 0, r * 0.9)]
            inside = any((dx - bx) ** 2 + (dy - by) ** 2 <= br * br for bx, by, br in bumps)
            if inside and dy <= r * 0.5:
                x, y = (cx + dx) % W, cy + dy
                if 0 <= y < H:
                    g[y][x] = shade if dy > r * 0.2 else body


def circle(g, cx, cy, r, ch):
    cx, cy, r = S(cx), S(cy), max(S(r), 1)
    for dx in range(-r, r + 1):
        for dy in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r:
                x, y = (cx + dx) % W, cy + dy
                if 0 <= y < H:
                    g[y][x] = ch


def rect(g, x0, y0, w, h, ch):
    x0, y0, w, h = S(x0), S(y0), max(S(w), 1), max(S(h), 1)
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if 0 <= y < H:
                g[y][x % W] = ch


def bricks(g, body, line, bw=8, bh=4):
    bw, bh = S(bw), S(bh)
    for y in range(H):
        for x in range(W):
            row = y // bh
            off = (bw // 2) * (row % 2)
            g[y][x] = line if (y % bh == 0 or (x + off) % bw == 0) else body


def triangle_peaks(g, peaks, body, cap, shade):
    for cx, top, half in peaks:
        cx, top, half = S(cx), S(top), S(half)
        for y in range(top, H):
            span = (y - top) * half // (H - top) + 1
            for dx in range(-span, span + 1):
                x = (cx + dx) % W
                if y < top + (H - top) // 5:
                    g[y][x] = cap
                else:
                    g[y][x] = shade if dx > 0 else body


def tree(g, x, base, height, leaf, dark, trunk):
    rect(g, x, base, 1, 3, trunk)
    x, base, height = S(x), S(base), S(height)
    for y in range(base - height, base):
        t = y - (base - height)
        span = t // 2 + 1
        for dx in range(-span, span + 1):
            if 0 <= y < H:
                g[y][(x + dx) % W] = dark if dx > 0 else leaf


def cactus(g, x, base, h, c):
    rect(g, x, base - h, 2, h, c)
    rect(g, x - 3, base - h + 3, 3, 2, c)
    rect(g, x - 3, base - h, 1, 4, c)
    rect(g, x + 2, base - h + 5, 3, 2, c)
    rect(g, x + 4, base - h + 2, 1, 4, c)


def emit(out, name, palette, g, wrap_top=False):
    """The drawing, widened by its own first columns and heightened by TOP rows: copies of its top
    row for a sky, or its own bottom rows for a wall that repeats upwards."""
    top = g[H - TOP:] if wrap_top else [g[0]] * TOP
    rows = [row + row[:OUT_W - W] for row in top + g]
    for ch, rgb in palette.items():
        out.append(f"color {ch} {rgb}")
    out.append(f"sprite {name} ppu={PPU}")
    out.extend("".join(row) for row in rows)
    out.append("end")
    out.append("")


def main():
    out = ["# Parallax backgrounds, 26 x 12 world units each (shown 1.3 times larger). Made by tools/make_backgrounds.py.", ""]

    # Spring: blue sky, clouds, far blue hills; near green hills with bushes.
    pal = {"A": "8fd0ff", "B": "a8dcff", "C": "c4e8ff", "W": "ffffff", "w": "dceeff",
           "h": "7fb8a8", "H": "6aa596"}
    g = blank()
    sky(g, "AABBBCC")
    for cx, cy, r in [(10, 8, 3), (44, 5, 2), (70, 10, 3), (93, 6, 2)]:
        cloud(g, cx, cy, r)
    fill_below(g, lambda x: 30 + wave(x, [(1, 4), (3, 2)], 1), "h", "H")
    emit(out, "bg_spring_far", pal, g)
    pal = {"G": "58c24f", "g": "3a9a3a", "D": "2f7d33", "F": "f7e35a"}
    g = blank()
    fill_below(g, lambda x: 36 + wave(x, [(2, 4), (5, 1.5)], 2), "G", "D")
    for bx in [8, 30, 57, 82]:
        circle(g, bx, 37, 3, "g")
        circle(g, bx + 4, 38, 2, "g")
    for fx in range(3, GW, 11):
        rect(g, fx, 44, 0.5, 0.5, "F")
    emit(out, "bg_spring_near", pal, g)

    # Winter: pale sky, snowy peaks; near snowy pines on white ground.
    pal = {"A": "b8d4ec", "B": "cfe2f2", "C": "e4eff8", "M": "8a9bb8", "N": "6f7f9c", "S": "ffffff"}
    g = blank()
    sky(g, "AABBCC")
    triangle_peaks(g, [(12, 14, 18), (40, 20, 16), (66, 12, 20), (92, 18, 16)], "M", "S", "N")
    emit(out, "bg_winter_far", pal, g)
    pal = {"S": "ffffff", "s": "d6e4f2", "P": "2f6f5a", "p": "1f4f40", "T": "5a3a22"}
    g = blank()
    for i, tx in enumerate(range(5, GW, 17)):
        tree(g, tx, 38 - (i % 2) * 2, 16 + (i % 3) * 3, "P", "p", "T")
    fill_below(g, lambda x: 40 + wave(x, [(2, 2), (4, 1)], 3), "S", "s")
    emit(out, "bg_winter_near", pal, g)

    # Desert: warm sky with the sun, far dunes; near dunes with cacti.
    pal = {"A": "f8c070", "B": "fad08a", "C": "fde2a8", "U": "fff4c0", "d": "e0a060", "D": "c88848"}
    g = blank()
    sky(g, "AABBCC")
    circle(g, 78, 12, 6, "U")
    fill_below(g, lambda x: 32 + wave(x, [(1, 3), (2, 2)], 4), "d", "D")
    emit(out, "bg_desert_far", pal, g)
    pal = {"S": "e8b868", "s": "c8904a", "K": "3f8a44"}
    g = blank()
    for cx in [14, 50, 86]:
        cactus(g, cx, 40, 12, "K")
    fill_below(g, lambda x: 40 + wave(x, [(2, 3), (3, 1)], 5), "S", "s")
    emit(out, "bg_desert_near", pal, g)

    # Dungeon: a dark brick wall with torches; near pillars.
    pal = {"B": "3a3440", "L": "2a2530", "F": "ff9a2a", "Y": "f6d44a"}
    g = blank()
    bricks(g, "B", "L")
    for tx in range(13, GW, 26):
        rect(g, tx, 18, 2, 4, "L")
        circle(g, tx, 15, 1, "F")
        circle(g, tx, 15, 0.5, "Y")
    emit(out, "bg_dungeon_far", pal, g, wrap_top=True)
    pal = {"P": "55506a", "p": "403b52", "C": "6b6684"}
    g = blank()
    for px in range(4, GW, 26):
        rect(g, px, 0, 8, 48, "P")
        rect(g, px + 6, 0, 2, 48, "p")
        rect(g, px - 1, 6, 10, 2, "C")
        rect(g, px - 1, 48 - 6, 10, 2, "C")
    emit(out, "bg_dungeon_near", pal, g, wrap_top=True)

    # Boss arena: dark red sky over a lava field with volcano shapes.
    pal = {"A": "2a0f14", "B": "44151a", "C": "601c1c", "V": "2a1a1a", "v": "1a1010",
           "L": "f05a1a", "Y": "ffb030"}
    g = blank()
    sky(g, "AABBCC")
    triangle_peaks(g, [(20, 16, 22), (72, 20, 20)], "V", "V", "v")
    for x in range(W):
        for y in range(S(42), H):
            g[y][x] = "Y" if (x + y) % S(9) < 2 else "L"
    emit(out, "bg_boss", pal, g)

    # Underground secret area: dark blue brick.
    pal = {"B": "1a2340", "L": "10162a"}
    g = blank()
    bricks(g, "B", "L", 12, 6)
    emit(out, "bg_underground", pal, g, wrap_top=True)

    # Underwater: deep blue gradient, bubbles and weed.
    pal = {"A": "3a8ad8", "B": "2f74c0", "C": "2660a8", "D": "1f4f90", "O": "b8e4ff", "K": "2f9a5a",
           "k": "217045", "S": "d8c888"}
    g = blank()
    sky(g, "AABBCCDD")
    rnd = random.Random(7)
    for _ in range(16):
        circle(g, rnd.randrange(GW), rnd.randrange(4, 38), rnd.choice([0.25, 0.25, 1]), "O")
    for wx in range(6, GW, 13):
        for y in range(S(30), H):
            for d in range(F):
                g[y][(S(wx) + d + int(1.5 * F * math.sin(y / (2.0 * F)))) % W] = "K" if (y // F) % 3 else "k"
    fill_below(g, lambda x: 45 + wave(x, [(3, 1)], 8), "S")
    emit(out, "bg_underwater", pal, g)

    # Sky area: bright sky full of clouds.
    pal = {"A": "6ab8f0", "B": "84c8f8", "C": "a0d8ff", "W": "ffffff", "w": "dceeff"}
    g = blank()
    sky(g, "AABBCC")
    for cx, cy, r in [(8, 10, 3), (30, 22, 4), (52, 8, 3), (74, 30, 4), (96, 16, 3), (40, 40, 3), (86, 42, 3)]:
        cloud(g, cx, cy, r)
    emit(out, "bg_sky", pal, g)

    path = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites", "backgrounds.txt")
    with open(path, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
