#!/usr/bin/env python3
"""Writes the boss levels (assets/levels/Level10, 20, 30, 40, 50, 60, 70.tmj), the fire boss's arena
(tests/enemies/arenas/FireBossArena.tmj) and the arenas of the older boss's kinds that no level has
(tests/enemies/arenas/OlderBoss*Arena.tmj).

Each is 15 tiles high with the ground's top at y = 2 (one tile is one world unit): a short stretch
with the level's coins and diamonds, then the arena. The arena's trigger (tag "EnemiesObstacles")
stands at its left edge; touching it slides the camera onto the arena and closes the camera's right
blocker. A one-tile step just inside the trigger and a stone wall at its right end are what a
walking boss turns at. The view is 26.7 units wide, so
the camera shows the arena with the stone beyond its wall. Run it after changing a level; the .tmj files are committed."""
import json
import os

from tiled import map_object, prop

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
T = 16
H = 15
FLOOR = 2
VIEW = 2 * 7.5 * 16 / 9  # the play camera's view width in units (orthographic size 7.5)

TILES = ["ground_dungeon_top", "ground_dungeon_fill", "block_stone"]




class Level:
    def __init__(self, path, width, start_x, arena_x, arena_width=15):
        self.path, self.width, self.start_x, self.arena_x = path, width, start_x, arena_x
        self.gaps, self.stones, self.objects = set(), set(), []
        self.next_id = 1
        self.revive(start_x)
        # The arena: its trigger, the step it starts with and the wall at its right end.
        self.obj("arena", arena_x + 0.5, H / 2, {"tag": "EnemiesObstacles", "collider": "trigger"}, w=1, h=H,
                 name="arena", layer="Markers")
        self.stone(arena_x + 1, FLOOR)
        # Walled in short of the view's right edge, so a boss anywhere in it is within 15 units of
        # the hero anywhere in it (bosses act only that close).
        wall = arena_x + 2 + arena_width
        for x in range(wall, min(width, int(arena_x + VIEW) + 1)):
            for y in range(FLOOR, H):
                self.stone(x, y)
        self.wall_x = wall

    def obj(self, cls, x, y, props=None, name="", w=0, h=0, layer="Items"):
        o = map_object(self.next_id, cls, x, y, T, H, props, name, w, h, layer)
        self.next_id += 1
        self.objects.append(o)
        return self

    def coins(self, x0, x1, y=FLOOR + 0.5, step=1.0):
        x = x0
        while x <= x1 + 1e-6:
            self.obj("coin", x, y, {"template": "Prefabs/Items/Coin"})
            x += step
        return self

    def diamond(self, x, y):
        """A bonus block with a diamond in it, its cell's lower left corner at (x, y)."""
        return self.bonus("bonus_diamond", x, y)

    def bonus(self, template, x, y):
        """A bonus block with `template`'s contents, its cell's lower left corner at (x, y)."""
        return self.obj("bonus", x + 0.5, y + 0.5, {"template": "Prefabs/Level/" + template}, w=1, h=1,
                        layer="Blocks")

    def mush(self, x, y):
        """A bonus block with a mushroom in it (a fire flower for a big hero), its cell's lower left corner at (x, y)."""
        return self.obj("bonus", x + 0.5, y + 0.5, {"template": "Prefabs/Level/bonus_mush"}, w=1, h=1,
                        layer="Blocks")

    def enemy(self, kind, x, y=FLOOR + 0.3, props=None):
        p = {"mapObjType": kind}
        p.update(props or {})
        return self.obj(kind, x, y, p, layer="Enemies")

    def revive(self, x):
        return self.obj("revive", x, FLOOR + 0.5, layer="Markers")

    def stone(self, x, y):
        self.stones.add((x, y))
        return self

    def gap(self, x0, x1):
        self.gaps.update(range(x0, x1))
        return self

    def write(self):
        gids = []
        for row in range(H):
            y = H - 1 - row
            for x in range(self.width):
                g = 0
                if x not in self.gaps and y < FLOOR:
                    g = 1 if y == FLOOR - 1 else 2
                if (x, y) in self.stones:
                    g = 3
                gids.append(g)
        markers = [
            {"name": "start", "type": "start", "point": True, "x": self.start_x * T, "y": (H - FLOOR - 0.5) * T},
            {"name": "LimitPosX", "type": "LimitPosX", "point": True, "x": 0, "y": 120},
            {"name": "LimitPosXMax", "type": "LimitPosXMax", "point": True, "x": self.width * T, "y": 120},
            {"name": "pit", "type": "trap", "x": -2 * T, "y": (H + 2) * T, "width": (self.width + 4) * T, "height": T,
             "properties": [prop("tag", "Trap"), prop("collider", "trigger")]},
        ]
        for m in markers:
            m.update({"id": self.next_id, "rotation": 0, "visible": True})
            m.setdefault("width", 0)
            m.setdefault("height", 0)
            m["layer"] = "Markers"
            self.next_id += 1
            self.objects.append(m)

        def layer(name, lid):
            objs = []
            for o in self.objects:
                if o["layer"] == name:
                    o = dict(o)
                    del o["layer"]
                    objs.append(o)
            return {"id": lid, "name": name, "type": "objectgroup", "opacity": 1, "visible": True,
                    "draworder": "topdown", "x": 0, "y": 0, "objects": objs}

        m = {"compressionlevel": -1, "height": H, "width": self.width, "infinite": False,
             "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.10.2",
             "version": "1.10", "type": "map", "tilewidth": T, "tileheight": T,
             "nextlayerid": 6, "nextobjectid": self.next_id,
             "properties": [prop("mapKind", "boss")],
             "tilesets": [{"firstgid": 1, "name": "boss", "tilewidth": T, "tileheight": T, "tilecount": len(TILES),
                           "columns": 0, "margin": 0, "spacing": 0,
                           "tiles": [{"id": i, "image": "tiles/%s.png" % n, "imagewidth": T, "imageheight": T,
                                      "properties": [prop("sprite", n)]} for i, n in enumerate(TILES)]}],
             "layers": [
                 {"id": 1, "name": "Map", "type": "tilelayer", "x": 0, "y": 0, "width": self.width, "height": H,
                  "opacity": 1, "visible": True, "data": gids},
                 layer("Blocks", 5), layer("Items", 2), layer("Enemies", 3), layer("Markers", 4),
             ]}
        with open(os.path.join(ROOT, self.path), "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")


