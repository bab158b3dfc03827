#!/usr/bin/env python3
"""Plays one day of Cellblock Shift through the real window, the way a person would.

The game runs under its own Xvfb display. Each turn the player takes a screenshot, finds the
guard (the blue capsule) and what the screen asks for (green zones: go here, amber: act here,
magenta: rooms to search, the red disc: a riot, cards and buttons), then holds the walking
keys, presses E or Space, or clicks a button with the mouse, and looks again.

    python3 tools/playthrough/play.py --level 6 --seed 1 --shots /tmp/shots

Needs xdotool, ImageMagick's import, Xvfb, python3-pil and python3-numpy.
"""

import argparse
import heapq
import math
import os
import signal
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
W, H = 1280, 720
SCALE = H / 21.2  # pixels per world unit: the camera shows 21.2 units top to bottom

# ---- The hall as a player learns it: walls and furniture, in world units (x, z). ----------

HALF_W, HALF_D = 15.0, 10.0
MID_Z = -1.0
DOORS = [(-8.0, MID_Z), (7.0, MID_Z)]
DOOR_W = 2.2


def _box(cx, cz, sx, sz):
    return (cx - sx / 2, cz - sz / 2, cx + sx / 2, cz + sz / 2)


def _wall(x0, z0, x1, z1, t=0.4):
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    return _box(cx, cz, max(abs(x1 - x0), t), max(abs(z1 - z0), t))


OBSTACLES = [
    _wall(-HALF_W, HALF_D, HALF_W, HALF_D),
    _wall(-HALF_W, -HALF_D, -HALF_W, HALF_D),
    _wall(HALF_W, -HALF_D, HALF_W, HALF_D),
    _wall(-HALF_W, -HALF_D, HALF_W, -HALF_D),
    # the middle wall, open at the doors
    _wall(-HALF_W, MID_Z, -8.0 - DOOR_W / 2, MID_Z),
    _wall(-8.0 + DOOR_W / 2, MID_Z, 7.0 - DOOR_W / 2, MID_Z),
    _wall(7.0 + DOOR_W / 2, MID_Z, HALF_W, MID_Z),
    # the cell fronts (the guard never goes into a cell)
    _wall(-HALF_W, 6.6, -3.0, 6.6),
    _box(-4.0, 2.2, 4.6, 0.7),    # attendance counter
    _box(7.0, 6.6, 1.6, 0.7),     # attendance machine
    _box(-4.5, -4.6, 3.0, 0.7),   # intake desk
    _box(-4.5, -7.7, 3.2, 0.5),   # bench
    _box(9.5, -6.0, 2.2, 1.2),    # parcel table
    _box(5.5, -9.3, 3.6, 0.6),    # parcel shelf
    _box(12.0, 9.3, 3.5, 0.7),    # washing machines
    _box(-0.4, -7.0, 0.6, 3.0),   # store room shelving
]

GRID = 0.25
GUARD_R = 0.5


