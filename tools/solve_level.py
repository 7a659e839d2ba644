#!/usr/bin/env python3
"""Finds a solution input for a level: scripted keys that play it from the mission popup to the
castle with both missions done (three stars), by a search over jump timings on the headless runner.

    python3 tools/solve_level.py 4                 # writes tests/levels/Level4.input
    python3 tools/solve_level.py 4 --check         # plays the committed input and prints the result
    python3 tools/solve_level.py 4 --no-secret     # does not go through the secret area
    python3 tools/solve_level.py 41 --hunt         # tries a stomp at every wanted enemy it passes
    python3 tools/solve_level.py 7 --from tools/levels/Level7.opening   # after a hand-made opening

It needs the game built (build/test/tavlo, or --tavlo PATH). The hero runs right the whole way (Right
held); the search walks forward a window at a time and, where the run dies, stalls or passes an enemy
a mission needs, tries jumps (press frame and hold) in that window, nearest the obstacles the level's
description names first, and keeps the first that survives (one that stomps a wanted enemy over one
that does not). A turtle mission is planned as the game counts it: a stomp that withdraws a turtle
(only the hero's first foot stomp of a level does; later turtles are jumped), then a few steps back
into the shell to kick it (the kick counts, and so does every turtle the sliding shell knocks off),
with a hop over the shell where it comes back off a wall. A diamond block is bumped from below, then
the hero steps back and jumps onto its row, where the diamond floats. For the kinds only a fireball or the star shield kills (flowers, fish) it takes the
stars it passes: a bump of the block, a step back and a jump up through the star. The stand-alone
kinds a mission wants (bats, ghosts) are hunted where the map places them, even when they would let
him pass. A pipe secret area is entered and left on the way: the hero jumps onto the entrance
pipe, stops on its middle and crouches, runs through the room to its exit pipe and comes out of the
spawn pipe. A sky level's balloon is left alone. The input is deterministic: the same file replays
the same run.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import levelmap  # noqa: E402

START_TAP = 10  # the mission popup's start button
RUN_FROM = 12  # Right held from here
SPEED = 3.0 / 60  # units per frame on foot
STEP = 60  # frames the search advances at a time
LOOK = 80  # frames a step must survive beyond its window (a whole jump)
HOLDS = (20, 12, 6, 26)
PASSED_UNDER = ("vbird", "bird")  # flyers a run can pass under: the search goes looking for their stomp
# Kinds only a fireball or the star shield kills: for their missions the run takes the stars it passes.
SHIELD_KILLS = {"flower_fly", "fish"}
SIZES = ("small", "big", "fire")
# Kinds a stomp kills at most once a level (the foot's one stomp): the fire power's balls get the rest.
SHOT_KINDS = {"crab"}
# The game's own error-level lines a won run may write (the solution test allows the same ones): the
# mission counter's "update" per count and a kicked shell's "Snail Turbo move".
ALLOWED_ERRORS = ("[error] update", "[error] Snail Turbo move")
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
           ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="halt_on_error=1")


class Runner:
    def __init__(self, tavlo, level, level_map=None):
        self.tavlo, self.level, self.map = tavlo, level, level_map
        self.runs = 0

    def run(self, lines, frames):
        """The report of a run of these input lines to this frame."""
        self.runs += 1
        d = tempfile.mkdtemp(prefix="tavlo-solve-")
        try:
            inp = os.path.join(d, "in.input")
            with open(inp, "w") as f:
                f.write("\n".join(lines) + "\n")
            cmd = [self.tavlo, "--headless", "--report", "--level", str(self.level), "--data-dir",
                   os.path.join(d, "data"), "--input", inp, "--frames", str(frames)]
            if self.map:
                cmd += ["--map", self.map]
            for attempt in range(30):
                try:
                    out = subprocess.run(cmd, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         timeout=600)
                    break
                except PermissionError:  # the game is being linked again: wait for it
                    if attempt == 29:
                        raise
                    time.sleep(2)
            try:
                rep = json.loads(out.stdout)
            except ValueError:
                return None
            rep["otherErrors"] = [l for l in out.stderr.decode(errors="replace").splitlines()
                                  if l.startswith("[error]") and l not in ALLOWED_ERRORS]
            return rep
        finally:
            shutil.rmtree(d, ignore_errors=True)


class Plan:
    """Keys as (frame, line) events; Right is held except where a pipe stop lets go of it."""

    def __init__(self):
        self.events = [(START_TAP, "tap btnStartMission"), (RUN_FROM, "key Right down")]

    def copy(self):
        p = Plan()
        p.events = list(self.events)
        return p

    def jump(self, frame, hold):
        self.events += [(frame, "key Space down"), (frame + hold, "key Space up")]
        return self

    def back(self, frame, length):
        """Turns him round for `length` frames (a kick at a shell behind him), then on again."""
        self.events += [(frame, "key Right up"), (frame, "key Left down"), (frame + length, "key Left up"),
                        (frame + length, "key Right down")]
        return self

    def lines(self):
        # Stable order: by frame, ups before downs at the same frame.
        ev = sorted(self.events, key=lambda e: (e[0], 0 if e[1].endswith("up") else 1))
        return ["%d %s" % e for e in ev]

    def last(self):
        return max(f for f, _ in self.events)


def alive(rep):
    return rep is not None and rep["hero"] is not None and rep["hero"]["playerState"] != "DIE" and \
        "revive" not in rep["result"]["opened"] and "gameOver" not in rep["result"]["opened"]


def hx(rep):
    return rep["hero"]["position"][0]


def left(rep, names, kinds):
    """What the missions of these kinds still ask for (the play report's counters)."""
    n = 0
    for i, name in enumerate(names):
        if name in kinds:
            n += rep["play"]["totalM%d" % (i + 1)] or 0
    return n


def withdrew(rep, before):
    """A stomp since `before` sent a shelled enemy into its shell: its 100 points without a kill."""
    e, e0 = rep["enemies"], before["enemies"]
    return e["score"] - e0["score"] >= 100 and sum(e["killed"].values()) == sum(e0["killed"].values())


def coins(rep):
    return rep["items"]["pickedUp"].get("coin", 0)


class Solver:
    def __init__(self, level, runner, jobs, secret=True, eager=False):
        self.eager = eager  # hunt every wanted enemy in reach, not only those that stop him
        self.lv = levelmap.MapInfo(level)
        self.runner = runner
        self.jobs = jobs
        self.secret = secret
        missions = json.load(open(os.path.join(ROOT, "assets", "Mission.json")))
        self.missions, self.names = {}, []
        for entry in missions:
            if entry[0].get("level") == level:
                for name, q in entry[1:]:
                    self.missions[name] = q
                    self.names.append(name)
        self.want = {n: q for n, q in self.missions.items() if n not in ("coin", "diamond")}
        self.edges = self.obstacles()
        self.partial = None
        # Fire power is worth fetching (a mushroom, then a second one for the flower) and its balls
        # worth throwing at what a mission wants.
        self.shoot = bool(SHOT_KINDS & set(self.want))
        self.keep_size = 0

    def obstacles(self):
        """x where the ground changes: gap edges, steps, pipes and walls, for the jump candidates."""
        return self.lv.edges()

    def par(self, jobs):
        with ThreadPoolExecutor(self.jobs) as ex:
            return list(ex.map(lambda a: self.runner.run(*a), jobs))

    def candidates(self, x0, s, lo, hi):
        """Jump press frames in [lo, hi): before each obstacle in reach first, then a plain grid."""
        out = []
        for e in self.edges:
            fe = s + (e - x0) / SPEED
            for back in (8, 14, 20, 4, 26, 32):
                f = int(fe - back)
                if lo <= f < hi:
                    out.append((f, 20))
        for f in range(hi - 4, lo - 1, -5):
            for h in HOLDS:
                out.append((f, h))
        seen, uniq = set(), []
        for c in out:
            if c not in seen:
                seen.add(c)
                uniq.append(c)
        return uniq

    def score(self, rep):
        """Better runs leave less of the missions and pick up more."""
        return (-left(rep, self.names, self.missions), coins(rep) + rep["items"]["pickedUp"].get("diamond", 0))

    def run_to(self, plan, goal_x):
        """Extends the plan window by window until the hero is past goal_x; returns (plan, frame)."""
        s = plan.last() + 1
        self.floor = s  # no backing up into what came before (a pipe, a warp)
        here = self.runner.run(plan.lines(), s)
        x0 = hx(here)
        stalls = 0
        while x0 < goal_x:
            self.partial = plan
            t = s + STEP
            base = self.runner.run(plan.lines(), t + LOOK)
            base_ok = self.good(base, x0, s, t + LOOK)
            # An enemy a mission wants hurt him here: worth looking for the stomp, not just a way past.
            hunt = base is not None and left(here, self.names, self.want) > 0 and (
                base["enemies"]["heroHurt"] > here["enemies"]["heroHurt"] or self.wanted_ahead(here))
            # With fire power and crabs still wanted, a hit that takes the power away is no way on.
            self.keep_size = SIZES.index(here["hero"]["size"]) if self.shoot and \
                left(here, self.names, self.want) > 0 else 0
            if self.keep_size:
                base_ok = self.good(base, x0, s, t + LOOK)
            pick = self.pickups_near(base, x0)
            if self.shoot and here["hero"]["size"] == "fire" and self.wanted_ahead(here) and \
                    not any(e == "key X down" and f > s - 30 for f, e in plan.events):
                # A fireball ahead; it never moves him, so the window is looked at again with it.
                plan = plan.copy()
                plan.events += [(s, "key X down"), (s + 4, "key X up")]
                base = self.runner.run(plan.lines(), t + LOOK)
                base_ok = self.good(base, x0, s, t + LOOK)
            # A wanted flyer he would only pass under (a V-bird risen over him) is still worth the stomp.
            passing = hunt and base_ok and any(k in PASSED_UNDER for k in self.want)
            # A stand-alone kind a mission wants (a bat, a ghost) need not hurt him to be worth a stomp.
            if base_ok and not pick and not passing and \
                    not (hunt and self.wanted_ahead(here, standalone=not self.eager)):
                s = t
                here = self.runner.run(plan.lines(), s)
                x0, stalls = hx(here), 0
                continue
            lo = max(plan.last() + 2, s - 45)
            cands = self.candidates(x0, s, lo, t + 20)
            best = (self.score(base), None) if base_ok else None
            wanted0 = left(here, self.names, self.want)
            stomped = []  # jumps that landed on something, for a kick at what they left behind
            if passing:
                # He gets by anyway: only the jumps that meet the flyer from 0.5 to 3.5 units before it.
                cands = self.flyer_jumps(here, x0, s, lo, t + 20) + (cands if pick else [])
            elif hunt:
                # A stomp is a matter of a frame or two: every other frame, short hops first.
                fine = [(f, h) for f in range(max(lo, s - 10), t + 20, 2) for h in (6, 12)]
                cands = fine + [c for c in cands if c not in fine]
            for i in range(0, len(cands), self.jobs * 2):
                chunk = cands[i:i + self.jobs * 2]
                plans = [plan.copy().jump(f, h) for f, h in chunk]
                reps = self.par([(p.lines(), t + LOOK) for p in plans])
                for (f, h), p, r in zip(chunk, plans, reps):
                    if r and base and withdrew(r, here) and alive(r):
                        stomped.append((f, h))
                    if not self.good(r, x0, s, t + LOOK):
                        continue
                    sc = self.score(r)
                    if best is None or sc > best[0]:
                        best = (sc, p)
                found = best is not None and best[1] is not None
                if hunt:
                    if found and -best[0][0] < left(here, self.names, self.missions) and \
                            self.wanted_left(best[1], t + LOOK) < wanted0:
                        break
                    if stomped:
                        kick = self.kick_back(plan, x0, s, t, stomped, wanted0)
                        stomped = []
                        if kick:
                            best = kick
                            break
                    if found and i >= 120:
                        break
                elif pick and base_ok:
                    if found and best[0] > self.score(base) or i >= 18:
                        break
                elif found:
                    break
            stars = here["items"]["pickedUp"].get("star", 0)
            if pick == "star" and (best is None or self.stars(best[1] or plan, t + LOOK) <= stars):
                took = self.take_star(plan, x0, s, stars)
                if took:
                    best = took
            got = here["items"]["pickedUp"].get("diamond", 0)
            if pick == "diamond" and (best is None or self.diamonds(best[1] or plan, t + LOOK) <= got):
                two = self.double_jump(plan, x0, s, t, cands, first=16,
                                       better=lambda r: r["items"]["pickedUp"].get("diamond", 0) > got)
                if not two:
                    two = self.back_jump(plan, x0, s, t, cands,
                                         better=lambda r: r["items"]["pickedUp"].get("diamond", 0) > got)
                if two:
                    best = two
            size0 = SIZES.index(here["hero"]["size"])
            if pick == "power" and (best is None or self.size_at(best[1] or plan, t + LOOK) <= size0):
                # The mushroom runs off, the flower stays on its block: bump it, then jump for it.
                two = self.double_jump(plan, x0, s, t, cands, first=16,
                                       better=lambda r: SIZES.index(r["hero"]["size"]) > size0)
                if two:
                    best = two
            if best is None:
                best = self.double_jump(plan, x0, s, t, cands)
            if best is None:
                stalls += 1
                if stalls > 4:
                    raise RuntimeError("stuck near x %.1f (frame %d)" % (x0, s))
                # Back up: the last jump may be the wrong one (it survived its window only to leave
                # him short of the next thing); take it away and look again from before it.
                downs = [f for f, e in plan.events if e == "key Space down"]
                if stalls % 2 == 0 and downs and downs[-1] > s - 150 and downs[-1] > self.floor:
                    f = downs[-1]
                    up = min(g for g, e in plan.events if e == "key Space up" and g > f)
                    plan = plan.copy()
                    plan.events = [e for e in plan.events if e not in ((f, "key Space down"), (up, "key Space up"))]
                    s = max(f - 20, self.floor)
                else:
                    s = max(s - 30, self.floor)
                here = self.runner.run(plan.lines(), s)
                x0 = hx(here)
                continue
            if best[1] is not None:
                plan = best[1]
            s = t
            here = self.runner.run(plan.lines(), s)
            x0 = hx(here)
            print("  x %.1f at frame %d, %d runs, missions left %s" % (
                x0, s, self.runner.runs, [here["play"]["totalM%d" % (i + 1)] for i in range(len(self.names))]),
                file=sys.stderr, flush=True)
        return plan, s

    def kick_back(self, plan, x0, s, t, stomped, wanted0):
        """A stomp that withdrew a turtle into its shell, then a few steps back into the shell to kick
        it (the kick counts the turtle; the sliding shell counts each one it knocks off, and one
        kicked towards a wall comes back at those ahead). The kick that leaves least to do wins."""
        # A shell kicked at a wall comes straight back: a hop over it (dodge frames after the turn) or none.
        tries = [(f, h, a, b, d) for d in (None, 8, 20) for f, h in stomped[:4] for a in (55, 40, 70, 85)
                 for b in (20, 40, 60, 80)]
        best = None
        for i in range(0, len(tries), self.jobs * 2):
            chunk = tries[i:i + self.jobs * 2]
            plans = []
            for f, h, a, b, d in chunk:
                p = plan.copy().jump(f, h).back(f + a, b)
                plans.append(p if d is None else p.jump(f + a + b + d, 20))
            end = t + LOOK + 140
            reps = self.par([(p.lines(), end) for p in plans])
            for p, r in zip(plans, reps):
                if alive(r) and left(r, self.names, self.want) < wanted0 and \
                        (r["secret"]["inSecretMap"] or hx(r) > x0 + 1):
                    key = (-left(r, self.names, self.want), hx(r))
                    if best is None or key > best[0]:
                        best = (key, (self.score(r), p))
            if best and (-best[0][0] == 0 or -best[0][0] <= wanted0 - 2 or i + len(chunk) >= len(tries) // 3):
                break
        return best[1] if best else None

    def flyer_jumps(self, rep, x0, s, lo, hi):
        near = rep["enemies"].get("nearest", {})
        out = []
        for name in self.want:
            dx = near.get(name)
            if name not in PASSED_UNDER or dx is None:
                continue
            for d in (2.0, 2.5, 1.5, 3.0, 1.0, 3.5, 0.5):
                f = int(s + (dx - d) / SPEED)
                for h in (12, 20, 6):
                    if lo <= f < hi and (f, h) not in out:
                        out.append((f, h))
        return out

    def take_star(self, plan, x0, s, stars):
        """A star stays on top of its block: bump the block, step back and jump up through it."""
        bx = min((x for x in self.blocks_with("star", x0, float("inf"), ("bonus", "brick")) if x > x0), default=None)
        if bx is None:
            return None
        at = int(s + (bx - x0) / SPEED)
        tries = [(at + d, h, a, b, c) for d in (-10, -14, -6, -18) for h in (8, 14) for a in (25, 10, 40)
                 for b in (60, 45, 75) for c in (0, 10)]
        for i in range(0, len(tries), self.jobs * 2):
            chunk = [c for c in tries[i:i + self.jobs * 2] if c[0] > plan.last() + 1]
            plans = [plan.copy().jump(f, h).back(f + a, b).jump(f + a + b + c, 26) for f, h, a, b, c in chunk]
            end = [f + a + b + c + 90 for f, h, a, b, c in chunk]
            reps = self.par([(p.lines(), e) for p, e in zip(plans, end)])
            for p, r in zip(plans, reps):
                if alive(r) and r["items"]["pickedUp"].get("star", 0) > stars:
                    return (self.score(r), p)
        return None

    def stars(self, plan, frame):
        return self.runner.run(plan.lines(), frame)["items"]["pickedUp"].get("star", 0)

    def size_at(self, plan, frame):
        return SIZES.index(self.runner.run(plan.lines(), frame)["hero"]["size"])

    def diamonds(self, plan, frame):
        return self.runner.run(plan.lines(), frame)["items"]["pickedUp"].get("diamond", 0)

    def wanted_ahead(self, rep, standalone=False):
        """A living enemy of a kind a mission still wants is within this window's reach."""
        near = rep["enemies"].get("nearest", {})
        for i, name in enumerate(self.names):
            if name in self.want and (rep["play"]["totalM%d" % (i + 1)] or 0) > 0:
                dx = near.get(name)
                if dx is not None and -1.5 <= dx <= STEP * SPEED + 5 and not standalone:
                    return True
                # The report measures the general enemies only: the stand-alone kinds (bats, ghosts,
                # flowers) by where the map placed them, while some are alive.
                if dx is None and name not in SHIELD_KILLS and rep["enemies"]["alive"].get(name) and rep["hero"]:
                    x = hx(rep)
                    if any(k == name and x - 1.5 <= ex <= x + STEP * SPEED + 5 for k, ex, _ in self.lv.enemies()):
                        return True
        return False

    def wanted_left(self, plan, frame):
        return left(self.runner.run(plan.lines(), frame), self.names, self.want)

    def double_jump(self, plan, x0, s, t, cands, better=None, first=8):
        """Two jumps where one will not do (onto a platform over a gap and off it again; a block
        bumped and then its diamond taken from its top)."""
        pairs = []
        for f1, h1 in cands[:first]:
            for gap in (35, 45, 55, 65):
                pairs.append((f1, h1, f1 + h1 + gap))
        for i in range(0, len(pairs), self.jobs * 2):
            chunk = pairs[i:i + self.jobs * 2]
            plans = [plan.copy().jump(f1, h1).jump(f2, 20) for f1, h1, f2 in chunk]
            end = max(f2 for _, _, f2 in chunk) + LOOK
            reps = self.par([(p.lines(), end) for p in plans])
            for p, r in zip(plans, reps):
                if self.good(r, x0, s, end) and (better is None or better(r)):
                    return (self.score(r), p)
        return None

    def back_jump(self, plan, x0, s, t, cands, better):
        """A block bumped from below, then a few steps back and a jump up onto its row for what it
        gave (a diamond floats on the block's top; the used block stays solid, so a second jump from
        under it only bumps it again)."""
        spawned = self.runner.run(plan.lines(), s)["items"]["spawned"].get("diamond", 0)
        # Jumps that reach the block under its middle first (he rises 0.85 units ahead of a press).
        firsts = []
        for bx in self.blocks_with("diamond", x0 + 0.5, x0 + STEP * SPEED + 1.5):
            fb = int(s + (bx - 0.85 - x0) / SPEED)
            firsts += [(fb + d, h) for d in (0, -3, 3, -6, 6) for h in (20, 12) if fb + d > plan.last() + 1]
        firsts = (firsts + [c for c in cands if c not in firsts])[:16]
        reps = self.par([(plan.copy().jump(f, h).lines(), f + 60) for f, h in firsts])
        bumps = [c for c, r in zip(firsts, reps) if alive(r) and r["items"]["spawned"].get("diamond", 0) > spawned]
        tries = [(f, h, a, b, hold) for f, h in bumps[:2] for a in (40, 55) for b in (60, 80, 100, 120)
                 for hold in (20, 26)]
        for i in range(0, len(tries), self.jobs * 2):
            chunk = tries[i:i + self.jobs * 2]
            plans = [plan.copy().jump(f, h).back(f + a, b).jump(f + a + b, hold) for f, h, a, b, hold in chunk]
            ends = [f + a + b + LOOK + 40 for f, _, a, b, _ in chunk]
            reps = self.par([(p.lines(), e) for p, e in zip(plans, ends)])
            for p, r in zip(plans, reps):
                if alive(r) and better(r) and hx(r) > x0:
                    return (self.score(r), p)
        return None

    def blocks_with(self, content, a, b, classes=("bonus", "hidden", "brick")):
        """x of the blocks of these classes in [a, b] holding this content."""
        return [x for _, cls, x, _, props in self.lv.objects if cls in classes and a <= x <= b
                and content in props.get("template", "") + props.get("mapObjHealth", "")]

    def pickups_near(self, rep, x0):
        """Coins above the running line, or blocks with something in them, just ahead, while the
        level's coin or diamond mission is not done."""
        if rep is None:
            return False
        a, b = x0 + 0.5, x0 + STEP * SPEED + 1.5
        seen = ("bonus", "brick")  # the blocks a run can see (a hidden one is found by a bump only)
        if self.shoot and rep["hero"] and rep["hero"]["size"] != "fire" and self.blocks_with("mush", a, b, seen):
            return "power"
        todo = {n for i, n in enumerate(self.names) if (rep["play"]["totalM%d" % (i + 1)] or 0) > 0}
        if todo & SHIELD_KILLS and rep["hero"] and not rep["hero"]["shield"] and self.blocks_with("star", a, b, seen):
            return "star"
        if not todo & {"coin", "diamond"}:
            return False
        found = False
        for _, cls, x, y, props in self.lv.objects:
            if not a <= x <= b:
                continue
            content = props.get("template", "") + props.get("mapObjHealth", "")
            # A diamond block first: it asks for more than a jump (see back_jump).
            if cls in ("bonus", "hidden", "brick") and "diamond" in content and "diamond" in todo:
                return "diamond"
            if cls == "coin" and "coin" in todo and y > 3:
                found = True
            if cls in ("bonus", "hidden", "brick") and "coin" in todo and (cls != "brick" and not content or
                                                                          "coin" in content):
                found = True
        return found

    def x_at(self, plan, frame):
        return hx(self.runner.run(plan.lines(), frame))

    def good(self, rep, x0, s, t):
        if not alive(rep):
            return False
        if SIZES.index(rep["hero"]["size"]) < self.keep_size:
            return False
        if rep["secret"]["inSecretMap"]:
            return True
        return hx(rep) > x0 + 0.35 * SPEED * (t - s)

    def want_near(self, rep, x0):
        """An enemy a mission still needs was placed within reach ahead."""
        if not self.want or rep is None:
            return False
        return left(rep, self.names, self.want) > 0 and self.enemy_ahead(x0 - 8, x0 + STEP * SPEED + 4)

    def enemy_ahead(self, a, b):
        for kind, x, _ in self.lv.enemies():
            if kind in self.want and a <= x <= b:
                return True
        return False

    def enter_pipe(self, plan, marker, inside_check, wait=130, way=1):
        """Onto the pipe at `marker` running right (way 1) or left (-1), stopped on its middle, and
        down it."""
        s = plan.last() + 1
        x0 = self.x_at(plan, s)
        # Under water he moves at half speed and each press is one swim stroke: strokes, not a jump.
        swim = self.runner.run(plan.lines(), s)["secret"]["inSecretMap"] and \
            abs(self.x_at(plan, s + 20) - x0) < 20 * SPEED * 0.8
        speed = SPEED / 2 if swim else SPEED
        run = "Right" if way > 0 else "Left"
        tries = []
        for back in ((40, 60, 80, 100, 20) if swim else (20, 26, 14, 32, 8, 2)):
            for hold in ((6, 8, 10) if swim else (20, 14, 26)):
                fj = int(s + way * (marker - way * 1.2 - x0) / speed - back)
                fj = max(fj, plan.last() + 1)
                if (fj, hold) not in tries:
                    tries.append((fj, hold))
        # Already at the pipe's side: a jump from where he stands, once he has landed.
        for k in (10, 25, 40, 60):
            for hold in ((8,) if swim else (20, 26)):
                tries.append((plan.last() + k, hold))
        for fj, hold in tries:
            p = plan.copy()
            if swim:
                for i in range(hold):  # `hold` strokes, 10 frames apart
                    p.jump(fj + 10 * i, 3)
            else:
                p.jump(fj, hold)
            # Where he is, running on, a little after he would land on the pipe.
            probe = fj + (10 * hold + 60 if swim else 60)
            r = self.runner.run(p.lines(), probe)
            if not alive(r) or r["hero"]["position"][1] < 3.9:
                continue
            xf = hx(r)
            # His speed here (half on foot under water, where he swims).
            r2 = self.runner.run(p.lines(), probe + 10)
            v = abs(hx(r2) - xf) / 10 if r2 else SPEED
            v = v if v > 0.005 else SPEED
            frel = int(probe + way * (marker - 0.02 - xf) / v)
            if frel <= fj:
                continue
            jobs = []
            for d in range(-3, 4) if v < SPEED * 0.8 else range(-2, 3):
                q = p.copy()
                q.events.append((frel + d, "key %s up" % run))
                # Crouch once he stands (a release in the air lets him drop onto the pipe first).
                q.events += [(frel + d + 40, "key Down down"), (frel + d + 48, "key Down up")]
                jobs.append((q, frel + d))
            reps = self.par([(q.lines(), f + 30 + wait) for q, f in jobs])
            for (q, f), rr in zip(jobs, reps):
                if rr and inside_check(rr):
                    q.events.append((f + 30 + wait, "key Right down"))
                    return q
        raise RuntimeError("could not enter the pipe at %.1f" % marker)

    def solve(self, opening=None):
        plan = Plan()
        if opening:
            # A hand-made opening (a power-up fetched, a detour): the search goes on after its last line.
            plan.events = [(int(l.split()[0]), l.split(None, 1)[1]) for l in opening]
        lv = self.lv
        secret = lv.secret()
        if self.secret and secret and secret[0] == "pipe":
            _, enter, spawn, exit_pipe = secret
            if enter < lv.start:
                # An entrance behind the start: back to it first.
                plan.events = [e for e in plan.events if e[1] != "key Right down"] + [(RUN_FROM, "key Left down")]
                plan = self.enter_pipe(plan, enter, lambda r: r["secret"]["warpsEntered"] == 1, way=-1)
            else:
                plan, _ = self.run_to(plan, enter - 5)
                plan = self.enter_pipe(plan, enter, lambda r: r["secret"]["warpsEntered"] == 1)
            plan, _ = self.run_to(plan, exit_pipe - 5)
            plan = self.enter_pipe(plan, exit_pipe, lambda r: r["secret"]["warpsLeft"] == 1 and
                                   not r["secret"]["inSecretMap"] and abs(hx(r) - spawn) < 3, wait=230)
        plan, _ = self.run_to(plan, lv.finish + 1)
        return plan

    def finish(self, plan):
        """The whole run: the report at the end and the frames it needs."""
        end = plan.last() + 60 * 12
        return self.runner.run(plan.lines(), end), end


def won(rep):
    """Three stars and the level-complete panel, with no error line but the game's allowed ones."""
    return bool(rep) and rep["finish"]["starsAwarded"] == 3 and rep["result"]["panel"] == "complete" and \
        not rep["otherErrors"]


def verdict(rep):
    if rep is None:
        return "no report"
    f = rep["finish"]
    return "panel %s, stars %s, errors %d (%d not allowed), time %.1f s, killed %s, coins %d" % (
        rep["result"]["panel"], f["starsAwarded"], rep["errors"], len(rep["otherErrors"]), rep["time"],
        rep["enemies"]["killed"], coins(rep))


def main(argv):
    import argparse
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level", type=int)
    ap.add_argument("--tavlo", default=os.path.join(ROOT, "build", "test", "tavlo"))
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--no-secret", action="store_true")
    ap.add_argument("--hunt", action="store_true", help="try for a stomp at every wanted enemy in reach")
    ap.add_argument("--out")
    ap.add_argument("--from", dest="opening", metavar="FILE",
                    help="start from this input's lines (a hand-made opening before the secret area)")
    a = ap.parse_args(argv)
    out = a.out or os.path.join(ROOT, "tests", "levels", "Level%d.input" % a.level)
    runner = Runner(a.tavlo, a.level)
    if a.check:
        lines = [l for l in open(out).read().splitlines() if l and not l.startswith("#")]
        last = max(int(l.split()[0]) for l in lines)
        rep = runner.run(lines, last + 60 * 12)
        print(verdict(rep))
        return 0 if won(rep) else 1
    solver = Solver(a.level, runner, a.jobs, secret=not a.no_secret, eager=a.hunt)
    try:
        opening = None
        if a.opening:
            opening = [l for l in open(a.opening).read().splitlines() if l.strip() and not l.startswith("#")]
        plan = solver.solve(opening)
    except RuntimeError as e:
        print("level %d: %s" % (a.level, e))
        if solver.partial:
            with open(out + ".partial", "w") as f:
                f.write("\n".join(solver.partial.lines()) + "\n")
            print("the plan so far is in", os.path.relpath(out + ".partial", ROOT))
        return 1
    rep, end = solver.finish(plan)
    print(verdict(rep), "(%d runs)" % runner.runs)
    with open(out, "w") as f:
        f.write("# Level %d solved by tools/solve_level.py: Right held from the popup to the castle, jumps\n"
                "# and steps back at these frames%s. Replays to: %s\n" % (
                    a.level, ", the secret area's pipes on the way" if solver.lv.secret() and
                    solver.lv.secret()[0] == "pipe" and not a.no_secret else "", verdict(rep)))
        f.write("\n".join(plan.lines()) + "\n")
    print("wrote", os.path.relpath(out, ROOT))
    return 0 if won(rep) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
