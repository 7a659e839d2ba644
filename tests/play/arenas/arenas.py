#!/usr/bin/env python3
"""Writes the small test arenas (Tiled JSON maps) that the play tests run through `tavlo --map`.

Each arena is a flat spring floor 15 tiles high with its top at y = 2, the hero's start, the camera
bounds and the pit trap every shipped level has. Run it after changing an arena; the .tmj files are
committed."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from tiled import map_object, prop  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
T = 16  # pixels per tile, one world unit
H = 15


def tileset():
    names = ["ground_spring_top", "ground_spring_fill", "block_stone"]
    return {"firstgid": 1, "name": "spring", "tilewidth": T, "tileheight": T, "tilecount": 3, "columns": 0,
            "margin": 0, "spacing": 0,
            "tiles": [{"id": i, "image": "tiles/%s.png" % n, "imagewidth": T, "imageheight": T,
                       "properties": [{"name": "sprite", "type": "string", "value": n}]}
                      for i, n in enumerate(names)]}




class Arena:
    def __init__(self, name, width, start_x, gaps=(), floor_top=2):
        self.name, self.width, self.start_x = name, width, start_x
        self.gaps = set()
        for a, b in gaps:  # world x ranges [a, b) with no floor
            self.gaps.update(range(a, b))
        self.floor_top = floor_top
        self.objects = []
        self.stones = []  # (x, y) world cells of solid stone on the Map layer
        self.next_id = 1

    def obj(self, cls, x, y, props=None, name="", w=0, h=0, layer="Objects"):
        """An object of class `cls` centred at world (x, y), on the object layer `layer`."""
        o = map_object(self.next_id, cls, x, y, T, H, props, name, w, h, layer)
        self.next_id += 1
        self.objects.append(o)
        return self

    def layer(self, name):
        out = []
        for o in self.objects:
            if o["layer"] == name:
                o = dict(o)
                del o["layer"]
                out.append(o)
        return out

    def stone(self, x, y):
        self.stones.append((x, y))
        return self

    def write(self):
        gids = []
        for row in range(H):
            y = H - 1 - row  # world y of the cell's bottom
            for x in range(self.width):
                g = 0
                if x not in self.gaps and y < self.floor_top:
                    g = 1 if y == self.floor_top - 1 else 2
                if (x, y) in self.stones:
                    g = 3
                gids.append(g)
        markers = [
            {"id": 9001, "name": "start", "type": "start", "point": True, "x": self.start_x * T,
             "y": (H - self.floor_top - 0.5) * T, "width": 0, "height": 0, "rotation": 0, "visible": True},
            {"id": 9002, "name": "LimitPosX", "type": "LimitPosX", "point": True, "x": 0, "y": 120,
             "width": 0, "height": 0, "rotation": 0, "visible": True},
            {"id": 9003, "name": "LimitPosXMax", "type": "LimitPosXMax", "point": True, "x": self.width * T,
             "y": 120, "width": 0, "height": 0, "rotation": 0, "visible": True},
            {"id": 9004, "name": "pit", "type": "trap", "x": -2 * T, "y": (H + 2) * T, "width": (self.width + 4) * T,
             "height": T, "rotation": 0, "visible": True,
             "properties": [prop("tag", "Trap"), prop("collider", "trigger")]},
        ]
        m = {"compressionlevel": -1, "height": H, "width": self.width, "infinite": False,
             "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.10.2",
             "version": "1.10", "type": "map", "tilewidth": T, "tileheight": T,
             "nextlayerid": 5, "nextobjectid": self.next_id,
             "properties": [prop("mapKind", "spring")],
             "tilesets": [tileset()],
             "layers": [
                 {"id": 1, "name": "Map", "type": "tilelayer", "x": 0, "y": 0, "width": self.width, "height": H,
                  "opacity": 1, "visible": True, "data": gids},
                 {"id": 2, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": True,
                  "draworder": "topdown", "x": 0, "y": 0, "objects": self.layer("Objects")},
                 {"id": 4, "name": "Enemies", "type": "objectgroup", "opacity": 1, "visible": True,
                  "draworder": "topdown", "x": 0, "y": 0, "objects": self.layer("Enemies")},
                 {"id": 3, "name": "Markers", "type": "objectgroup", "opacity": 1, "visible": True,
                  "draworder": "topdown", "x": 0, "y": 0, "objects": markers},
             ]}
        with open(os.path.join(HERE, self.name + ".tmj"), "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")


def main():
    # The bare floor: the runner's --map itself.
    Arena("flat", 40, 12).write()

    # Platforms and movers, 25 apart so that only the one the hero is at moves (each waits for him
    # within 10 or 15). Platform tops are 0.1875 above their centres.
    (Arena("movers", 215, 3, gaps=[(58, 63)])
     .obj("MovingPlatformVertical", 10, 4)
     .obj("MovingPlatformHorizontal", 35, 4, {"posX": 41})
     .obj("MovingPlatformGravity", 60, 4)
     .obj("pHorizontal", 85, 4)
     .obj("Zigzag", 110, 4)
     .obj("PlatformMutilDown", 135, 12)
     .obj("PlatformMutilUp", 160, 12)
     .obj("RotateMotor", 185, 7)
     .obj("pHorizontal", 205, 4, {"typeMove": "none"}, name="still")
     .write())

    # Surfaces that tilt, turn, give way, crumble, shuttle or spring. The bridge spans a gap.
    (Arena("yielding", 150, 3, gaps=[(47, 53)])
     .obj("MotorNormal", 10, 4)
     .obj("MyController", 30, 6)
     .obj("Collapsed", 50, 4)
     .obj("StandDestroyBlock", 70, 3.25)
     .obj("BoxUp", 90, 2.5)
     .obj("BoxDown", 110, 8)
     .obj("Trampoline", 130, 2.5)
     .write())

    # Hazards. The triple chain comes as the level loader's "chain3" placeholder.
    (Arena("hazards", 215, 3)
     .obj("Trap", 10, 2.25)
     .obj("Chain", 30, 4)
     .obj("chain3", 50, 4.5, {"mapObjType": "chain3"}, layer="Enemies")
     .obj("chain3", 60, 4.5, {"mapObjType": "chain3", "mapObjHealth": "1"}, layer="Enemies")
     .obj("FireBall", 75, 1)
     .obj("GunUp", 95, 2.25)
     .obj("GunDown", 110, 6)
     .obj("Ball", 130, 6.2)
     .obj("DestroyableObject", 150, 2.5)
     .obj("snowball", 165, 2.5)
     .obj("Egg", 180, 8)
     .obj("SeaBoom", 200, 2.6)
     .write())

    # Falling blocks: two hanging 3 above the floor, one already down on it.
    (Arena("fblock", 80, 3)
     .obj("FBlock", 12, 5.5)
     .obj("FBlock", 30, 5.5)
     .obj("FBlock", 50, 2.5)
     .write())


if __name__ == "__main__":
    main()