class WalkGrid:
    """Where the guard fits, on a quarter-unit grid; A* between two points."""

    def __init__(self):
        self.nx = int(2 * HALF_W / GRID)
        self.nz = int(2 * HALF_D / GRID)
        self.free = np.ones((self.nx, self.nz), bool)
        for i in range(self.nx):
            for j in range(self.nz):
                x, z = self.centre(i, j)
                for (x0, z0, x1, z1) in OBSTACLES:
                    if x0 - GUARD_R < x < x1 + GUARD_R and z0 - GUARD_R < z < z1 + GUARD_R:
                        self.free[i, j] = False
                        break

    def centre(self, i, j):
        return -HALF_W + (i + 0.5) * GRID, -HALF_D + (j + 0.5) * GRID

    def cell(self, x, z):
        i = int((x + HALF_W) / GRID)
        j = int((z + HALF_D) / GRID)
        return min(max(i, 0), self.nx - 1), min(max(j, 0), self.nz - 1)

    def nearest_free(self, c):
        if self.free[c]:
            return c
        best, bd = c, 1e9
        for di in range(-8, 9):
            for dj in range(-8, 9):
                i, j = c[0] + di, c[1] + dj
                if 0 <= i < self.nx and 0 <= j < self.nz and self.free[i, j]:
                    d = di * di + dj * dj
                    if d < bd:
                        best, bd = (i, j), d
        return best

    def path(self, start, goal):
        s = self.nearest_free(self.cell(*start))
        g = self.nearest_free(self.cell(*goal))
        openq = [(0.0, s)]
        came = {s: None}
        cost = {s: 0.0}
        while openq:
            _, c = heapq.heappop(openq)
            if c == g:
                break
            for di in (-1, 0, 1):
                for dj in (-1, 0, 1):
                    if not di and not dj:
                        continue
                    n = (c[0] + di, c[1] + dj)
                    if not (0 <= n[0] < self.nx and 0 <= n[1] < self.nz) or not self.free[n]:
                        continue
                    if di and dj and not (self.free[c[0] + di, c[1]] and self.free[c[0], c[1] + dj]):
                        continue
                    nc = cost[c] + (1.414 if di and dj else 1.0)
                    if nc < cost.get(n, 1e9):
                        cost[n] = nc
                        came[n] = c
                        h = math.hypot(n[0] - g[0], n[1] - g[1])
                        heapq.heappush(openq, (nc + h, n))
        if g not in came:
            return [goal]
        cells = []
        c = g
        while c is not None:
            cells.append(c)
            c = came[c]
        cells.reverse()
        points = [self.centre(*c) for c in cells]
        return self.smooth(points) + [goal]

    def line_free(self, a, b):
        steps = int(math.hypot(b[0] - a[0], b[1] - a[1]) / (GRID / 2)) + 1
        for k in range(steps + 1):
            t = k / steps
            if not self.free[self.cell(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)]:
                return False
        return True

    def smooth(self, pts):
        if len(pts) < 3:
            return pts[1:]
        out = []
        anchor = pts[0]
        k = 1
        while k < len(pts):
            j = k
            while j + 1 < len(pts) and self.line_free(anchor, pts[j + 1]):
                j += 1
            out.append(pts[j])
            anchor = pts[j]
            k = j + 1
        return out


# ---- Looking at the screen ----------------------------------------------------------------

def near(img, rgb, tol):
    d = np.abs(img.astype(np.int16) - np.array(rgb, np.int16))
    return (d.max(axis=2) <= tol)


