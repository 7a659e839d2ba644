#!/usr/bin/env python3
"""Writes a level's Tiled map (assets/levels/LevelN.tmj) from its compact description
(tools/levels/LevelN.lvl).

The .tmj it writes is an ordinary Tiled map: open it in Tiled and edit it there when a hand edit is
simpler. Once a map has been edited by hand, keep its description in step or stop regenerating it
(the .tmj is what the game reads and what the tests check).

    python3 tools/levelgen.py 4 5 7        # writes Level4.tmj, Level5.tmj, Level7.tmj
    python3 tools/levelgen.py --all        # every tools/levels/*.lvl
    python3 tools/levelgen.py --check 4    # parses and reports, writes nothing

Description: one statement a line, `#` starts a comment; x and y are world units (one tile), x from
the map's left edge, y from its bottom. The ground's top is at y 2 unless a statement raises it.

    level N KIND                 KIND: spring, winter, desert, dungeon (its ground tiles)
    start X                      the hero's start marker (default 3.5)
    ground A-B A-B ...           ground runs: solid columns A .. B-1 with their top at y 2
    raise A-B TOP                those columns' ground top at TOP instead (a hill or a ledge)
    stairs X N [down]            N stone steps, the first at column X, each one higher (down: lower)
    wall X Y W H                 stone cells, lower-left at (X, Y), W wide, H high
    plat X Y W                   a row of solid platform tiles, lower-left cell at (X, Y)
    blocks X Y CODES             a row of blocks, the first in cell (X, Y), one character each:
                                   ? bonus (a coin)   M bonus mushroom  S bonus star  D bonus diamond
                                   L bonus balloon    b plain brick     c brick coin   m brick mushroom
                                   s brick star       d brick diamond   h hidden coin  H hidden mushroom
                                   - no block (a space in the row)
    coins X Y N [DX]             N coins from (X, Y), DX apart (default 1)
    arc X Y N                    N coins along a jump's arc from X at height Y
    enemy KIND X [Y]             a placeholder; Y defaults to 0.3 above the ground under X (the
                                 stand-alone walkers and cacti: where their kind stands, see STAND)
    enemies KIND X1 X2 ...       several of one kind on the ground
    object CLASS X Y [k=v ...]   a level object (platform, trampoline, hazard), placed at its centre
    pipe X [H]                   a plain pipe (2 or 3 high) standing on the ground, centred at X
    checkpoint X
    revive X [X ...]             revive markers on the ground at those x
    finish X                     the pole at X, the finish marker, the castle 7 beyond, the camera's
                                 bound 4.5 beyond the castle; the map's main part ends there
    secret pipe ENTER SPAWN      a pipe secret area (hidden, underground or underwater, as the level's
                                 kind says): the entrance pipe at ENTER, the spawn pipe at SPAWN, and
                                 a room one view wide beyond the bound with its exit pipe
    secret sky SPAWN             the sky area among the clouds beyond the bound; the balloon block is
                                 the `L` of a `blocks` row, the hero comes back at SPAWN
    room coins X Y N [DX]        coins in the secret room, X from the room's left wall (0..25; the
                                 hero drops in at 3.5 and leaves by the exit pipe at 21)
    room blocks X Y CODES        blocks in the room, X from the room's left wall
    room enemy KIND X [Y]        an enemy in the room
    room plat X Y W              platform tiles in the room
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiled import prop  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LEVELS = os.path.join(ROOT, "assets", "levels")
DESCR = os.path.join(HERE, "levels")
T = 16  # pixels per tile; one tile is one world unit
H = 15  # rows of every level
GROUND = 2
ROOM_W = 26  # a secret area is one view wide
ROOM_GAP = 10  # columns between the camera's bound and the room
ROOM_FALL = 3.5  # where the hero drops into a room, from its left wall
ROOM_EXIT = 21  # the room's exit pipe, from its left wall

KINDS = ("spring", "winter", "desert", "dungeon")
# Tile set: the kind's ground, then what every kind shares (stairs, the secret rooms, the clouds).
SHARED = ["block_stone", "underground_brick", "sky_cloud_top", "sky_cloud"]
BLOCK_CODES = {
    "?": ("bonus", None), "M": ("bonus", "bonus_mush"), "S": ("bonus", "bonus_star"),
    "D": ("bonus", "bonus_diamond"), "L": ("bonus", "bonus_balloon"), "b": ("brick", ""),
    "c": ("brick", "coin"), "m": ("brick", "mush"), "s": ("brick", "star"), "d": ("brick", "diamond"),
    "h": ("hidden", None), "H": ("hidden", "hidden_mush"),
}
PIPE_SECRET = {"hidden", "underground", "underwater"}
# Where a kind's point sits above the surface under it when the description gives no height: the
# general enemies 0.3 above it (their feet), the stand-alone walkers 0.1 (on their point), the mummy
# box on the floor, the rising cactus half a tile below it (it rises through the ground).
STAND = {"mummies": 0.1, "walking_cactus": 0.1, "mummy_box": 0.05, "cactus": -0.5}


class LevelError(Exception):
    pass



def fmt(v):
    """Pixel values as whole numbers where they are whole, so the file diffs well."""
    v = round(v, 3)
    return int(v) if v == int(v) else v


class Level:
    def __init__(self, path):
        self.path = path
        self.number = None
        self.kind = None
        self.start = 3.5
        self.ground = set()  # columns with ground
        self.top = {}  # column -> ground top where raised
        self.stone = set()  # (x, y) cells
        self.plat = set()
        self.room_cells = set()  # (x, y) secret room walls, floor, ceiling
        self.cloud_top, self.cloud = set(), set()
        self.objects = []  # (layer, dict)
        self.finish = None
        self.secret = None
        self.room_x = None
        self.width = None
        self.pending_room = []
        self.stairs = []  # (x, n, down) for the solver and the tables
        self.pipes = []  # plain pipes' centres
        self.line = 0

    # ---- parsing ----
    def fail(self, msg):
        raise LevelError("%s:%d: %s" % (os.path.relpath(self.path, ROOT), self.line, msg))

    def num(self, s):
        try:
            v = float(s)
        except ValueError:
            self.fail("not a number: %r" % s)
        if not math.isfinite(v):
            self.fail("not a finite number: %r" % s)
        return v

    def col(self, s):
        v = self.num(s)
        if v != int(v):
            self.fail("not a whole column: %r" % s)
        return int(v)

    def span(self, s):
        m = re.fullmatch(r"(\d+)-(\d+)", s)
        if not m or int(m.group(1)) >= int(m.group(2)):
            self.fail("not a range A-B with A < B: %r" % s)
        return int(m.group(1)), int(m.group(2))

    def parse(self):
        with open(self.path) as f:
            lines = f.read().splitlines()
        for self.line, raw in enumerate(lines, 1):
            words = raw.split("#", 1)[0].split()
            if not words:
                continue
            cmd, args = words[0], words[1:]
            handler = getattr(self, "cmd_" + cmd, None)
            if handler is None:
                self.fail("unknown statement %r" % cmd)
            try:
                handler(*args)
            except TypeError:
                self.fail("wrong number of values for %r" % cmd)
        self.line = len(lines)
        if self.number is None or self.kind is None:
            self.fail("no `level N KIND` line")
        if self.finish is None:
            self.fail("no `finish X` line")
        if self.pending_room and self.secret is None:
            self.line = self.pending_room[0][0]
            self.fail("room contents without a `secret` area")

    def cmd_level(self, n, kind):
        self.number = self.col(n)
        if kind not in KINDS:
            self.fail("unknown map kind %r" % kind)
        self.kind = kind

    def cmd_start(self, x):
        self.start = self.num(x)

    def cmd_ground(self, *spans):
        for s in spans:
            a, b = self.span(s)
            self.ground.update(range(a, b))

    def cmd_raise(self, s, top):
        a, b = self.span(s)
        for x in range(a, b):
            self.ground.add(x)
            self.top[x] = self.col(top)

    def ground_top(self, x):
        c = int(math.floor(x))
        if c not in self.ground:
            return None
        return self.top.get(c, GROUND)

    def surface(self, x):
        """The highest solid surface at column x (ground, stone), for enemies and markers."""
        c = int(math.floor(x))
        y = self.ground_top(x) or 0
        for (sx, sy) in self.stone | self.plat:
            if sx == c and sy + 1 > y:
                y = sy + 1
        return y

    def cmd_stairs(self, x, n, *rest):
        x, n = self.col(x), self.col(n)
        down = rest == ("down",)
        if rest and not down:
            self.fail("stairs take `down` or nothing after the count")
        self.stairs.append((x, n, down))
        for i in range(n):
            h = n - i if down else i + 1
            base = self.ground_top(x + i)
            if base is None:
                self.fail("a stair over a gap at %d" % (x + i))
            for y in range(base, base + h):
                self.stone.add((x + i, y))

    def cmd_wall(self, x, y, w, h):
        x, y, w, h = self.col(x), self.col(y), self.col(w), self.col(h)
        for i in range(w):
            for j in range(h):
                self.stone.add((x + i, y + j))

    def cmd_plat(self, x, y, w):
        x, y, w = self.col(x), self.col(y), self.col(w)
        self.plat.update((x + i, y) for i in range(w))

    def add(self, layer, cls, x, y, props=None, name="", tile=False, w=0, h=0):
        self.objects.append((layer, {"cls": cls, "x": x, "y": y, "props": props or {}, "name": name,
                                     "tile": tile, "w": w, "h": h}))

    def block_row(self, x, y, codes):
        x, y = self.col(x), self.col(y)
        for i, ch in enumerate(codes):
            if ch == "-":
                continue
            if ch not in BLOCK_CODES:
                self.fail("unknown block code %r" % ch)
            cls, content = BLOCK_CODES[ch]
            props = {}
            if cls == "brick":
                props["mapObjType"] = "0"
                if content:
                    props["mapObjHealth"] = content
                    props["template"] = "Prefabs/Level/brick_" + content
            elif content:
                props["template"] = "Prefabs/Level/" + content
            self.add("Blocks", cls, x + i + 0.5, y + 0.5, props, tile=True)
            if ch == "L":
                self.add("Sky", "Balloon", x + i + 0.5, y + 0.5, name="Balloon")

    def cmd_blocks(self, x, y, codes):
        self.block_row(x, y, codes)

    def coin(self, x, y, layer="Items"):
        self.add(layer, "coin", x, y, {"template": "Prefabs/Items/Coin"})

    def cmd_coins(self, x, y, n, dx="1"):
        x, y, n, dx = self.num(x), self.num(y), self.col(n), self.num(dx)
        for i in range(n):
            self.coin(x + i * dx, y)

    def cmd_arc(self, x, y, n):
        x, y, n = self.num(x), self.num(y), self.col(n)
        for i in range(n):
            t = (i + 0.5) / n
            self.coin(x + i * 0.8 + 0.4, y + 2.6 * 4 * t * (1 - t))

    def enemy(self, kind, x, y=None, layer="Enemies"):
        if not re.fullmatch(r"[A-Za-z0-9_]+", kind):
            self.fail("not a plain enemy name: %r" % kind)
        x = self.num(x)
        if y is None:
            y = self.surface(x) + STAND.get(kind, 0.3)
        else:
            y = self.num(y)
        if y >= 15 or y <= -9:
            self.fail("enemy %s at y %g is outside the rule-safe heights" % (kind, y))
        self.add(layer, kind, x, y, {"mapObjType": kind})

    def cmd_enemy(self, kind, x, y=None):
        self.enemy(kind, x, y)

    def cmd_enemies(self, kind, *xs):
        for x in xs:
            self.enemy(kind, x)

    def cmd_object(self, cls, x, y, *kv):
        props = {}
        for item in kv:
            if "=" not in item:
                self.fail("a setting is name=value: %r" % item)
            k, v = item.split("=", 1)
            props[k] = v
        self.add("Objects", cls, self.num(x), self.num(y), props, name=cls)

    def cmd_pipe(self, x, h="2"):
        x, h = self.num(x), self.col(h)
        if h not in (2, 3):
            self.fail("a plain pipe is 2 or 3 high")
        base = self.ground_top(x)
        if base is None:
            self.fail("a pipe over a gap at %g" % x)
        self.pipes.append((x, h))
        self.add("Objects", "Pipe" if h == 2 else "PipeTall", x, base + h / 2, name="Pipe" if h == 2 else "PipeTall")

    def cmd_checkpoint(self, x):
        x = self.num(x)
        if self.ground_top(x) is None:
            self.fail("the checkpoint over a gap at %g" % x)
        self.add("Markers", "CheckPoint", x, self.surface(x), name="CheckPoint")

    def cmd_revive(self, *xs):
        for x in xs:
            x = self.num(x)
            if self.ground_top(x) is None:
                self.fail("a revive marker over a gap at %g" % x)
            self.add("Markers", "revive", x, self.surface(x) + 0.5, name="revive")

    def cmd_finish(self, x):
        self.finish = self.num(x)

    def cmd_secret(self, kind, *args):
        if kind == "pipe":
            if len(args) != 2:
                self.fail("secret pipe ENTER SPAWN")
            self.secret = ("pipe", self.num(args[0]), self.num(args[1]))
        elif kind == "sky":
            if len(args) != 1:
                self.fail("secret sky SPAWN")
            self.secret = ("sky", self.num(args[0]))
        else:
            self.fail("a secret area is `pipe` or `sky`")

    def cmd_room(self, what, *args):
        line = self.line
        if what == "coins":
            self.pending_room.append((line, lambda: self.room_coins(*args)))
        elif what == "blocks":
            self.pending_room.append((line, lambda: self.block_row(self.room_x + self.col(args[0]), args[1], args[2])))
        elif what == "enemy":
            self.pending_room.append((line, lambda: self.enemy(args[0], self.room_x + self.num(args[1]),
                                                               args[2] if len(args) > 2 else None)))
        elif what == "plat":
            self.pending_room.append((line, lambda: self.cmd_plat(str(self.room_x + self.col(args[0])), args[1], args[2])))
        else:
            self.fail("room coins | blocks | enemy | plat")

    def room_coins(self, x, y, n, dx="1"):
        x, y, n, dx = self.num(x), self.num(y), self.col(n), self.num(dx)
        for i in range(n):
            self.coin(self.room_x + x + i * dx, y, "Secret")

    # ---- building ----
    def build(self):
        fx = self.finish
        if self.ground_top(fx) is None:
            self.fail("the pole stands over a gap")
        self.add("Markers", "start", self.start, self.surface(self.start) + 0.5, name="start")
        self.add("Markers", "LimitPosX", 0, 7.5, name="LimitPosX")
        bound = fx + 11.5
        self.add("Markers", "LimitPosXMax", bound, 7.5, name="LimitPosXMax")
        self.add("Markers", "FinishPole", fx, self.surface(fx), name="FinishPole")
        self.add("Markers", "finish", fx, self.surface(fx), {"tag": "finish"}, name="finish")
        self.add("Markers", "Castle", fx + 7, self.surface(fx + 7), name="Castle")
        main_w = int(math.ceil(bound))
        if self.secret is None:
            self.width = main_w
        else:
            self.room_x = main_w + ROOM_GAP
            self.width = self.room_x + ROOM_W
            if self.secret[0] == "pipe":
                self.build_pipe_room()
            else:
                self.build_sky()
        self.line = 0
        for fn in list(self.pending_room):
            self.line = fn[0]
            fn[1]()
        self.pending_room = []
        # The trap under the whole map.
        self.add("Markers", "trap", -2, -2.5, {"tag": "Trap", "collider": "trigger"}, name="pit",
                 w=self.width + 4, h=1)

    def build_pipe_room(self):
        _, enter, spawn = self.secret
        for x in (enter, spawn):
            if self.ground_top(x) is None or len({self.surface(x - 0.9), self.surface(x + 0.1)}) != 1:
                self.fail("a warp pipe at %g does not stand on level ground" % x)
        rx = self.room_x
        for i in range(ROOM_W):
            for y in (0, 1, 13, 14):
                self.room_cells.add((rx + i, y))
        for y in range(2, 13):
            self.room_cells.add((rx, y))
            self.room_cells.add((rx + ROOM_W - 1, y))
        self.add("Secret", "PipeEnter", enter, self.ground_top(enter) + 1, name="PipeEnter")
        self.add("Secret", "PipeSpawn", spawn, self.ground_top(spawn) + 1, name="PipeSpawn")
        self.add("Secret", "HiddenFall", rx + ROOM_FALL, 7.5, name="HiddenFall")
        self.add("Secret", "posCenterHiddenMap", rx + ROOM_W / 2, 7.5, {"tag": "posCenterHiddenMap"},
                 name="posCenterHiddenMap")
        self.add("Secret", "PipeExit", rx + ROOM_EXIT, 3, name="PipeExit")
        self.add("Secret", "revive", rx + ROOM_FALL - 1, 2.5, name="revive")

    def build_sky(self):
        _, spawn = self.secret
        if not any(o[1]["cls"] == "Balloon" for o in self.objects):
            self.fail("a sky level needs a balloon block (`L` in a blocks row)")
        if self.ground_top(spawn) is None:
            self.fail("the sky area's way back lands over a gap at %g" % spawn)
        rx = self.room_x
        for i in range(ROOM_W):
            self.cloud_top.add((rx + i, 1))
            self.cloud.add((rx + i, 0))
        for y in range(2, 15):
            self.cloud.add((rx, y))
            self.cloud.add((rx + ROOM_W - 1, y))
        self.add("Sky", "HiddenSpawn", spawn, self.ground_top(spawn) + 0.5, name="HiddenSpawn")
        self.add("Sky", "HiddenFall", rx + 9, 7.5, name="HiddenFall")
        self.add("Sky", "PipeSky", rx + 13.5, 3, name="PipeSky")

    # ---- writing ----
    def tileset(self):
        names = ["ground_%s_top" % self.kind, "ground_%s_fill" % self.kind] + SHARED
        return names, {"firstgid": 1, "name": self.kind, "tilewidth": T, "tileheight": T,
                       "tilecount": len(names), "columns": 0, "margin": 0, "spacing": 0,
                       "grid": {"orientation": "orthogonal", "width": 1, "height": 1},
                       "tiles": [{"id": i, "image": "tiles/%s.png" % n, "imagewidth": T, "imageheight": T,
                                  "properties": [prop("sprite", n)]} for i, n in enumerate(names)]}

    def tile_data(self, layer):
        gid = {n: i + 1 for i, n in enumerate(self.tileset()[0])}
        data = []
        for row in range(H):
            y = H - 1 - row
            for x in range(self.width):
                g = 0
                if layer == "Map":
                    if x in self.ground and (self.secret is None or x < self.room_x):
                        top = self.top.get(x, GROUND)
                        if y < top:
                            g = gid["ground_%s_top" % self.kind] if y == top - 1 else gid["ground_%s_fill" % self.kind]
                    if (x, y) in self.stone:
                        g = gid["block_stone"]
                    if (x, y) in self.room_cells:
                        g = gid["underground_brick"]
                    if (x, y) in self.cloud:
                        g = gid["sky_cloud"]
                    if (x, y) in self.cloud_top:
                        g = gid["sky_cloud_top"]
                elif layer == "Platform" and (x, y) in self.plat:
                    g = gid["sky_cloud_top"] if self.room_x is not None and x >= self.room_x and \
                        self.secret[0] == "sky" else gid["block_stone"]
                data.append(g)
        return data

    def to_json(self):
        names, ts = self.tileset()
        layers = [
            {"id": 1, "name": "Map", "type": "tilelayer", "x": 0, "y": 0, "width": self.width, "height": H,
             "opacity": 1, "visible": True, "data": self.tile_data("Map")},
            {"id": 2, "name": "Platform", "type": "tilelayer", "x": 0, "y": 0, "width": self.width, "height": H,
             "opacity": 1, "visible": True, "data": self.tile_data("Platform")},
        ]
        order = ["Blocks", "Items", "Enemies", "Objects", "Markers", "Secret", "Sky"]
        next_id = 1
        for i, name in enumerate(order):
            objs = []
            for layer, o in self.objects:
                if layer != name:
                    continue
                e = {"id": next_id, "name": o["name"], "type": o["cls"], "rotation": 0, "visible": True}
                next_id += 1
                if o["tile"]:
                    e.update(x=fmt((o["x"] - 0.5) * T), y=fmt((H - o["y"] - 0.5) * T), width=T, height=T)
                elif o["w"] or o["h"]:
                    e.update(x=fmt(o["x"] * T), y=fmt((H - o["y"]) * T), width=fmt(o["w"] * T),
                             height=fmt(o["h"] * T))
                else:
                    e.update(x=fmt(o["x"] * T), y=fmt((H - o["y"]) * T), width=0, height=0, point=True)
                if o["props"]:
                    e["properties"] = [prop(k, v) for k, v in o["props"].items()]
                objs.append(e)
            if objs:
                layers.append({"id": len(layers) + 1, "name": name, "type": "objectgroup", "draworder": "topdown",
                               "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": objs})
        return {"compressionlevel": -1, "height": H, "width": self.width, "infinite": False,
                "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.10.2",
                "version": "1.10", "type": "map", "tilewidth": T, "tileheight": T,
                "nextlayerid": len(layers) + 1, "nextobjectid": next_id,
                "properties": [prop("mapKind", self.kind)], "tilesets": [ts], "layers": layers}


def load(n_or_path):
    path = n_or_path if os.path.sep in str(n_or_path) else os.path.join(DESCR, "Level%s.lvl" % n_or_path)
    lv = Level(path)
    lv.parse()
    lv.build()
    return lv


def write_tiles(kinds):
    """The editor's pictures of the ground tiles (tiles/<sprite>.png), from the sprites' text art."""
    import sprite_png
    for k in kinds:
        for part in ("top", "fill"):
            name = "ground_%s_%s" % (k, part)
            out = os.path.join(LEVELS, "tiles", name + ".png")
            if not os.path.exists(out):
                sprite_png.write(name, out)


def dump(obj):
    """Tiled's layout: one line per object, tile data in rows of the map's width."""
    obj = json.loads(json.dumps(obj))
    rows = {}
    for i, layer in enumerate(obj.get("layers", [])):
        if layer.get("type") == "tilelayer":
            w = layer["width"]
            d = layer["data"]
            rows["@@DATA%d@@" % i] = "[\n" + ",\n".join(", ".join(str(g) for g in d[r:r + w])
                                                      for r in range(0, len(d), w)) + "]"
            layer["data"] = "@@DATA%d@@" % i
    text = json.dumps(obj, indent=1)
    for key, value in rows.items():
        text = text.replace('"%s"' % key, value)
    return text


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if not a.startswith("--")]
    if "--all" in argv:
        args = sorted((f[5:-4] for f in os.listdir(DESCR) if re.fullmatch(r"Level\d+\.lvl", f)), key=int)
    if not args:
        print(__doc__)
        return 2
    kinds = set()
    for a in args:
        try:
            lv = load(a)
        except LevelError as e:
            print(e, file=sys.stderr)
            return 1
        kinds.add(lv.kind)
        if check:
            print("Level%d: %s, %d wide, %d objects" % (lv.number, lv.kind, lv.width, len(lv.objects)))
            continue
        out = os.path.join(LEVELS, "Level%d.tmj" % lv.number)
        with open(out, "w") as f:
            f.write(dump(lv.to_json()) + "\n")
        print("wrote", os.path.relpath(out, ROOT))
    if not check:
        sys.path.insert(0, HERE)
        write_tiles(kinds)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))


def add_pipe_room(level, enter, spawn, ledge=None):
    """Gives a map without a secret area (one drawn by hand) the standard pipe room beyond its bound:
    the entrance pipe at `enter` and the spawn pipe at `spawn` on the ground, or the spawn pipe on a
    two-cell stone ledge with its top at `ledge`, the room with its exit pipe, a revive marker and
    coins. Edits assets/levels/LevelN.tmj in place, keeping everything it holds."""
    path = os.path.join(LEVELS, "Level%d.tmj" % level)
    m = json.load(open(path))
    w0 = m["width"]
    ts = m["tilesets"][0]
    names = {t["properties"][0]["value"]: ts["firstgid"] + t["id"] for t in ts["tiles"]}
    for n in ("underground_brick", "block_stone"):
        if n not in names:
            tid = max(t["id"] for t in ts["tiles"]) + 1
            ts["tiles"].append({"id": tid, "image": "tiles/%s.png" % n, "imagewidth": T, "imageheight": T,
                                "properties": [prop("sprite", n)]})
            ts["tilecount"] = len(ts["tiles"])
            names[n] = ts["firstgid"] + tid
    bound = next(o["x"] / T for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"]
                 if o["type"] == "LimitPosXMax")
    rx = int(math.ceil(bound)) + ROOM_GAP
    w = rx + ROOM_W
    for l in m["layers"]:
        if l["type"] == "tilelayer":
            rows = [l["data"][r * w0:(r + 1) * w0] + [0] * (w - w0) for r in range(H)]
            l["data"] = [g for r in rows for g in r]
            l["width"] = w

    def cell(layer, x, y, g):
        lay = next(l for l in m["layers"] if l["name"] == layer)
        lay["data"][(H - 1 - y) * w + x] = g

    for i in range(ROOM_W):
        for y in (0, 1, 13, 14):
            cell("Map", rx + i, y, names["underground_brick"])
    for y in range(2, 13):
        cell("Map", rx, y, names["underground_brick"])
        cell("Map", rx + ROOM_W - 1, y, names["underground_brick"])
    spawn_base = GROUND
    if ledge is not None:
        for dx in (-1, 0):
            cell("Map", int(spawn) + dx, ledge - 1, names["block_stone"])
        spawn_base = ledge
    m["width"] = w
    next_id = m["nextobjectid"]
    objs = []

    def point(cls, x, y, props=None, name=None):
        nonlocal next_id
        o = {"id": next_id, "name": cls if name is None else name, "type": cls, "rotation": 0, "visible": True,
             "x": fmt(x * T), "y": fmt((H - y) * T), "width": 0, "height": 0, "point": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        next_id += 1
        objs.append(o)

    point("PipeEnter", enter, GROUND + 1)
    point("PipeSpawn", spawn, spawn_base + 1)
    point("HiddenFall", rx + ROOM_FALL, 7.5)
    point("posCenterHiddenMap", rx + ROOM_W / 2, 7.5, {"tag": "posCenterHiddenMap"})
    point("PipeExit", rx + ROOM_EXIT, 3)
    point("revive", rx + ROOM_FALL - 1, 2.5)
    for i in range(8):
        point("coin", rx + 5.5 + i, 2.5, {"template": "Prefabs/Items/Coin"}, name="")
    for i in range(4):
        point("coin", rx + 14.5 + i, 3.5 + (1 if i in (1, 2) else 0), {"template": "Prefabs/Items/Coin"}, name="")
    m["layers"].append({"id": m["nextlayerid"], "name": "Secret", "type": "objectgroup", "draworder": "topdown",
                        "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": objs})
    m["nextlayerid"] += 1
    m["nextobjectid"] = next_id
    for l in m["layers"]:
        if l["type"] == "objectgroup":
            for o in l["objects"]:
                if o["type"] == "trap":
                    o["width"] = fmt((w + 8) * T)
    with open(path, "w") as f:
        f.write(dump(m) + "\n")
    print("added a pipe room to", os.path.relpath(path, ROOT))


def add_enemy(level, kind, x, y=GROUND + 0.3):
    """Adds an enemy placeholder to a map drawn by hand (assets/levels/LevelN.tmj, in place)."""
    path = os.path.join(LEVELS, "Level%d.tmj" % level)
    m = json.load(open(path))
    layer = next(l for l in m["layers"] if l["name"] == "Enemies")
    layer["objects"].append({"id": m["nextobjectid"], "name": "", "type": kind, "rotation": 0, "visible": True,
                             "x": fmt(x * T), "y": fmt((H - y) * T), "width": 0, "height": 0, "point": True,
                             "properties": [prop("mapObjType", kind)]})
    m["nextobjectid"] += 1
    with open(path, "w") as f:
        f.write(dump(m) + "\n")
