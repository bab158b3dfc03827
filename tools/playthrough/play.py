#!/usr/bin/python3
"""Plays one day of Cellblock Shift through the real window, the way a person would.

The game runs under its own Xvfb display. Each turn the player looks at the newest frame of
the screen, finds the guard it plays (the blue uniform with the yellow trim; the green and the
maroon guards are the other two) and what the screen asks for: green marks (go here), amber
marks (act here, E), magenta marks (rooms to search), the red riot disc and the red rioters,
the modal card in the middle and the buttons in the side columns. Then it holds the walking
keys, presses E or Space, or clicks with the mouse, and looks again. It reads the hall's
outer walls to know where the camera is, the cards by their colours and, where it has to,
their texts with tesseract. Nothing is read from the game but the screen; the process is only
watched to know when it has ended.

    /usr/bin/python3 tools/playthrough/play.py --level 3 --seed 1 --shots /tmp/shots

It prints what it does, keeps screenshots of the telling moments in --shots and ends with the
text of the day's result card. Exit status 0 when the day was won. test_play.py beside it
checks the helpers that need no display (run by hand, with unittest).

Needs Xvfb, xdotool, ffmpeg (its x11grab input takes the screenshots), tesseract, and a
python3 with PIL and numpy (Debian's python3-pil and python3-numpy; hence /usr/bin/python3).
"""

import argparse
import heapq
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np
from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
W, H = 1280, 720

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
    _box(1.5, 7.6, 1.6, 1.6),     # the clock's stand
    _box(-4.5, -4.6, 3.0, 0.7),   # intake desk
    _box(-4.5, -7.7, 3.2, 0.5),   # bench
    _box(9.5, -6.0, 2.2, 1.2),    # parcel table
    _box(13.0, -3.5, 2.0, 2.0),   # parcel pile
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
                self.free[i, j] = not self._blocked(*self.centre(i, j))

    @staticmethod
    def _blocked(x, z):
        return any(x0 - GUARD_R < x < x1 + GUARD_R and z0 - GUARD_R < z < z1 + GUARD_R
                   for (x0, z0, x1, z1) in OBSTACLES)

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

    def _neighbours(self, c):
        for di in (-1, 0, 1):
            for dj in (-1, 0, 1):
                n = (c[0] + di, c[1] + dj)
                if (di or dj) and 0 <= n[0] < self.nx and 0 <= n[1] < self.nz and \
                        self.free[n]:
                    # no cutting a wall's corner
                    if di and dj and not (self.free[c[0] + di, c[1]] and
                                          self.free[c[0], c[1] + dj]):
                        continue
                    yield n, (1.414 if di and dj else 1.0)

    def _search(self, s, g):
        openq = [(0.0, s)]
        came = {s: None}
        cost = {s: 0.0}
        while openq:
            _, c = heapq.heappop(openq)
            if c == g:
                break
            for n, step in self._neighbours(c):
                nc = cost[c] + step
                if nc < cost.get(n, 1e9):
                    cost[n] = nc
                    came[n] = c
                    heapq.heappush(openq, (nc + math.hypot(n[0] - g[0], n[1] - g[1]), n))
        return came

    def path(self, start, goal):
        """Turning points from start to goal, the goal last."""
        s = self.nearest_free(self.cell(*start))
        g = self.nearest_free(self.cell(*goal))
        came = self._search(s, g)
        if g not in came:
            return [goal]
        cells = []
        c = g
        while c is not None:
            cells.append(c)
            c = came[c]
        cells.reverse()
        return self.smooth([self.centre(*c) for c in cells]) + [goal]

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


# ---- Taking screenshots --------------------------------------------------------------------