def level20():
    # Coin 30, diamond 1: the way to the scorpion's arena holds 36 coins, a diamond and two steps.
    lv = Level("assets/levels/Level20.tmj", 76, 3, 46)
    lv.coins(5, 15).coins(19, 29).coins(31, 33).coins(37, 41).coins(43, 44)
    lv.stone(17, FLOOR).coins(17.5, 17.5, FLOOR + 1.5)
    lv.stone(34, FLOOR).stone(35, FLOOR).stone(35, FLOOR + 1).coins(34.5, 34.5, FLOOR + 1.5).coins(35.5, 35.5, FLOOR + 2.5)
    lv.diamond(42, FLOOR + 2)
    lv.revive(30)
    lv.enemy("boss_scorpion", 61, FLOOR + 0.63)
    lv.write()


def level30():
    # Coin 35, diamond 2: 42 coins, two diamond blocks, a pit and a climb to the stone boss's arena.
    lv = Level("assets/levels/Level30.tmj", 76, 3, 46)
    lv.coins(5, 13).coins(14, 16, FLOOR + 3.5).coins(17, 23)
    lv.diamond(13, FLOOR + 2).gap(24, 26).revive(28)
    lv.coins(24.5, 25.5, FLOOR + 2.5).coins(27, 36)
    lv.stone(37, FLOOR).stone(38, FLOOR).stone(38, FLOOR + 1).stone(39, FLOOR).stone(39, FLOOR + 1)
    lv.stone(39, FLOOR + 2).coins(37.5, 37.5, FLOOR + 1.5).coins(38.5, 38.5, FLOOR + 2.5).coins(39.5, 39.5, FLOOR + 3.5)
    lv.coins(40, 42).diamond(43, FLOOR + 2).coins(44, 45)
    lv.coins(49, 51)
    lv.enemy("boss_stone", 61, FLOOR + 1)
    lv.write()


