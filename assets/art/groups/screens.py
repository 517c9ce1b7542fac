"""Full-screen pictures: the menu and results background, the splash, and the two route maps
of the level selection with the road drawn through the level buttons' places."""

import math
import os
import random

from artkit import palette as P
from artkit import text as T
from artkit.canvas import Canvas, polar, star_points
from artkit.registry import add_picture
from groups import backgrounds as B

TABLE = os.path.join(os.path.dirname(__file__), "..", "..", "tables", "selectLevel.tsv")


def _routes():
    """Level button centres from the level-selection table (x right, y up from the map's
    bottom-left corner): the road runs through them, levels 1-10 on route 1, 11-20 on 2."""
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        lines = [ln.rstrip("\n") for ln in f if ln.strip() and not ln.startswith("#")]
    head = lines[0].split("\t")
    for ln in lines[1:]:
        cells = dict(zip(head, ln.split("\t")))
        rows.append((int(cells["id"]), int(cells["x"]), int(cells["y"])))
    rows.sort()
    return {1: [(x, y) for i, x, y in rows if 1 <= i <= 10],
            2: [(x, y) for i, x, y in rows if 11 <= i <= 20]}


def _road(c, pts, h=480):
    """A smooth road through the points (given y up)."""
    q = [(x, h - y) for x, y in pts]
    path = []
    for i in range(len(q) - 1):
        p0 = q[i - 1] if i > 0 else q[i]
        p1, p2 = q[i], q[i + 1]
        p3 = q[i + 2] if i + 2 < len(q) else q[i + 1]
        for k in range(12):
            t = k / 12
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0])
                       * t2 + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1])
                       * t2 + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            path.append((x, y))
    path.append(q[-1])
    c.polyline(path, P.WOOD_DARK, 26)
    c.polyline(path, (236, 204, 150), 21)
    for i in range(0, len(path) - 1, 2):
        c.polyline([path[i], path[i + 1]], P.alpha(P.WHITE, 200), 3)
    for x, y in q:
        c.ellipse(x, y + 16, 22, 6, P.alpha(P.INK, 70))


def route_map(route):
    c = Canvas(800, 480)
    stops = _routes()[route]
    rnd = random.Random(route * 7)
    if route == 1:
        c.vgradient(0, 0, 800, 480, (200, 226, 160, 255), (150, 196, 110, 255))
        for k in range(5):  # fields
            y = 40 + k * 90
            c.ellipse(rnd.uniform(100, 700), y, rnd.uniform(160, 260), 40, (170, 210, 130))
        river = [(x, 60 + 30 * math.sin(x / 90)) for x in range(0, 801, 10)]
        c.polyline(river, (120, 180, 230), 26)
        c.polyline(river, (170, 214, 246), 14)
        for k in range(14):
            B.tree(c, rnd.uniform(20, 780), rnd.uniform(150, 470), rnd.uniform(30, 46),
                   (60, 130, 80))
        # the city and its station at the start
        for k in range(3):
            c.rect(4 + k * 20, 420 - k % 2 * 20, 22 + k * 20, 478, (120, 120, 150), P.INK, 1)
    else:
        c.vgradient(0, 0, 800, 480, (214, 230, 250, 255), (240, 246, 255, 255))
        for k in range(6):
            x = k * 150 + rnd.uniform(-30, 30)
            c.polygon([(x - 120, 200), (x, 40 + rnd.uniform(0, 40)), (x + 120, 200)], P.SNOW_SHADE,
                      P.INK, 1)
            c.polygon([(x - 36, 90), (x, 40), (x + 36, 90)], P.WHITE)
        c.rect(0, 196, 800, 480, P.SNOW)
        for k in range(16):
            B.tree(c, rnd.uniform(20, 780), rnd.uniform(220, 470), rnd.uniform(30, 46),
                   B.JADE_PINE, True)
    _road(c, stops)
    # the town gate at the end of route 1, the home village at the end of route 2
    lx, ly = stops[-1]
    ground = 480 - ly - 26
    B.house(c, lx - 70, ground, 140 - 20 * (route == 1), 44, P.RED_DARK, P.CREAM, True,
            couplets=True)
    if route == 2:
        for x in (lx - 62, lx + 62):
            B.lantern(c, x, ground - 50, 1.0)
    return c.result()


