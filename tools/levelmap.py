#!/usr/bin/env python3
"""Reads a level's Tiled map (assets/levels/LevelN.tmj) into what the level tools need: the solid
cells, the surface under each column, the gaps, the objects by class with their world centres, the
pipes, the enemies and the secret area. The .tmj is the source of truth, so a map edited by hand in
Tiled reads the same as one the layout script wrote."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class MapInfo:
    def __init__(self, level, path=None):
        self.level = level
        self.path = path or os.path.join(ROOT, "assets", "levels", "Level%d.tmj" % level)
        m = json.load(open(self.path))
        self.width, self.height = m["width"], m["height"]
        tw, th = m["tilewidth"], m["tileheight"]
        self.solid = set()
        for layer in m["layers"]:
            if layer["type"] == "tilelayer" and layer["name"] in ("Map", "Platform"):
                d = layer["data"]
                for i, g in enumerate(d):
                    if g:
                        x, row = i % self.width, i // self.width
                        self.solid.add((x, self.height - 1 - row))
        self.objects = []  # (layer, class, x, y, properties)
        for layer in m["layers"]:
            if layer["type"] != "objectgroup":
                continue
            for o in layer["objects"]:
                props = {p["name"]: p["value"] for p in o.get("properties", [])}
                if o.get("point"):
                    x, y = o["x"] / tw, self.height - o["y"] / th
                elif o.get("gid"):
                    x, y = (o["x"] + o["width"] / 2) / tw, self.height - (o["y"] - o["height"] / 2) / th
                else:
                    x, y = (o["x"] + o["width"] / 2) / tw, self.height - (o["y"] + o["height"] / 2) / th
                cls = o.get("type") or o.get("class", "")
                self.objects.append((layer["name"], cls, x, y, props))

    def of(self, cls):
        return [o for o in self.objects if o[1] == cls]

    def x_of(self, cls):
        found = self.of(cls)
        return found[0][2] if found else None

    @property
    def finish(self):
        return self.x_of("FinishPole")

    @property
    def start(self):
        return self.x_of("start")

    @property
    def bound(self):
        return self.x_of("LimitPosXMax")

    def surface(self, x, below=14):
        """Top of the highest solid cell at or under `below` in column x; None over a gap."""
        c = int(x // 1)
        for y in range(below, -1, -1):
            if (c, y) in self.solid:
                return y + 1
        return None

    def gaps(self, end=None):
        """(first column, width) of each gap between the start and the pole (or `end`)."""
        out, run = [], None
        for c in range(int(self.start), int(end if end is not None else self.finish)):
            hole = not any((c, y) in self.solid for y in range(0, 3))
            if hole and run is None:
                run = c
            if not hole and run is not None:
                out.append((run, c - run))
                run = None
        return out

    def pipes(self):
        """Centres of the pipes standing in the level (plain and warp), with their heights."""
        out = []
        for _, cls, x, y, _ in self.objects:
            if cls in ("Pipe", "PipeEnter", "PipeSpawn"):
                out.append((x, 2))
            elif cls == "PipeTall":
                out.append((x, 3))
        return out

    def enemies(self):
        return [(o[4].get("mapObjType", o[1]), o[2], o[3]) for o in self.objects if o[0] == "Enemies"]

    def secret(self):
        """("pipe", enter, spawn, exit) or ("sky", balloon x, spawn) or None."""
        if self.of("PipeEnter") and self.of("PipeSpawn") and self.of("PipeExit"):
            return ("pipe", self.x_of("PipeEnter"), self.x_of("PipeSpawn"), self.x_of("PipeExit"))
        if self.of("Balloon"):
            return ("sky", self.x_of("Balloon"), self.x_of("HiddenSpawn"))
        return None

    def edges(self):
        """x where the way ahead changes: gap edges, steps up and down, pipes."""
        xs = []
        prev = self.surface(self.start)
        for c in range(int(self.start) + 1, int(self.finish) + 8):
            s = self.surface(c, 8)
            if s != prev:
                xs.append(c)
            prev = s
        xs += [x - 1 for x, _ in self.pipes()]
        return sorted(set(xs))