def level40():
    # Coin 40, diamond 2: 45 coins, two diamond blocks, a pit and a ledge on the way to the spider boss,
    # which hangs in the middle of its arena between two minions.
    lv = Level("assets/levels/Level40.tmj", 76, 3, 46)
    lv.coins(4, 14).gap(15, 17).coins(15.5, 16.5, FLOOR + 2.5).revive(18)
    lv.coins(18, 20).diamond(21, FLOOR + 2).coins(22, 28)
    lv.stone(29, FLOOR).stone(29, FLOOR + 1).stone(30, FLOOR).stone(30, FLOOR + 1)
    lv.coins(29.5, 30.5, FLOOR + 2.5).coins(31, 37).diamond(38, FLOOR + 2).coins(39, 45)
    lv.coins(49, 54)
    lv.enemy("boss_spider", 56, FLOOR + 0.9)
    lv.enemy("spider_minion", 50, FLOOR + 7)
    lv.enemy("spider_minion", 61, FLOOR + 7)
    lv.write()


def arc(lv, x0, x1, top, count):
    """Coins on the arc of a jump from x0 to x1 that peaks at `top`."""
    for i in range(count):
        t = i / (count - 1)
        lv.coins(round(x0 + (x1 - x0) * t, 3), round(x0 + (x1 - x0) * t, 3), round(FLOOR + 0.5 + (top - FLOOR - 0.5) * 4 * t * (1 - t), 3))
    return lv


def level10():
    # Coin 25, diamond 1: 33 coins on the way (two coin arcs over pits) and a diamond block; the rhino
    # patrols the arena between its step and its wall.
    lv = Level("assets/levels/Level10.tmj", 72, 3, 44)
    lv.coins(5, 15)
    for x in (17, 26):
        lv.gap(x + 2, x + 4)
        arc(lv, x, x + 6, FLOOR + 3.5, 7)
        lv.revive(x - 1)
    lv.coins(33, 35).diamond(38, FLOOR + 2).coins(39, 42)
    lv.enemy("rhino", 57, FLOOR + 0.6)
    lv.write()


def level60():
    # Coin 50, diamond 3: 60 coins on the way and in the arena (three coin arcs over pits) and three diamond blocks; the
    # older boss's bee (a "skeleton" placeholder whose health 3 loads boss3) swoops over the arena.
    lv = Level("assets/levels/Level60.tmj", 96, 3, 68)
    lv.coins(5, 17)
    for x in (19, 28, 37):
        lv.gap(x + 2, x + 4)
        arc(lv, x, x + 6, FLOOR + 3.5, 9)
        lv.revive(x - 1)
    lv.coins(45, 47).diamond(49, FLOOR + 2).coins(50, 52).diamond(55, FLOOR + 2).coins(56, 58)
    lv.diamond(61, FLOOR + 2).coins(62, 66).coins(70, 75)
    lv.enemy("skeleton", 80, FLOOR + 2.5, {"mapObjHealth": 3})
    lv.write()


def level50():
    # Coin 45, diamond 2: 48 coins (an arc over a pit, three stone steps) and two diamond blocks on the way
    # to the Dracula boss, which starts low at the arena's right end and flies to its left end and back.
    lv = Level("assets/levels/Level50.tmj", 76, 3, 46)
    lv.coins(4, 13).gap(15, 17)
    arc(lv, 14, 18, FLOOR + 4.3, 5).revive(19)
    lv.coins(20, 24).diamond(25, FLOOR + 2).coins(26, 30)
    lv.stone(31, FLOOR).stone(32, FLOOR).stone(32, FLOOR + 1).stone(33, FLOOR)
    lv.coins(31.5, 31.5, FLOOR + 1.5).coins(32.5, 32.5, FLOOR + 2.5).coins(33.5, 33.5, FLOOR + 1.5)
    lv.coins(34, 38).diamond(39, FLOOR + 2).coins(40, 45)
    lv.coins(49, 57)
    lv.enemy("boss_dracula", 60, FLOOR + 1.1)