def menu_back():
    c = Canvas(800, 480, ss=2)
    c.vgradient(0, 0, 800, 480, (176, 30, 34, 255), (120, 16, 24, 255))
    for y in range(0, 480, 60):  # gold cloud pattern on the wall
        for x in range((y // 60 % 2) * 50, 820, 100):
            c.arc(x, y + 20, 14, 10, 180, 360, P.alpha(P.GOLD, 60), 3)
            c.arc(x + 18, y + 20, 10, 8, 180, 360, P.alpha(P.GOLD, 60), 3)
    c.rect(0, 420, 800, 480, P.WOOD_DARK)
    c.rect(0, 420, 800, 426, P.GOLD_DARK)
    for x in range(0, 800, 80):
        c.polyline([(x, 426), (x, 480)], P.alpha(P.INK, 120), 2)
    for x in (40, 760):
        c.limb([(x, 0), (x, 60)], 2, P.INK)
        B.lantern(c, x, 80, 2.2)
    return c.result()


def splash():
    c = Canvas(800, 480, ss=2)
    c.vgradient(0, 0, 800, 480, (24, 22, 70, 255), (160, 60, 80, 255))
    rnd = random.Random(5)
    for _ in range(80):
        c.circle(rnd.uniform(0, 800), rnd.uniform(0, 260), rnd.uniform(0.6, 1.6),
                 P.alpha(P.WHITE, 200))
    for cx, cy, col in ((120, 90, P.GOLD), (680, 70, P.RED_LIGHT), (560, 150, (120, 220, 255))):
        for k in range(18):
            a, b = polar(cx, cy, 14, k * 20), polar(cx, cy, 44, k * 20)
            c.polyline([a, b], P.alpha(col, 220), 2)
    B.ridge(c, 70, [(2, 16, 0.4), (5, 8, 1.6)], (70, 40, 80), 480)
    for k, x in enumerate((20, 200, 420, 610)):
        B.house(c, x, 470, 150, 70, P.RED_DARK, (200, 150, 110), True, couplets=True)
    c.rect(0, 440, 800, 480, (50, 30, 46))
    for x in range(60, 800, 120):
        B.lantern(c, x, 300 + 20 * math.sin(x / 100), 1.3)
    from groups import roles
    for k, role in enumerate((1, 2, 3)):
        im = roles.draw(role, roles.run_pose(k * 3))
        big = im.resize((int(im.width * 1.6 * c.ss), int(im.height * 1.6 * c.ss)), 1)
        c.img.alpha_composite(big, ((210 + k * 140) * c.ss, 300 * c.ss))
    T.draw_on(c, "灯笼快跑", 84, 400, 120, "title")
    T.draw_on(c, "回家过年", 34, 400, 222, "red")
    return c.result()


def results_ray():
    """One ray of the turning ring behind the results: narrow at its foot, widening and
    fading outwards."""
    w, h = 80, 260
    mask = Canvas(w, h)
    mask.polygon([(w / 2 - 3, h), (w / 2 + 3, h), (w, 0), (0, 0)], P.WHITE)
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, P.GOLD_LIGHT + (0,), P.GOLD_LIGHT + (70,), mask=mask)
    return c.result()


add_picture("ui/back/ray.png", "results: one ray of the turning ring behind the outcome, pale "
            "gold fading outwards", "SettleAccountsScene (BackgroundEffect0)", results_ray)
add_picture("ui/back/00000.jpg", "menu and results background: a red hall with gold clouds, "
            "lanterns and a wooden floor", "GameMainMenu; SettleAccountsScene", menu_back)
add_picture("ui/back/00001.jpg", "splash: the title \"灯笼快跑\" and \"回家过年\" over a lantern-lit "
            "village at night, the three roles running", "HelloWorld", splash)
add_picture("levelBack/selectLevelBack_1.jpg", "route 1 map: from the city across the fields, "
            "the road through the places of levels 1-10", "SelectLevelWin", lambda: route_map(1))
add_picture("levelBack/selectLevelBack_2.jpg", "route 2 map: over the snowy hills to the home "
            "village, the road through the places of levels 11-20", "SelectLevelWin",
            lambda: route_map(2))
