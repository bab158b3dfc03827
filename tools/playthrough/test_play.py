#!/usr/bin/python3
"""Checks of play.py's pure helpers: what it reads off a screenshot and how it walks.
Run by hand: /usr/bin/python3 -m unittest tools/playthrough/test_play.py"""

import math
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(__file__))
import play  # noqa: E402


def hall_picture(left, top, scale):
    """A dark screen with the hall's outer walls drawn as two rim lines each, the way the
    wall art shows them."""
    img = np.full((play.H, play.W, 3), 20, np.uint8)
    right = left + 2 * play.HALF_W * scale
    for x in (left, right):
        for rim in (x - 6, x + 6):
            img[:, int(round(rim))] = play.WALL_RIM
    for rim in (top - 6, top + 6):
        img[int(round(rim)), :] = play.WALL_RIM
    return img


def inside_obstacle(p):
    return any(x0 < p[0] < x1 and z0 < p[1] < z1 for (x0, z0, x1, z1) in play.OBSTACLES)


class CameraTest(unittest.TestCase):
    def test_world_points_land_where_the_walls_say(self):
        for left, scale in ((134.0, 31.58), (70.0, 31.58), (200.0, 30.0)):
            with self.subTest(left=left, scale=scale):
                cam = play.Camera(hall_picture(left, 85.0, scale))
                self.assertAlmostEqual(cam.scale, scale, delta=0.1)
                sx, sy = cam.to_screen(-play.HALF_W, play.HALF_D)
                self.assertAlmostEqual(sx, left, delta=1.0)
                self.assertAlmostEqual(sy, 85.0, delta=1.0)
                wx, wz = cam.to_world(*cam.to_screen(7.0, -1.0))
                self.assertAlmostEqual(wx, 7.0, places=6)
                self.assertAlmostEqual(wz, -1.0, places=6)

    def test_one_wall_in_sight_is_enough(self):
        img = hall_picture(134.0, 85.0, 31.6)
        img[:, 640:] = 20  # the east wall is off screen
        cam = play.Camera(img)
        self.assertAlmostEqual(cam.to_screen(-play.HALF_W, 0)[0], 134.0, delta=1.0)


class BlobsTest(unittest.TestCase):
    def test_separate_patches_come_back_biggest_first_with_their_middles(self):
        mask = np.zeros((play.H, play.W), bool)
        mask[100:140, 200:260] = True   # 2400 pixels
        mask[400:420, 600:620] = True   # 400 pixels
        mask[600:602, 900:902] = True   # too small
        found = play.blobs(mask, 100, cell=4)
        self.assertEqual([f[0] for f in found], [2400, 400])
        self.assertAlmostEqual(found[0][1], 230, delta=2)
        self.assertAlmostEqual(found[0][2], 120, delta=2)
        self.assertEqual(found[1][3:7], (600, 400, 620, 420))

    def test_runs_give_the_middle_of_each_run(self):
        self.assertEqual(play.runs([0, 1, 1, 1, 0, 0, 1, 0, 1, 1]), [2.0, 6.0, 8.5])


class WalkGridTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.grid = play.WalkGrid()

    def test_paths_keep_clear_of_walls_and_furniture(self):
        cases = [
            ("machine to parcel table, through the east door", (7.0, 5.0), (9.5, -4.7)),
            ("counter to the showers, through the west door", (-4.0, 1.2), (-12.0, -6.5)),
            ("round the counter", (-4.0, 3.2), (-4.0, 1.2)),
        ]
        for name, start, goal in cases:
            with self.subTest(name):
                points = [start] + self.grid.path(start, goal)
                self.assertEqual(points[-1], goal)
                for a, b in zip(points, points[1:]):
                    for k in range(21):
                        p = (a[0] + (b[0] - a[0]) * k / 20, a[1] + (b[1] - a[1]) * k / 20)
                        self.assertFalse(inside_obstacle(p), (a, b, p))

    def test_the_middle_wall_is_crossed_only_at_a_door(self):
        points = [(0.0, 3.0)] + self.grid.path((0.0, 3.0), (0.0, -5.0))
        for a, b in zip(points, points[1:]):
            if (a[1] - play.MID_Z) * (b[1] - play.MID_Z) < 0:
                t = (play.MID_Z - a[1]) / (b[1] - a[1])
                x = a[0] + (b[0] - a[0]) * t
                self.assertLess(min(abs(x - d[0]) for d in play.DOORS), play.DOOR_W / 2, x)

    def test_keys_point_the_way(self):
        cases = [((0, 1), ["w"]), ((1, 0), ["d"]), ((-1, -1), ["s", "a"]), ((0.1, -1), ["s"])]
        for direction, keys in cases:
            with self.subTest(direction=direction):
                self.assertEqual(play.keys_toward(*direction), keys)
        self.assertEqual(play.keys_toward(0, 0), ())


if __name__ == "__main__":
    unittest.main()
