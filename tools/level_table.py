#!/usr/bin/env python3
"""Prints the per-level difficulty table of every shipped level, to see the difficulty curve:

    python3 tools/level_table.py                  # all levels, margins searched up to 8 frames
    python3 tools/level_table.py 4 5 7 --limit 4  # some levels, margins up to 4 frames
    python3 tools/level_table.py --no-margin      # the fast columns only

Columns: the level's length in units (start to pole), the jumps its solution input presses, the
enemy placeholders, the gaps, the coins it holds (coins, coin blocks and coin bricks), the solution's
game time to the castle (seconds on the timer), and its deaths-free margin: for each jump, how many
frames earlier and later it can be pressed (the others left as they are) while the run still ends on
the level-complete panel with three stars; the table shows the smallest over the level's jumps
(`min`, the tightest jump) and their mean. A margin shown as `>=N` reached the limit. Every run is a
real headless game run (build/test/tavlo, or --tavlo PATH).
"""
import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import levelmap  # noqa: E402
from solve_level import Runner  # noqa: E402


def read_input(level):
    path = os.path.join(ROOT, "tests", "levels", "Level%d.input" % level)
    if not os.path.exists(path):
        return None
    return [l for l in open(path).read().splitlines() if l.strip() and not l.startswith("#")]


def jumps_of(lines):
    """(index of the down line, index of the up line) of each jump."""
    out = []
    for i, l in enumerate(lines):
        if l.split()[1:] == ["key", "Space", "down"]:
            j = next(k for k in range(i + 1, len(lines)) if lines[k].split()[1:] == ["key", "Space", "up"])
            out.append((i, j))
    return out


def shifted(lines, jump, d):
    i, j = jump
    out = list(lines)
    for k in (i, j):
        f, rest = out[k].split(" ", 1)
        out[k] = "%d %s" % (int(f) + d, rest)
    ev = [(int(l.split()[0]), n, l) for n, l in enumerate(out)]
    ev.sort()
    return [l for _, _, l in ev]


def wins(rep):
    return rep is not None and rep["result"]["panel"] == "complete" and rep["finish"]["starsAwarded"] == 3 and \
        rep["result"]["opened"] == ["complete"]


def margin(runner, lines, frames, jump, limit, pool):
    """Frames earlier and later this jump can be pressed and still win."""
    def side(sign):
        d = 0
        while d < limit:
            prev = int(lines[jump[0] - 1].split()[0]) if jump[0] > 0 else 0
            f = int(lines[jump[0]].split()[0]) + sign * (d + 1)
            if f <= prev and sign < 0:
                break
            if not wins(runner.run(shifted(lines, jump, sign * (d + 1)), frames)):
                break
            d += 1
        return d
    early, late = pool.map(side, (-1, 1))
    return early, late


def row(level, runner, limit, jobs):
    m = levelmap.MapInfo(level)
    lines = read_input(level)
    coins = sum(1 for o in m.objects if o[1] == "coin")
    coins += sum(1 for o in m.objects if o[1] in ("bonus", "hidden") and not o[4].get("template"))
    coins += sum(1 for o in m.objects if o[1] == "brick" and o[4].get("mapObjHealth") == "coin")
    # A boss level has no pole: its length runs to the camera's right bound (the arena's end).
    end = m.finish if m.finish is not None else (m.bound or m.width)
    r = {"level": level, "length": round(end - m.start), "enemies": len(m.enemies()), "gaps": len(m.gaps(end)),
         "coins": coins, "jumps": None, "time": None, "min": None, "mean": None}
    if lines is None:
        return r
    frames = max(int(l.split()[0]) for l in lines) + 60 * 12
    rep = runner.run(lines, frames)
    js = jumps_of(lines)
    r["jumps"] = len(js)
    if rep:
        r["time"] = (360 - rep["play"]["realTime"]) / 2 if wins(rep) else "lost"
    if limit and wins(rep) and js:
        with ThreadPoolExecutor(jobs) as pool, ThreadPoolExecutor(2) as sides:
            ms = list(pool.map(lambda j: margin(runner, lines, frames, j, limit, sides), js))
        each = [min(e, l) for e, l in ms]
        r["min"] = min(each)
        r["mean"] = sum(e + l for e, l in ms) / (2 * len(ms))
    return r


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("levels", type=int, nargs="*")
    ap.add_argument("--tavlo", default=os.path.join(ROOT, "build", "test", "tavlo"))
    ap.add_argument("--limit", type=int, default=8)
    ap.add_argument("--no-margin", action="store_true")
    ap.add_argument("--jobs", type=int, default=3)
    a = ap.parse_args(argv)
    levels = a.levels or sorted(int(f[5:-4]) for f in os.listdir(os.path.join(ROOT, "assets", "levels"))
                                if f.startswith("Level") and f.endswith(".tmj"))
    limit = 0 if a.no_margin else a.limit
    print("| level | length | jumps | enemies | gaps | coins | time (s) | margin min | margin mean |")
    print("|---|---|---|---|---|---|---|---|---|")
    for n in levels:
        r = row(n, Runner(a.tavlo, n), limit, a.jobs)

        def show(v, cap=False):
            if v is None:
                return "-"
            if cap and v >= limit:
                return ">=%d" % limit
            return ("%.1f" % v) if isinstance(v, float) else str(v)
        print("| %d | %d | %s | %d | %d | %d | %s | %s | %s |" % (
            n, r["length"], show(r["jumps"]), r["enemies"], r["gaps"], r["coins"], show(r["time"]),
            show(r["min"], True), show(r["mean"])), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