def blobs(mask, min_pixels, cell=8):
    """Groups of set pixels: a coarse flood fill over cell x cell tiles. Returns
    (count, cx, cy, x0, y0, x1, y1) per group, biggest first."""
    h, w = mask.shape
    th, tw = h // cell, w // cell
    tiles = mask[: th * cell, : tw * cell].reshape(th, cell, tw, cell).sum(axis=(1, 3))
    on = tiles >= max(2, cell * cell // 8)
    seen = np.zeros_like(on)
    found = []
    for ty in range(th):
        for tx in range(tw):
            if not on[ty, tx] or seen[ty, tx]:
                continue
            stack = [(ty, tx)]
            seen[ty, tx] = True
            members = []
            while stack:
                y, x = stack.pop()
                members.append((y, x))
                for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
                    if 0 <= ny < th and 0 <= nx < tw and on[ny, nx] and not seen[ny, nx]:
                        seen[ny, nx] = True
                        stack.append((ny, nx))
            count = sum(int(tiles[y, x]) for y, x in members)
            if count < min_pixels:
                continue
            ys = [y for y, _ in members]
            xs = [x for _, x in members]
            wsum = sum(int(tiles[y, x]) for y, x in members)
            cx = sum((x + 0.5) * cell * int(tiles[y, x]) for y, x in members) / wsum
            cy = sum((y + 0.5) * cell * int(tiles[y, x]) for y, x in members) / wsum
            found.append((count, cx, cy, min(xs) * cell, min(ys) * cell,
                          (max(xs) + 1) * cell, (max(ys) + 1) * cell))
    found.sort(reverse=True)
    return found


# Screen areas the HUD covers: nothing in the world is looked for under them.
# Top bar, pause and sound, the health bar and walk-keys card, A and Punch, the task card.
HUD = [(0, 0, 1280, 70), (1150, 0, 1280, 130), (20, 480, 240, 680), (970, 540, 1250, 680),
       (20, 70, 420, 290)]


def hud_mask():
    m = np.ones((H, W), bool)
    for x0, y0, x1, y1 in HUD:
        m[y0:y1, x0:x1] = False
    return m


HUD_MASK = None


class View:
    """One screenshot, read the way a player reads it."""

    def __init__(self, img):
        self.img = img
        r = img[:, :, 0].astype(np.int16)
        g = img[:, :, 1].astype(np.int16)
        b = img[:, :, 2].astype(np.int16)
        self.r, self.g, self.b = r, g, b
        self.cam_x = self._camera_x()

    def px(self, x, y):
        return tuple(int(v) for v in self.img[int(y), int(x)])

    # The hall's east wall against the dark outside tells how far the camera has drifted.
    def _camera_x(self):
        edges = []
        for y in range(300, 421, 15):
            row = self.img[y, 1000:1280].astype(np.int16).sum(axis=1)
            bright = np.nonzero(row > 120)[0]
            if len(bright):
                edges.append(1000 + bright[-1] + 1)
        if not edges:
            return 0.0
        edge = sorted(edges)[len(edges) // 2]
        return HALF_W + 0.2 - (edge - 640) / SCALE

    def cam_z(self, guard_py):
        if guard_py < 357:
            return 0.2
        if guard_py > 363:
            return -0.2
        return (360 - guard_py) / SCALE

    def guard(self):
        m = (self.b > 225) & (self.b - self.r > 120) & (self.b - self.g > 40) & \
            (self.g < 215) & HUD_MASK
        found = blobs(m, 60, cell=4)
        # The attendance machine is blue too: the guard is the blue that is not at the machine.
        found = [f for f in found if math.hypot(*np.subtract(self.to_world(f[1], f[2]),
                                                             (7.0, 6.6))) > 0.8]
        if not found:
            return None
        _, gx, gy = found[0][:3]
        self.cz = self.cam_z(gy)
        return self.to_world(gx, gy), (gx, gy)

    def to_world(self, sx, sy):
        cz = getattr(self, "cz", 0.0)
        return (self.cam_x + (sx - 640) / SCALE, cz + (360 - sy) / SCALE)

    def to_screen(self, wx, wz):
        cz = getattr(self, "cz", 0.0)
        return (640 + (wx - self.cam_x) * SCALE, 360 - (wz - cz) * SCALE)

    def zones(self, kind):
        r, g, b = self.r, self.g, self.b
        if kind == "green":
            m = (g > 150) & (g - r > 32) & (g - b > 30)
        elif kind == "amber":
            m = (r > 150) & (g - b > 50) & (r - g > -10) & (r - g < 40)
        elif kind == "magenta":
            m = (b - g >= 15) & (r - g >= 3) & (r + g + b > 250)
        elif kind == "riot":
            m = (r - g > 55) & (r - g < 120) & (g - b > 0) & (g - b < 50) & (r > 160)
        elif kind == "rioter":
            m = (r > 170) & (r - g > 120) & (r - b > 120)
        else:
            raise ValueError(kind)
        m &= HUD_MASK
        least = {"rioter": 20, "riot": 8000}.get(kind, 150)
        return blobs(m, least, cell=4 if kind == "rioter" else 8)

    def door_shut(self, door):
        sx, sy = self.to_screen(*door)
        y = int(round(sy))
        strip = self.img[y - 3:y + 4, int(sx - 0.7 * SCALE):int(sx + 0.7 * SCALE)].astype(np.int16)
        brown = (strip[:, :, 0] > 150) & (strip[:, :, 1] > 90) & (strip[:, :, 1] < 140) & \
                (strip[:, :, 2] < 80)
        return brown.any(axis=0).mean() > 0.5

    # Cards and buttons, by their colours where the layout puts them.
    def is_colour(self, x, y, rgb, tol=18):
        patch = self.img[y - 3:y + 4, x - 3:x + 4].astype(np.int16)
        return bool((np.abs(patch - np.array(rgb)).max(axis=2) <= tol).mean() > 0.6)

    def search_card(self):
        """The Search card at the top left: one line of hint, where the other task cards
        have three."""
        if not self.is_colour(30, 90, (0, 0, 0), 40):
            return False
        band = self.img[150:172, 60:360].astype(np.int16).min(axis=2) > 200
        low = self.img[184:206, 60:360].astype(np.int16).min(axis=2) > 200
        return band.sum() > 150 and low.sum() < 20

    def green_button(self):
        m = near(self.img, (51, 140, 82), 14)
        found = blobs(m, 2500, cell=8)
        return found[0] if found else None


GOOD = (51, 140, 82)
BAD = (158, 56, 51)
PLAIN = (41, 97, 158)
PHOTO = (143, 153, 163)
TRAY = (8, 10, 15)


# ---- Hands on the keyboard and mouse -------------------------------------------------------

class Hands:
    def __init__(self, env):
        self.env = env
        self.held = set()

    def run(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def hold(self, keys):
        keys = set(keys)
        up = self.held - keys
        down = keys - self.held
        if up:
            self.run("keyup", *sorted(up))
        if down:
            self.run("keydown", *sorted(down))
        self.held = keys

    def release(self):
        self.hold(())

    def tap(self, key, seconds=0.06):
        self.run("keydown", key)
        time.sleep(seconds)
        self.run("keyup", key)

    def click(self, x, y):
        self.release()
        self.run("mousemove", str(int(x)), str(int(y)), "click", "1")
        self.run("mousemove", "5", "715")


def keys_toward(dx, dz):
    n = math.hypot(dx, dz)
    if n < 1e-6:
        return ()
    dx, dz = dx / n, dz / n
    keys = []
    if dz > 0.38:
        keys.append("w")
    elif dz < -0.38:
        keys.append("s")
    if dx > 0.38:
        keys.append("d")
    elif dx < -0.38:
        keys.append("a")
    return keys


def angle_between(keys_a, keys_b):
    """Degrees between the directions two sets of walking keys point."""
    def heading(keys):
        x = ("d" in keys) - ("a" in keys)
        z = ("w" in keys) - ("s" in keys)
        return math.degrees(math.atan2(x, z))
    turn = abs(heading(keys_a) - heading(keys_b)) % 360.0
    return min(turn, 360.0 - turn)


# ---- The player ----------------------------------------------------------------------------

MACHINE = (7.0, 5.0)
# The rooms a hiding prisoner may be in: Laundry, Showers, Store room (their middles).
SEARCH_ROOMS = [(12.0, 7.8), (-12.0, -6.5), (1.0, -7.0)]
WAITING_ZONE = (-4.5, -5.6)
DESK_SPOT = (-4.5, -3.4)
ITEM_DIR = os.path.join(ROOT, "resources", "Items")


def item_pictures():
    """The item pictures a guard learns to tell apart, on the item buttons' grey."""
    pictures = []
    for name in sorted(os.listdir(ITEM_DIR)):
        if not name.endswith(".png"):
            continue
        pic = Image.open(os.path.join(ITEM_DIR, name)).convert("RGBA").resize((120, 120))
        face = Image.new("RGBA", pic.size, (56, 61, 71, 255))
        face.alpha_composite(pic)
        pictures.append((int(name[:2]), name[3:-4],
                         np.asarray(face.convert("RGB").resize((30, 30)), np.int16)))
    return pictures


class Player:
    def __init__(self, env, shots, log):
        self.env = env
        self.hands = Hands(env)
        self.grid = WalkGrid()
        self.shots = shots
        self.log = log
        self.pictures = item_pictures()
        self.last_e = 0.0
        self.last_click = 0.0
        self.belongings_checked = False
        self.last_shot = {}
        self.activity = "start"
        self.last_pos = None
        self.stuck_since = None
        self.result = None
        self.searched = []
        self.target = None
        self.facing = None
        self.facing_ready = 0.0
        self.riot_seen = 0.0
        self.last_punch = 0.0

    def say(self, text):
        print("%7.1f  %s" % (time.time() - self.t0, text), file=self.log, flush=True)

    def look(self):
        out = subprocess.run(["import", "-window", "root", "png:-"], env=self.env,
                             capture_output=True, check=True).stdout
        from io import BytesIO
        self.frame = Image.open(BytesIO(out)).convert("RGB")
        return View(np.asarray(self.frame))

    def shot(self, label, every=4.0):
        now = time.time()
        if now - self.last_shot.get(label, 0.0) < every:
            return
        self.last_shot[label] = now
        n = len(os.listdir(self.shots))
        self.frame.save(os.path.join(self.shots, "%03d-%s.png" % (n, label)))

    def press_e(self, every=0.8):
        if time.time() - self.last_e < every:
            return
        self.hands.release()
        self.hands.tap("e")
        self.last_e = time.time()

    def click(self, x, y, what):
        if time.time() - self.last_click < 0.6:
            return
        self.say("click %s at %d,%d" % (what, x, y))
        self.hands.click(x, y)
        self.last_click = time.time()

    # -- cards --

    def cards(self, v):
        if v.is_colour(680, 495, BAD) and v.is_colour(520, 400, GOOD):
            self.shot("day-won", 0)
            self.result = "won"
            return True
        if v.is_colour(680, 495, BAD) and v.is_colour(380, 495, GOOD):
            self.shot("day-failed", 0)
            self.result = "failed"
            return True
        if v.is_colour(330, 200, PHOTO, 12):
            return self.prisoner_file(v)
        if v.is_colour(330, 278, TRAY, 10) and v.is_colour(995, 260, PLAIN):
            return self.parcel_view(v)
        if v.is_colour(640, 420, PLAIN) and v.is_colour(480, 420, (20, 25, 35), 25):
            self.shot("task-failed", 0)
            self.click(640, 420, "Continue (task failed)")
            return True
        # "Pick up parcel" sits just above the on-screen A and Punch buttons.
        if v.is_colour(995, 440, GOOD) and v.is_colour(1225, 500, GOOD):
            self.shot("pick-up")
            self.click(1110, 445, "Pick up parcel")
            return True
        button = v.green_button()
        if button:
            _, cx, cy = button[:3]
            if v.is_colour(int(cx), int(cy - 80), (20, 25, 35), 30) or cy < 560:
                self.shot("card", 2.0)
                self.click(cx, cy, "green card button")
                self.target = None
                time.sleep(0.4)
                return True
        return False

    def prisoner_file(self, v):
        self.shot("prisoner-file", 3.0)
        if not self.belongings_checked:
            self.click(430, 565, "Check belongings")
            self.belongings_checked = True
        elif v.is_colour(695, 442, BAD, 20) and v.is_colour(935, 495, BAD, 20):
            self.click(815, 450, "Stamp file")
        else:
            self.shot("file-stamped", 0)
            self.click(700, 565, "Hand in file")
            self.belongings_checked = False
        time.sleep(0.5)
        return True

    def parcel_view(self, v):
        self.shot("parcel-view", 3.0)
        img = v.img
        forbidden = None
        seen = []
        for i in range(5):
            x = 260 + 140 * i
            y = 278
            if v.is_colour(x, y - 50, TRAY, 8):
                continue
            crop = Image.fromarray(img[y - 60:y + 60, x - 60:x + 60]).resize((30, 30))
            c = np.asarray(crop, np.int16)
            best = min(self.pictures, key=lambda p: np.abs(p[2] - c).mean())
            seen.append(best[1])
            if best[0] % 2 == 1 and forbidden is None:
                forbidden = (x, y, best[1])
        if forbidden:
            x, y, name = forbidden
            self.say("parcel holds %s: taking out the %s" % (", ".join(seen), name))
            self.click(x, y, "item " + name)
            time.sleep(0.5)
            self.last_click = 0
            self.click(995, 278, "Take out")
            time.sleep(0.5)
        else:
            self.say("parcel holds %s: clean" % ", ".join(seen))
            self.shot("parcel-clean", 0)
            self.click(640, 596, "Done checking")
            time.sleep(0.5)
        return True

    # -- walking --

    def walk(self, v, at, goal, within):
        d = math.hypot(goal[0] - at[0], goal[1] - at[1])
        if d <= within:
            self.hands.release()
            return True
        path = self.grid.path(at, goal)
        nxt = goal
        for p in path:
            if math.hypot(p[0] - at[0], p[1] - at[1]) > 0.35:
                nxt = p
                break
        # A shut swing door between here and the next turn: open it first.
        if (at[1] - MID_Z) * (nxt[1] - MID_Z) < 0 or abs(at[1] - MID_Z) < 1.0:
            for door in DOORS:
                if abs(at[0] - door[0]) < 1.0 and abs(at[1] - door[1]) < 1.7 and \
                        (at[1] - MID_Z) * (goal[1] - MID_Z) < 0 and v.door_shut(door):
                    self.say("door at %.0f shut: E" % door[0])
                    self.press_e(1.5)
                    return False
        keys = keys_toward(nxt[0] - at[0], nxt[1] - at[1])
        if d < 1.2:
            self.hands.hold(keys)
            time.sleep(0.06)
            self.hands.release()
        else:
            self.hands.hold(keys)
        return False

    def nearest(self, found, at, v, skip=()):
        best = None
        for blob in found:
            w = v.to_world(blob[1], blob[2])
            if any(math.hypot(w[0] - s[0], w[1] - s[1]) < r for s, r in skip):
                continue
            d = math.hypot(w[0] - at[0], w[1] - at[1])
            if best is None or d < best[0]:
                best = (d, w, blob)
        return best

    def fight(self, at, rioters):
        """One rioter at a time, until he goes down grey (or out of sight under the bodies):
        walk up to him, then short steps onto him, each followed by a punch; then the next
        nearest."""
        self.shot("riot", 3.0)
        if self.target is not None:
            d, w = min((math.hypot(r[0] - self.target[0], r[1] - self.target[1]), r)
                       for r in rioters)
            self.target = w if d < 1.2 else None
        if self.target is None:
            self.target = min(rioters, key=lambda r: math.hypot(r[0] - at[0], r[1] - at[1]))
            self.say("riot: going for the rioter at %.1f,%.1f" % self.target)
        w = self.target
        d = math.hypot(w[0] - at[0], w[1] - at[1])
        keys = tuple(keys_toward(w[0] - at[0], w[1] - at[1]))
        if d > 2.5:
            self.walk(self.v, at, w, 0.0)
            self.turn_to(tuple(sorted(self.hands.held)))
            return
        # Near him, only short steps: the guard covers 4.5 units a second and walks through
        # people. Step onto him (someone inside the guard's own body is hit whichever way
        # the guard faces; a step also turns the guard toward him) and punch.
        self.turn_to(keys)
        step = min(max(d / 4.5 - 0.03, 0.03), 0.15)
        self.hands.hold(keys)
        time.sleep(step)
        if time.time() - self.last_punch >= 0.5:
            self.punch(d, keys)
        self.hands.release()

    def free_step(self, at, direction):
        """The walking keys closest to the direction whose short step stays clear of walls."""
        heading = math.atan2(direction[0], direction[1])
        options = []
        for k in range(8):
            a = k * math.pi / 4
            keys = tuple(keys_toward(math.sin(a), math.cos(a)))
            off = abs((a - heading + math.pi) % (2 * math.pi) - math.pi)
            to = (at[0] + 0.8 * math.sin(a), at[1] + 0.8 * math.cos(a))
            if self.grid.line_free(at, to):
                options.append((off, keys))
        return min(options)[1] if options else tuple(keys_toward(*direction))

    def turn_to(self, keys):
        """Keeps track of which way the guard faces: the way he last walked, once he has had
        the time to turn."""
        if not keys or keys == self.facing:
            return
        turn = angle_between(self.facing, keys) if self.facing else 180.0
        self.facing_ready = time.time() + turn / 540.0
        self.facing = keys

    def punch(self, d, keys):
        self.hands.tap("space", 0.05)
        self.last_punch = time.time()
        self.say("punch at %.1f away, facing %s" % (d, "".join(keys)))

    def world(self, v):
        g = v.guard()
        if not g:
            self.hands.release()
            return
        at, _ = g
        self.v = v
        rioters = [v.to_world(b[1], b[2]) for b in v.zones("rioter")]
        rioters = [w for w in rioters if w[1] < 6.0]
        riot_disc = v.zones("riot")
        if rioters and (riot_disc or self.activity == "riot"):
            self.activity = "riot"
            self.riot_seen = time.time()
            self.fight(at, rioters)
            return
        # Standing rioters can be hidden under the guard or the bodies already down: keep at
        # the one last seen for a while.
        if self.activity == "riot" and self.target and time.time() - self.riot_seen < 15:
            self.fight(at, [self.target])
            return
        self.target = None
        if riot_disc:
            d, w, _ = self.nearest(riot_disc, at, v)
            self.activity = "riot"
            self.walk(v, at, w, 0.5)
            return
        if v.search_card():
            self.activity = "search"
            self.shot("search", 3.0)
            left = [r for r in SEARCH_ROOMS if r not in self.searched] or SEARCH_ROOMS
            if len(left) == len(SEARCH_ROOMS):
                self.searched = []
            room = min(left, key=lambda r: math.hypot(r[0] - at[0], r[1] - at[1]))
            if self.walk(v, at, room, 0.6):
                self.searched.append(room)
            return
        rooms = v.zones("magenta")
        if rooms:
            self.activity = "search"
            self.shot("search", 3.0)
            d, w, _ = self.nearest(rooms, at, v)
            self.walk(v, at, w, 0.4)
            return
        # A new prisoner is on his way to the waiting area: wait for him at the desk and
        # press A there until his file opens.
        waiting = self.nearest(v.zones("green"), WAITING_ZONE, v)
        if waiting and waiting[0] < 1.0:
            self.activity = "new-prisoner"
            self.shot("new-prisoner", 3.0)
            if self.walk(v, at, DESK_SPOT, 0.4):
                self.press_e(1.5)
            return
        green = self.nearest(v.zones("green"), at, v, skip=[(WAITING_ZONE, 1.0)])
        amber = self.nearest([b for b in v.zones("amber") if b[0] > 600], at, v,
                             skip=[(MACHINE, 2.2)])
        if green:
            d, w, _ = green
            at_machine = math.hypot(w[0] - MACHINE[0], w[1] - MACHINE[1]) < 1.0
            self.activity = "machine" if at_machine else "green"
            self.shot(self.activity, 3.0)
            if self.walk(v, at, w, 0.4) and at_machine:
                self.press_e(1.2)
            return
        if amber:
            d, w, _ = amber
            self.activity = "amber"
            self.shot("amber", 3.0)
            if self.walk(v, at, w, 0.3):
                self.press_e(0.7)
            return
        self.hands.release()

    def play(self, seconds):
        self.t0 = time.time()
        global HUD_MASK
        HUD_MASK = hud_mask()
        while time.time() - self.t0 < seconds and self.result is None:
            v = self.look()
            if self.cards(v):
                self.hands.release()
                continue
            self.world(v)
        self.hands.release()
        return self.result


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--shots", default=None, help="folder for the screenshots taken on the way")
    ap.add_argument("--display", default=":77")
    ap.add_argument("--seconds", type=float, default=900)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/desktop/cellblock"))
    args = ap.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    shots = args.shots or tempfile.mkdtemp(prefix="playthrough-shots-")
    os.makedirs(shots, exist_ok=True)
    data = tempfile.mkdtemp(prefix="playthrough-data-")
    env = dict(os.environ, DISPLAY=args.display)
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "%dx%dx24" % (W, H)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    game = subprocess.Popen([args.binary, "--level", str(args.level), "--seed", str(args.seed),
                             "--data-dir", data, "--window", "%dx%d" % (W, H)], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(3.0)
        player = Player(env, shots, sys.stdout)
        result = player.play(args.seconds)
        print("day %s; screenshots in %s" % (result or "not finished", shots))
        return 0 if result == "won" else 1
    finally:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
        xvfb.terminate()


if __name__ == "__main__":
    sys.exit(main())
