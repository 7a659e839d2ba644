#!/usr/bin/env python3
"""Writes the arenas of the stand-alone enemy kinds (Tiled JSON maps) that the kinds' play tests run
through `tavlo --map`. Each is the play tests' flat floor (top at y = 2) with the hero's start and a
few enemies on its Enemies layer. Run it after changing an arena; the .tmj files are committed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "play", "arenas"))
import arenas  # noqa: E402

arenas.HERE = os.path.dirname(os.path.abspath(__file__))


def enemy(arena, kind, x, y):
    return arena.obj(kind, x, y, {"mapObjType": kind}, layer="Enemies")


def main():
    # A mummy walking towards the hero's start; a stomp kills it.
    a = arenas.Arena("mummy", 40, 3)
    enemy(a, "mummies", 10, 2.1)
    a.write()

    # The mummy box, with the hero's start 3 to its right: the mummies walk away from him, to the wall.
    a = arenas.Arena("mummy_box", 40, 13)
    for y in (2, 3):
        a.stone(1, y)
    enemy(a, "mummy_box", 10, 2.05)
    a.write()

    # A bat on its perch 5 units ahead of the hero's start: it swoops through him at once.
    a = arenas.Arena("bat", 40, 3)
    enemy(a, "bat", 8, 6)
    a.write()


if __name__ == "__main__":
    main()
