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


# Where each kind stands in its arenas: the flower and the rising cactus below the floor (they rise
# through it), the bat and the flying turtle in the air, the others on the floor or just above it.
HEIGHTS = {"mummies": 2.1, "bat": 6, "ghost": 2.6, "flower_fly": 1.0, "cactus": 1.5, "walking_cactus": 2.1,
           "octopus": 3.0, "fish": 2.6, "flying_fish": 1.2, "boxer": 2.1, "duck": 2.1, "fly_turtle": 6}


def armed(kind):
    """The hero's powers before the kind: a star block over his start, then two mushroom blocks (a
    mushroom, then the fire item for the grown hero); the kind waits 21 units ahead."""
    a = arenas.Arena("armed_" + kind, 60, 3)
    a.obj("bonus", 3, 4.5, {"template": "Prefabs/Level/bonus_star"})
    for x in (7, 11):
        a.obj("bonus", x, 4.5, {"template": "Prefabs/Level/bonus_mush"})
    enemy(a, kind, 24, HEIGHTS[kind])
    if kind == "fly_turtle":
        a.obj("finish", 58, 2.5, {"tag": "finish"})
    a.write()


def shell(kind, y, shelled="snail"):
    """A shell for the kind: the hero stomps the snail (or turtle) 6 ahead of his start into its shell
    and kicks it at the kind 17 ahead of him; stone walls close both ends."""
    a = arenas.Arena("shell_%s_%s" % (shelled, kind), 40, 3)
    enemy(a, shelled, 9, 2.2)
    enemy(a, kind, 20, y)
    for wy in range(2, 6):
        a.stone(0, wy).stone(39, wy)
    a.write()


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

    # A ghost at the hero's height 7 ahead: it drifts at him once he is within 8. The start is away from
    # the map's left end, where the camera stops and the ghost would pass behind it first.
    a = arenas.Arena("ghost", 60, 20)
    enemy(a, "ghost", 27, 2.6)
    a.write()

    # The touch kinds, one an arena, each ahead of the hero's start: the flower and the rising cactus
    # under the floor (they rise through it), the walking cactus and the water kinds above it.
    for name, y in (("flower_fly", 1.0), ("cactus", 1.5), ("walking_cactus", 2.1), ("octopus", 3.0),
                    ("fish", 2.6), ("flying_fish", 1.2)):
        a = arenas.Arena(name, 40, 3)
        enemy(a, name, 7, y)
        a.write()

    # A boxer 6 ahead of the hero's start, walking at him once he is in reach.
    a = arenas.Arena("boxer", 40, 3)
    enemy(a, "boxer", 9, 2.1)
    a.write()

    # A flying turtle ahead of the hero's start, the finish at the far end: it comes and drops worms.
    a = arenas.Arena("fly_turtle", 60, 3)
    enemy(a, "fly_turtle", 9, 6)
    a.obj("finish", 58, 2.5, {"tag": "finish"})
    a.write()

    # A duck 6 ahead of the hero's start: it comes to 4 from him and throws its stones.
    a = arenas.Arena("duck", 40, 3)
    enemy(a, "duck", 9, 2.1)
    a.write()

    for kind in HEIGHTS:
        armed(kind)

    # A walking cactus and a worm walking at each other between two stone walls; the hero waits
    # behind the near wall, out of their reach.
    a = arenas.Arena("walking_cactus_worm", 40, 3)
    enemy(a, "walking_cactus", 8, 2.1)
    enemy(a, "worm", 12, 2.31)
    a.stone(5, 2).stone(16, 2).stone(16, 3)
    a.write()

    # The kinds a sliding shell kills, the flower standing at home on the floor, where a shell meets it.
    for kind in ("mummies", "duck", "boxer", "walking_cactus"):
        shell(kind, HEIGHTS[kind])
    shell("flower_fly", 2.45)
    shell("duck", HEIGHTS["duck"], "turtle")


if __name__ == "__main__":
    main()