class Screen:
    """The display as a stream of frames from ffmpeg's x11grab; a reader thread keeps only
    the newest, so a look is never a stale frame from a queue."""

    def __init__(self, display, fps=8):
        self.proc = subprocess.Popen(
            ["ffmpeg", "-loglevel", "error", "-f", "x11grab", "-framerate", str(fps),
             "-video_size", "%dx%d" % (W, H), "-i", display, "-f", "rawvideo",
             "-pix_fmt", "rgb24", "-"], stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        self.frame = None
        self.count = 0
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        size = W * H * 3
        while True:
            data = self.proc.stdout.read(size)
            if len(data) < size:
                return
            with self.lock:
                self.frame = data
                self.count += 1

    def grab(self, newer_than=0, wait=3.0):
        """The newest frame (H x W x 3), waiting for one newer than frame number
        `newer_than`."""
        end = time.time() + wait
        while time.time() < end:
            with self.lock:
                if self.frame is not None and self.count > newer_than:
                    return self.count, np.frombuffer(self.frame, np.uint8).reshape(H, W, 3)
            time.sleep(0.02)
        raise RuntimeError("no frame from the screen")

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(3)
        except subprocess.TimeoutExpired:
            self.proc.kill()


# ---- Looking at the screen -----------------------------------------------------------------

def near(img, rgb, tol):
    d = np.abs(img.astype(np.int16) - np.array(rgb, np.int16))
    return d.max(axis=2) <= tol


def _flood(on, start, seen):
    th, tw = on.shape
    stack = [start]
    seen[start] = True
    members = []
    while stack:
        y, x = stack.pop()
        members.append((y, x))
        for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
            if 0 <= ny < th and 0 <= nx < tw and on[ny, nx] and not seen[ny, nx]:
                seen[ny, nx] = True
                stack.append((ny, nx))
    return members


def blobs(mask, min_pixels, cell=8):
    """Groups of set pixels: a coarse flood fill over cell x cell tiles. Returns
    (count, cx, cy, x0, y0, x1, y1) per group, biggest first."""
    h, w = mask.shape
    th, tw = h // cell, w // cell
    tiles = mask[: th * cell, : tw * cell].reshape(th, cell, tw, cell).sum(axis=(1, 3))
    on = tiles >= max(2, cell * cell // 8)
    seen = np.zeros_like(on)
    found = []
    for ty, tx in zip(*np.nonzero(on)):
        if seen[ty, tx]:
            continue
        members = _flood(on, (ty, tx), seen)
        weights = np.array([int(tiles[y, x]) for y, x in members], float)
        count = int(weights.sum())
        if count < min_pixels:
            continue
        ys = np.array([y for y, _ in members])
        xs = np.array([x for _, x in members])
        cx = float(((xs + 0.5) * cell * weights).sum() / count)
        cy = float(((ys + 0.5) * cell * weights).sum() / count)
        found.append((count, cx, cy, int(xs.min()) * cell, int(ys.min()) * cell,
                      int(xs.max() + 1) * cell, int(ys.max() + 1) * cell))
    found.sort(reverse=True)
    return found


def runs(flags):
    """Middles of the runs of set entries in a 1-D array of flags."""
    out, start = [], None
    for i, f in enumerate(list(flags) + [False]):
        if f and start is None:
            start = i
        elif not f and start is not None:
            out.append((start + i - 1) / 2.0)
            start = None
    return out


WALL_RIM = (51, 54, 61)
DEFAULT_SCALE = 31.6   # pixels per world unit at 1280 x 720
HALL_TOP = 85          # the screen row of the north wall's middle: the camera pans only sideways
# Screen areas the HUD covers: the top bar and the two side columns.
HUD = [(0, 0, W, 76), (0, 0, 128, H), (1152, 0, W, H)]


def hud_mask():
    m = np.ones((H, W), bool)
    for x0, y0, x1, y1 in HUD:
        m[y0:y1, x0:x1] = False
    return m


HUD_MASK = hud_mask()


class Camera:
    """Where the hall is on screen, from the dark rims along its outer walls: each wall
    shows two rim lines, the wall's middle between them."""

    def __init__(self, img):
        rim = near(img, WALL_RIM, 4)
        xs = self._wall_lines(rim[450:700].mean(axis=0))
        ys = self._wall_lines(rim[:, 300:900].mean(axis=1))
        self.scale = DEFAULT_SCALE
        if len(xs) >= 2 and xs[-1] - xs[0] > 20 * DEFAULT_SCALE:
            self.scale = (xs[-1] - xs[0]) / (2 * HALF_W)
        if xs and xs[0] < W / 2:
            self.x0 = xs[0] + HALF_W * self.scale      # screen x of world x = 0
        elif xs:
            self.x0 = xs[-1] - HALF_W * self.scale
        else:
            self.x0 = W / 2
        top = ys[0] if ys and ys[0] < 200 else HALL_TOP
        self.y0 = top + HALF_D * self.scale            # screen y of world z = 0

    @staticmethod
    def _wall_lines(profile):
        lines = runs(profile > 0.6)
        # pair the two rims of each wall
        walls = []
        for v in lines:
            if walls and v - walls[-1][-1] < 16:
                walls[-1].append(v)
            else:
                walls.append([v])
        return [sum(w) / len(w) for w in walls if len(w) == 2]

    def to_world(self, sx, sy):
        return ((sx - self.x0) / self.scale, (self.y0 - sy) / self.scale)

    def to_screen(self, wx, wz):
        return (self.x0 + wx * self.scale, self.y0 - wz * self.scale)


class View:
    """One screenshot, read the way a player reads it."""

    def __init__(self, img):
        self.img = img
        self.r = img[:, :, 0].astype(np.int16)
        self.g = img[:, :, 1].astype(np.int16)
        self.b = img[:, :, 2].astype(np.int16)
        self.cam = Camera(img)

    def to_world(self, sx, sy):
        return self.cam.to_world(sx, sy)

    def to_screen(self, wx, wz):
        return self.cam.to_screen(wx, wz)

    def guard(self):
        """The player's guard: the blue of his uniform (the attendance machine's blue is
        paler and greyer), with the yellow of his trim beside it. His name label covers the
        middle of him, so the blue comes in pieces: they are taken together."""
        r, g, b = self.r, self.g, self.b
        blue = (b > 180) & (b - r > 130) & (b - g > 95) & HUD_MASK
        found = [f for f in blobs(blue, 10, cell=4) if self._has_trim(f)]
        if not found:
            return None
        _, gx, gy = found[0][:3]
        ys, xs = np.nonzero(blue[max(int(gy) - 22, 0):int(gy) + 22,
                                 max(int(gx) - 22, 0):int(gx) + 22])
        gx, gy = xs.mean() + max(int(gx) - 22, 0), ys.mean() + max(int(gy) - 22, 0)
        return self.to_world(gx, gy), (gx, gy)

    def _has_trim(self, blob):
        x0, y0, x1, y1 = blob[3:7]
        patch = self.img[max(y0 - 6, 0):y1 + 6, max(x0 - 6, 0):x1 + 6].astype(np.int16)
        yellow = (patch[:, :, 0] > 190) & (patch[:, :, 1] > 170) & (patch[:, :, 2] < 120)
        return yellow.sum() >= 6

    def marks(self, kind):
        r, g, b = self.r, self.g, self.b
        if kind == "green":
            m = (g > 120) & (g - r > 40) & (g - b > 35) & (g - r < 75)
        elif kind == "amber":
            m = (r > 140) & (g - b > 45) & (g - b < 110) & (r - g > -5) & (r - g < 35)
        elif kind == "magenta":
            m = (b - g >= 25) & (r - g >= 25) & (r + g + b > 250)
        elif kind == "riot":
            m = (r - g > 55) & (r - g < 120) & (g - b > -10) & (g - b < 50) & (r > 150)
        elif kind == "rioter":
            m = (r > 180) & (r - g > 130) & (r - b > 140)
        else:
            raise ValueError(kind)
        m &= HUD_MASK
        least = {"rioter": 60, "riot": 8000, "green": 700, "amber": 600}.get(kind, 400)
        return blobs(m, least, cell=4 if kind == "rioter" else 8)

    def door_shut(self, door):
        sx, sy = self.to_screen(*door)
        y = int(round(sy))
        half = int(0.7 * self.cam.scale)
        strip = self.img[y - 4:y + 5, int(sx) - half:int(sx) + half].astype(np.int16)
        brown = (strip[:, :, 0] > 120) & (strip[:, :, 1] > 70) & (strip[:, :, 1] < 125) & \
                (strip[:, :, 2] < 70) & (strip[:, :, 0] - strip[:, :, 2] > 70)
        return brown.any(axis=0).mean() > 0.5

    # Cards and buttons, by their colours.
    def is_colour(self, x, y, rgb, tol=18):
        patch = self.img[y - 3:y + 4, x - 3:x + 4].astype(np.int16)
        return bool((np.abs(patch - np.array(rgb)).max(axis=2) <= tol).mean() > 0.6)

    def card(self):
        """The modal card's rectangle (x0, y0, x1, y1), or None: the panel's dark blue over
        a good part of the middle of the screen."""
        m = near(self.img, CARD, 3)
        found = blobs(m, 30000, cell=8)
        return found[0][3:7] if found else None

    def buttons(self, rgb, least=2500, area=None):
        m = near(self.img, rgb, 10)
        if area:
            x0, y0, x1, y1 = area
            keep = np.zeros_like(m)
            keep[y0:y1, x0:x1] = True
            m &= keep
        return blobs(m, least, cell=8)


CARD = (20, 26, 36)
GOOD = (51, 140, 82)
BAD = (158, 56, 51)
PLAIN = (41, 97, 158)
TRAY = (8, 10, 15)


def read_text(img, box=None, invert=True):
    """The text in a part of the screen, by tesseract."""
    pic = Image.fromarray(np.ascontiguousarray(img))
    if box:
        pic = pic.crop(box)
    pic = pic.convert("L")
    if invert:  # white on dark reads better as dark on white
        pic = pic.point(lambda v: 255 - v)
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        pic.save(f.name)
        out = subprocess.run(["tesseract", f.name, "-", "--psm", "6"], capture_output=True,
                             text=True, check=False).stdout
    return " ".join(out.split())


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
        self.run("mousemove", "640", "715")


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


# ---- The player ----------------------------------------------------------------------------

MACHINE = (7.0, 5.0)
# The rooms a hiding prisoner may be in: Laundry, Showers, Store room (their middles).
SEARCH_ROOMS = [(12.0, 7.8), (-12.0, -6.5), (1.0, -7.0)]
WAITING_ZONE = (-4.5, -5.6)
DESK_SPOT = (-4.5, -3.4)
ITEM_DIR = os.path.join(ROOT, "resources", "Items")
FORBIDDEN = {"Pills", "Syringe", "Knife", "PowderBag", "Phone", "Pistol"}


def item_pictures():
    """The item pictures a guard learns to tell apart, on the item buttons' grey."""
    pictures = []
    for name in sorted(os.listdir(ITEM_DIR)):
        if not name.endswith(".png"):
            continue
        pic = Image.open(os.path.join(ITEM_DIR, name)).convert("RGBA").resize((120, 120))
        face = Image.new("RGBA", pic.size, (56, 61, 71, 255))
        face.alpha_composite(pic)
        pictures.append((name[3:-4], np.asarray(face.convert("RGB").resize((30, 30)),
                                                np.int16)))
    return pictures


class Player:
    def __init__(self, env, screen, shots, log):
        self.env = env
        self.screen = screen
        self.hands = Hands(env)
        self.grid = WalkGrid()
        self.shots = shots
        self.log = log
        self.pictures = item_pictures()
        self.t0 = time.time()
        self.seen_frame = 0
        self.last_e = 0.0
        self.last_click = 0.0
        self.last_shot = {}
        self.activity = "start"
        self.result = None
        self.result_text = ""
        self.searched = []
        self.target = None
        self.riot_seen = 0.0
        self.last_punch = 0.0
        self.close_since = None
        self.card_text = {}
        self.belongings_checked = False

    def say(self, text):
        print("%7.1f  %s" % (time.time() - self.t0, text), file=self.log, flush=True)

    def look(self):
        self.seen_frame, img = self.screen.grab(self.seen_frame)
        self.frame = img
        return View(img)

    def shot(self, label, every=4.0):
        now = time.time()
        if now - self.last_shot.get(label, 0.0) < every:
            return
        self.last_shot[label] = now
        n = len(os.listdir(self.shots))
        Image.fromarray(self.frame).save(os.path.join(self.shots, "%03d-%s.png" % (n, label)))

    def press_e(self, every=0.8):
        if time.time() - self.last_e < every:
            return
        self.hands.release()
        self.hands.tap("e")
        self.last_e = time.time()

    def click(self, x, y, what):
        if time.time() - self.last_click < 0.5:
            return
        self.say("click %s at %d,%d" % (what, x, y))
        self.hands.click(x, y)
        self.last_click = time.time()

    # -- cards --

    def text_of(self, v, box):
        """The card's text, read once per card look (cards do not change while read)."""
        key = (box, v.img[box[1]:box[3]:16, box[0]:box[2]:16].tobytes())
        if key not in self.card_text:
            self.card_text = {key: read_text(v.img, box)}
        return self.card_text[key]

    def cards(self, v):
        box = v.card()
        if box is None:
            return self.side_buttons(v)
        self.hands.release()
        if v.is_colour(330, 278, TRAY, 10) and v.is_colour(908, 254, PLAIN):
            return self.parcel_view(v)
        text = self.text_of(v, box)
        if re.search(r"\bShift (complete|failed)\b", text, re.I):
            return self.day_result(text)
        if re.match(r"\s*Prisoner file", text, re.I):
            return self.prisoner_file(v, box)
        return self.press_card_button(v, box, text)

    def press_card_button(self, v, box, text):
        found = v.buttons(GOOD, area=box) or v.buttons(PLAIN, area=box)
        if not found:
            return True
        _, cx, cy = found[0][:3]
        self.shot("card", 2.0)
        self.say("card: %s" % text[:100])
        self.click(cx, cy, "card button")
        self.target = None
        return True

    def side_buttons(self, v):
        """A task's button in the right column ("Pick up parcel")."""
        found = v.buttons(GOOD, least=1500, area=(1152, 200, W, H))
        if not found:
            return False
        _, cx, cy = found[0][:3]
        self.shot("side-button", 3.0)
        self.click(cx, cy, "side button")
        return True

    def day_result(self, text):
        self.shot("day-result", 0)
        self.result_text = text
        self.result = "won" if re.search(r"\bShift complete\b", text, re.I) else "failed"
        self.say("result card: %s" % text)
        return True

    def prisoner_file(self, v, box):
        """Belongings first (the blue button), then the red stamp; once stamped, the hand-in
        button turns from dim to bright green."""
        self.shot("prisoner-file", 2.0)
        hand_in = v.buttons(GOOD, least=1500, area=box)
        stamp = v.buttons(BAD, least=1500, area=box)
        belongings = v.buttons(PLAIN, least=1500, area=box)
        if hand_in:
            pick, what = hand_in[0], "Hand in file"
            self.belongings_checked = False
        elif not self.belongings_checked and belongings:
            pick, what = belongings[0], "Check belongings"
            self.belongings_checked = True
        elif stamp:
            pick, what = stamp[0], "Stamp file"
        else:
            return True
        self.click(pick[1], pick[2], what)
        time.sleep(0.3)
        return True

    def parcel_view(self, v):
        self.shot("parcel-view", 3.0)
        forbidden, seen = self.parcel_items(v)
        if forbidden:
            x, y, name = forbidden
            self.say("parcel holds %s: taking out the %s" % (", ".join(seen), name))
            self.click(x, y, "item " + name)
            time.sleep(0.3)
            self.last_click = 0
            self.click(995, 278, "Take out")
        else:
            self.say("parcel holds %s: clean" % ", ".join(seen))
            self.shot("parcel-clean", 0)
            self.click(640, 596, "Done checking")
        time.sleep(0.4)
        return True

    def parcel_items(self, v):
        forbidden = None
        seen = []
        for i in range(5):
            x, y = 260 + 140 * i, 278
            if v.is_colour(x, y - 50, TRAY, 8):
                continue
            crop = Image.fromarray(v.img[y - 60:y + 60, x - 60:x + 60]).resize((30, 30))
            c = np.asarray(crop, np.int16)
            name = min(self.pictures, key=lambda p: np.abs(p[1] - c).mean())[0]
            seen.append(name)
            if name in FORBIDDEN and forbidden is None:
                forbidden = (x, y, name)
        return forbidden, seen

    # -- walking --

    def door_in_the_way(self, v, at, goal):
        """A shut swing door right ahead, on the way to the other side of the middle wall."""
        if (at[1] - MID_Z) * (goal[1] - MID_Z) >= 0:
            return None
        for door in DOORS:
            if abs(at[0] - door[0]) < 1.0 and abs(at[1] - door[1]) < 1.7 and v.door_shut(door):
                return door
        return None

    def walk(self, v, at, goal, within):
        d = math.hypot(goal[0] - at[0], goal[1] - at[1])
        if d <= within:
            self.hands.release()
            return True
        door = self.door_in_the_way(v, at, goal)
        if door:
            self.say("door at %.0f shut: E" % door[0])
            self.press_e(1.5)
            return False
        nxt = goal
        for p in self.grid.path(at, goal):
            if math.hypot(p[0] - at[0], p[1] - at[1]) > 0.35:
                nxt = p
                break
        keys = keys_toward(nxt[0] - at[0], nxt[1] - at[1])
        self.hands.hold(keys)
        if d < 1.2:  # close: a short step, then look again
            time.sleep(0.06)
            self.hands.release()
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

    # -- the riot --

    def fight(self, at, rioters):
        """One rioter at a time, until he goes down grey (or out of sight under the bodies):
        walk up to him, then short steps onto him, each followed by a punch."""
        self.shot("riot", 3.0)
        self.keep_target(at, rioters)
        w = self.target
        d = math.hypot(w[0] - at[0], w[1] - at[1])
        keys = tuple(keys_toward(w[0] - at[0], w[1] - at[1]))
        if d > 1.4:
            self.walk(self.v, at, w, 0.0)
            return
        # Close: a short step toward him turns the guard to face him, then a punch. Only his
        # last seen place is known, so the step stays short. Right on top of him only the
        # edge of him shows and the guard may face past him: after a while of that, step
        # back and come at him again.
        if d > 0.6:
            self.close_since = None
        elif self.close_since is None:
            self.close_since = time.time()
        if self.close_since and time.time() - self.close_since > 1.5:
            self.say("too close to aim: stepping back")
            self.hands.hold(keys_toward(at[0] - w[0], at[1] - w[1]))
            time.sleep(0.25)
            self.hands.release()
            self.close_since = None
            return
        self.hands.hold(keys)
        time.sleep(0.08)
        self.hands.release()
        if time.time() - self.last_punch >= 0.35:
            self.hands.tap("space", 0.05)
            self.last_punch = time.time()
            self.say("punch at %.1f away, facing %s" % (d, "".join(keys)))

    def keep_target(self, at, rioters):
        if self.target is not None:
            d, w = min((math.hypot(r[0] - self.target[0], r[1] - self.target[1]), r)
                       for r in rioters)
            self.target = w if d < 1.2 else None
        if self.target is None:
            self.target = min(rioters, key=lambda r: math.hypot(r[0] - at[0], r[1] - at[1]))
            self.say("riot: going for the rioter at %.1f,%.1f" % self.target)

    # -- what the floor asks for --

    def riot(self, v, at):
        rioters = [v.to_world(b[1], b[2]) for b in v.marks("rioter")]
        rioters = [w for w in rioters if w[1] < 6.0]
        disc = v.marks("riot")
        if rioters and (disc or self.activity == "riot"):
            self.activity = "riot"
            self.riot_seen = time.time()
            self.fight(at, rioters)
            return True
        # Standing rioters can be hidden under the guard or the bodies already down: keep at
        # the one last seen for a while.
        if self.activity == "riot" and self.target and time.time() - self.riot_seen < 15:
            self.fight(at, [self.target])
            return True
        self.target = None
        if disc:
            _, w, _ = self.nearest(disc, at, v)
            self.activity = "riot"
            self.walk(v, at, w, 0.5)
            return True
        return False

    def search(self, v, at):
        rooms = v.marks("magenta")
        if not rooms:
            return False
        self.activity = "search"
        self.shot("search", 3.0)
        _, w, _ = self.nearest(rooms, at, v)
        self.walk(v, at, w, 0.4)
        return True

    def new_prisoner(self, v, at):
        """A new prisoner is on his way to the waiting area: wait for him at the desk and
        press E there until his file opens."""
        waiting = self.nearest(v.marks("green"), WAITING_ZONE, v)
        amber = self.nearest(v.marks("amber"), DESK_SPOT, v)
        if not (waiting and waiting[0] < 1.5) and not (amber and amber[0] < 1.2):
            return False
        self.activity = "new-prisoner"
        self.shot("new-prisoner", 3.0)
        if self.walk(v, at, DESK_SPOT, 0.4):
            self.press_e(1.5)
        return True

    def go_to_marks(self, v, at):
        green = self.nearest(v.marks("green"), at, v, skip=[(WAITING_ZONE, 1.0)])
        amber = self.nearest(v.marks("amber"), at, v)
        if green:
            _, w, _ = green
            at_machine = math.hypot(w[0] - MACHINE[0], w[1] - MACHINE[1]) < 1.5
            self.activity = "machine" if at_machine else "green"
            self.shot(self.activity, 3.0)
            if self.walk(v, at, w, 0.4) and at_machine:
                self.press_e(1.2)
            return True
        if amber:
            _, w, _ = amber
            self.activity = "amber"
            self.shot("amber", 3.0)
            if self.walk(v, at, w, 0.4):
                self.press_e(0.7)
            return True
        return False

    def world(self, v):
        g = v.guard()
        if not g:
            self.hands.release()
            return
        at, _ = g
        self.v = v
        for step in (self.riot, self.search, self.new_prisoner, self.go_to_marks):
            if step(v, at):
                return
        self.hands.release()

    def play(self, seconds, game):
        while time.time() - self.t0 < seconds and self.result is None:
            if game.poll() is not None:
                self.say("the game has ended")
                break
            v = self.look()
            if self.cards(v):
                continue
            self.world(v)
        self.hands.release()
        return self.result


def start_display(display):
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % (W, H), "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return xvfb


def start_game(args, env, data):
    return subprocess.Popen([args.binary, "--level", str(args.level), "--seed", str(args.seed),
                             "--data-dir", data, "--window", "%dx%d" % (W, H)], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--shots", default=None, help="folder for the screenshots taken on the way")
    ap.add_argument("--display", default=":77", help="the display number Xvfb is to take")
    ap.add_argument("--seconds", type=float, default=900, help="give up after this long")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/desktop/cellblock"))
    args = ap.parse_args()
    for tool in ("Xvfb", "xdotool", "ffmpeg", "tesseract"):
        if not shutil.which(tool):
            sys.exit("play.py needs %s on the PATH" % tool)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    shots = args.shots or tempfile.mkdtemp(prefix="playthrough-shots-")
    os.makedirs(shots, exist_ok=True)
    data = tempfile.mkdtemp(prefix="playthrough-data-")
    env = dict(os.environ, DISPLAY=args.display)
    xvfb = start_display(args.display)
    game = start_game(args, env, data)
    screen = Screen(args.display)
    try:
        time.sleep(3.0)
        player = Player(env, screen, shots, sys.stdout)
        result = player.play(args.seconds, game)
        print("day %s: %s" % (result or "not finished", player.result_text or "(no result card)"))
        print("screenshots in %s" % shots)
        return 0 if result == "won" else 1
    finally:
        screen.close()
        stop(game)
        stop(xvfb)


if __name__ == "__main__":
    sys.exit(main())
