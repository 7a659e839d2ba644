#!/usr/bin/env python3
"""Writes the arenas of the fireball, the boosting snail, the enemy hole, the cannons and the bomb
thrower (Tiled JSON maps run through `tavlo --map`). It builds on the play tests' arena writer; run
it after changing an arena, the .tmj files are committed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "play", "arenas"))
import arenas  # noqa: E402

arenas.HERE = os.path.dirname(os.path.abspath(__file__))


def enemy(a, kind, x, y=2.31):
    return a.obj(kind, x, y, {"mapObjType": kind}, layer="Enemies")


def walls(a, top):
    """Stone walls closing both ends, from the floor up to `top`."""
    for y in range(2, top):
        a.stone(0, y).stone(a.width - 1, y)
    return a


def fire(a, x):
    """The fire item where the hero starts: he is a fire hero from the first frames."""
    return a.obj("Bomb", x, 2.5, {"template": "Prefabs/Items/Bomb"})


def main():
    # A fire hero and three worms walking at him; stone walls close both ends.
    a = arenas.Arena("FireArena", 50, 3)
    fire(a, 3)
    for x in (14, 20, 26):
        enemy(a, "worm", x)
    walls(a, 6)
    a.write()

    # A snail at 9 crawling at the hero (start 3), three worms behind it from 20; walls at both ends.
    a = arenas.Arena("SnailArena", 40, 3)
    enemy(a, "snail", 9, 2.2)
    for x in (20, 23, 26):
        enemy(a, "worm", x)
    walls(a, 6)
    a.write()

    # A hole high over the floor at 12, the hero starting 4 away; walls keep the copies in.
    a = arenas.Arena("HoleArena", 30, 8)
    enemy(a, "hole", 12, 8)
    walls(a, 6)
    a.write()

    # The shooters, each far from the others: a cannon at 10 (its mouth towards the hero's start at
    # 3), a turret at 30 and a bomb thrower hovering at 50.
    a = arenas.Arena("ShooterArena", 60, 3)
    enemy(a, "canon", 10, 2.5)
    enemy(a, "moving_canon", 30, 2.4)
    enemy(a, "shoot_fire", 50, 3.5)
    walls(a, 6)
    a.write()

    # A turret 6 from the hero's start, and a bomb thrower hovering 9 from it.
    a = arenas.Arena("TurretArena", 30, 3)
    enemy(a, "moving_canon", 9, 2.4)
    walls(a, 6).write()
    a = arenas.Arena("ThrowerArena", 30, 3)
    enemy(a, "shoot_fire", 12, 4.5)
    walls(a, 6).write()

    # All at once, for long runs: a fire hero at 3 facing a hole at 9 (its copies walk at him), a
    # cannon on a pillar at 10.5 firing over his head at the left wall, and worms from 20.
    a = arenas.Arena("LongRunArena", 40, 3)
    fire(a, 3)
    enemy(a, "hole", 9, 6.5)
    for y in range(2, 5):
        a.stone(10, y)
    enemy(a, "canon", 10.5, 5.5)
    for x in (20, 24):
        enemy(a, "worm", x)
    walls(a, 8)
    a.write()


if __name__ == "__main__":
    main()