# The centre of a small hero on a held jump (16 frames of the jump key) at full run, from where he
# leaves the ground: (ahead, up) in units.
JUMP_PATH = [(0, 0), (0.3, 0.94), (0.54, 1.69), (0.78, 2.45), (1.02, 3.13), (1.26, 3.62), (1.5, 3.93), (1.8, 4.05),
             (2.04, 3.93), (2.28, 3.62), (2.52, 3.13), (2.76, 2.44), (3.0, 1.57), (3.3, 0.22)]


def jump_coins(lv, x, ahead):
    """Coins on the way of a held jump from x, at the given distances ahead."""
    for a in ahead:
        for (a0, u0), (a1, u1) in zip(JUMP_PATH, JUMP_PATH[1:]):
            if a0 <= a <= a1:
                up = u0 + (u1 - u0) * (a - a0) / (a1 - a0)
                lv.coins(round(x + a, 3), round(x + a, 3), round(FLOOR + 0.29 + up, 3))
                break
    return lv


def level70():
    # Coin 55, diamond 3: 67 coins on the way and in the arena (coins on the way of the jumps over two pits), three diamond blocks and two
    # mushroom blocks (the second gives a big hero the fire flower). In the arena the giant snail sits
    # by the right wall; an enemy hole above the arena's left half drops worms and boosting snails,
    # which walk to the hero: stomped and kicked, a snail's shell slides into the boss (5 hits), and
    # a fire hero's balls hurt it too (15 hits).
    lv = Level("assets/levels/Level70.tmj", 100, 3, 72, 17)
    lv.coins(5, 16).bonus("bonus_mush", 17, FLOOR + 2).coins(19, 25)
    for x in (28, 37):
        lv.gap(x, x + 2)
        jump_coins(lv, x - 1.1, (0.3, 0.8, 1.3, 1.8, 2.3, 2.8, 3.2))
        lv.coins(x + 3, x + 6)
        lv.revive(x - 3)
    lv.coins(44, 45).bonus("bonus_mush", 47, FLOOR + 2).coins(48, 51)
    lv.diamond(53, FLOOR + 2).coins(54, 57).diamond(59, FLOOR + 2).coins(60, 63).diamond(65, FLOOR + 2)
    lv.coins(66, 70).coins(73.5, 73.5, FLOOR + 1.5).coins(74.5, 78.5)
    lv.enemy("hole", 80, FLOOR + 6)
    lv.enemy("giant_snail", 88, FLOOR + 0.95)
    lv.write()


def older_boss_arenas():
    # The older boss's kinds that no level has, each in an arena of its own played with --map: the
    # snowman (boss0), the spider (boss1) and the kind without behaviour of its own (boss2), each a
    # "skeleton" placeholder whose health value picks the kind, standing in the arena's middle.
    # The spider's arena is short: it walks between the step and the wall and acts only within 10 units
    # of the hero, so all of its walk is in reach of a hero who waits on the step.
    for n, name, width, x in ((0, "Snowman", 15, 18), (1, "Spider", 8, 14), (2, "Guard", 15, 18)):
        lv = Level("tests/enemies/arenas/OlderBoss%sArena.tmj" % name, 40, 3, 8, width)
        lv.enemy("skeleton", x, FLOOR + 1.0, {"mapObjHealth": n})
        lv.write()


def fire_arena():
    # The fire boss's arena, played with --map: a stretch of floor with two mushroom blocks (the first
    # makes the hero big, the second gives him the fire flower), the trigger, the arena. Its boss holder
    # hangs 7 above the ground in the arena's middle.
    lv = Level("tests/enemies/arenas/FireBossArena.tmj", 48, 3, 16)
    lv.mush(6, FLOOR + 2).mush(11, FLOOR + 2)
    lv.enemy("boss_fire", 26, FLOOR + 7)
    lv.write()


if __name__ == "__main__":
    level10()
    level20()
    level30()
    level40()
    level50()
    level60()
    level70()
    fire_arena()
    older_boss_arenas()
