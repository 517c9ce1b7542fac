"""Parallax sets behind the run and the two screen backgrounds. Scrolling layers are 800 px
wide and wrap: every shape is drawn at x, x - 800 and x + 800, and every skyline is a sum of
sines with whole periods over 800 px, so the right edge meets the left edge exactly."""

import math
import random

from artkit import palette as P
from artkit.canvas import Canvas, polar, star_points
from artkit.registry import add_picture

W = 800


def skyline(x, terms):
    return sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in terms)


def ridge(c, base, terms, color, height):
    """A filled ridge across the full width: y = height - base - skyline(x)."""
    pts = [(x, height - base - skyline(x, terms)) for x in range(0, W + 1, 4)]
    c.polygon([(0, height)] + pts + [(W, height)], color)


def wrap(fn, c, x, *args, **kw):
    for dx in (-W, 0, W):
        fn(c, x + dx, *args, **kw)


def sky(top, bottom, h=480):
    c = Canvas(W, h, ss=1)
    c.vgradient(0, 0, W, h, top, bottom)
    return c


def lantern(c, x, y, s=1.0, lit=True):
    c.limb([(x, y - 14 * s), (x, y - 10 * s)], 1.2 * s, P.INK)
    if lit:
        c.circle(x, y, 14 * s, P.alpha(P.GOLD_LIGHT, 50))
    c.ellipse(x, y, 9 * s, 8 * s, P.RED, P.INK, 1.0 * s)
    c.ellipse(x, y, 4 * s, 8 * s, P.RED_LIGHT)
    c.rect(x - 4 * s, y - 9.5 * s, x + 4 * s, y - 7 * s, P.GOLD)
    c.rect(x - 4 * s, y + 7 * s, x + 4 * s, y + 9.5 * s, P.GOLD)
    c.limb([(x, y + 9.5 * s), (x, y + 15 * s)], 1.4 * s, P.GOLD)


def house(c, x, ground, w, h, roof, wall, lit=True, couplets=False):
    """A village house with a curved tiled roof; x is the left edge."""
    c.rect(x, ground - h, x + w, ground, wall, P.INK, 1.2)
    rh = h * 0.45
    c.polygon([(x - 10, ground - h + 2), (x - 14, ground - h - 4), (x + w * 0.15, ground - h - rh),
               (x + w * 0.85, ground - h - rh), (x + w + 14, ground - h - 4),
               (x + w + 10, ground - h + 2)], roof, P.INK, 1.2)
    c.polyline([(x + w * 0.15, ground - h - rh), (x + w * 0.85, ground - h - rh)], P.INK, 2)
    dw = w * 0.22
    c.rect(x + w / 2 - dw / 2, ground - h * 0.55, x + w / 2 + dw / 2, ground, P.WOOD_DARK, P.INK,
           1)
    if couplets:
        c.rect(x + w / 2 - dw / 2 - 6, ground - h * 0.6, x + w / 2 - dw / 2 - 2, ground - 4, P.RED)
        c.rect(x + w / 2 + dw / 2 + 2, ground - h * 0.6, x + w / 2 + dw / 2 + 6, ground - 4, P.RED)
        c.rect(x + w / 2 - dw / 2 - 4, ground - h * 0.72, x + w / 2 + dw / 2 + 4, ground - h * 0.62,
               P.RED)
    win = P.GOLD_LIGHT if lit else P.mix(wall, P.INK, 0.4)
    for wx in (x + w * 0.12, x + w * 0.7):
        c.rect(wx, ground - h * 0.75, wx + w * 0.18, ground - h * 0.45, win, P.INK, 1)
        c.polyline([(wx + w * 0.09, ground - h * 0.75), (wx + w * 0.09, ground - h * 0.45)], P.INK,
                   0.8)


def tree(c, x, ground, h, col, snow=False):
    c.rect(x - 3, ground - h * 0.3, x + 3, ground, P.WOOD_DARK, P.INK, 1)
    for k in range(3):
        y = ground - h * 0.25 - k * h * 0.22
        wdt = h * (0.34 - k * 0.08)
        c.polygon([(x - wdt, y), (x, y - h * 0.34), (x + wdt, y)], col, P.INK, 1)
        if snow:
            c.polygon([(x - wdt * 0.5, y - h * 0.17), (x, y - h * 0.34), (x + wdt * 0.5, y - h * 0.17)],
                      P.SNOW)


# -- set 1: dusk on the road home -------------------------------------------------------------

def back1_0():
    c = sky((30, 30, 90), (250, 160, 100))
    rnd = random.Random(11)
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 230)
        c.circle(x, y, rnd.uniform(0.6, 1.6), P.alpha(P.WHITE, int(255 - y)))
    c.circle(640, 90, 52, P.alpha(P.GOLD_LIGHT, 40))
    c.circle(640, 90, 38, (255, 246, 210))
    c.circle(628, 80, 6, (240, 226, 186))
    c.circle(652, 104, 8, (240, 226, 186))
    ridge(c, 110, [(2, 18, 0.4), (5, 10, 1.1), (9, 4, 2.0)], (150, 90, 140), 480)
    ridge(c, 70, [(3, 14, 2.4), (7, 8, 0.3)], (120, 70, 120), 480)
    for k in range(7):  # sky lanterns drifting up
        x, y = 80 + k * 105 + rnd.uniform(-20, 20), 140 + rnd.uniform(-60, 80)
        s = rnd.uniform(0.4, 0.7)
        c.circle(x, y, 12 * s, P.alpha(P.GOLD_LIGHT, 60))
        c.rect(x - 5 * s, y - 7 * s, x + 5 * s, y + 7 * s, P.ORANGE, None, 0, 2 * s)
    return c.result()


def back1_1():
    """Slow layer: far hills and a village with lit windows. 800 x 300."""
    h = 300
    c = Canvas(W, h, ss=2)
    ridge(c, 150, [(1, 30, 0.0), (3, 22, 1.3), (6, 9, 0.7)], (110, 64, 110), h)
    ridge(c, 100, [(2, 20, 2.1), (5, 12, 0.2), (11, 4, 1.0)], (86, 50, 96), h)
    rnd = random.Random(12)
    for k in range(9):
        x = k * 89 + rnd.uniform(0, 30)
        w = rnd.uniform(44, 70)
        hh = rnd.uniform(30, 46)
        g = h - 150 - skyline(x, [(2, 20, 2.1), (5, 12, 0.2), (11, 4, 1.0)]) * 0.2
        wrap(house, c, x, g, w, hh, (70, 40, 70), (120, 80, 110), True)
    ridge(c, 40, [(4, 10, 0.5), (8, 6, 1.9)], (64, 38, 80), h)
    return c.result()


def back1_2():
    """Fast layer: near rooftops and strings of red lanterns. 800 x 240."""
    h = 240
    c = Canvas(W, h, ss=2)
    rnd = random.Random(13)
    ridge(c, 40, [(4, 8, 0.0), (10, 3, 1.0)], (64, 40, 60), h)
    xs = [0, 170, 330, 520, 650]
    for k, x in enumerate(xs):
        w = [120, 110, 150, 100, 120][k]
        hh = [70, 60, 84, 64, 74][k]
        wrap(house, c, x + 10, h - 30, w, hh, [P.RED_DARK, (90, 50, 50)][k % 2], (200, 150, 110),
             True, couplets=True)
        wrap(tree, c, x + w + 30, h - 30, 80 + 10 * (k % 3), (50, 100, 70))
    # lantern strings between the roofs, sagging, wrapping across the seam
    for k in range(5):
        x0, x1 = xs[k] + 60, xs[k] + 60 + 170
        for dx in (-W, 0, W):
            pts = [(x0 + dx + (x1 - x0) * t / 10, 60 + 30 * math.sin(math.pi * t / 10))
                   for t in range(11)]
            c.polyline(pts, P.INK, 1.2)
            for t in (2, 5, 8):
                lantern(c, pts[t][0], pts[t][1] + 14, 0.9)
    ridge(c, 0, [(8, 6, 0.3), (16, 3, 2.0)], (50, 30, 46), h)
    c.rect(0, h - 30, W, h, (50, 30, 46))
    return c.result()


# -- set 2: a snowy morning in the countryside ------------------------------------------------

def back2_0():
    c = sky((120, 180, 240), (230, 240, 255))
    c.circle(150, 90, 60, P.alpha((255, 250, 220), 70))
    c.circle(150, 90, 40, (255, 250, 220))
    for k, (x, y) in enumerate(((420, 70), (620, 120), (250, 170))):
        for j in range(4):
            c.circle(x + j * 22, y + (j % 2) * 6, 20 - (j % 2) * 4, P.WHITE)
    ridge(c, 130, [(2, 26, 0.7), (4, 14, 2.0), (9, 5, 0.1)], P.SNOW_SHADE, 480)
    ridge(c, 80, [(3, 18, 1.4), (6, 9, 0.4)], (214, 226, 244), 480)
    return c.result()


def back2_2():
    """Fast layer: snowy pines and farmhouses with red couplets. 800 x 240."""
    h = 240
    c = Canvas(W, h, ss=2)
    ridge(c, 30, [(3, 10, 0.2), (7, 5, 1.7)], P.SNOW, h)
    rnd = random.Random(21)
    for k in range(10):
        x = k * 80 + rnd.uniform(0, 20)
        wrap(tree, c, x, h - 28, rnd.uniform(70, 110), JADE_PINE, True)
    for x in (90, 430):
        wrap(house, c, x, h - 28, 130, 70, (120, 110, 130), (230, 210, 180), True, couplets=True)
        for dx in (-W, 0, W):
            c.ellipse(x + dx + 65, h - 28 - 70 - 28, 70, 8, P.SNOW)
    c.rect(0, h - 30, W, h, P.SNOW)
    return c.result()


JADE_PINE = (40, 110, 90)


# -- set 3: fireworks over the old town at night ------------------------------------------------

def back3_0():
    c = sky((10, 12, 50), (70, 40, 110))
    rnd = random.Random(31)
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 300)
        c.circle(x, y, rnd.uniform(0.5, 1.4), P.alpha(P.WHITE, 200))
    for cx, cy, col in ((160, 110, P.GOLD), (520, 80, P.RED_LIGHT), (700, 160, (120, 220, 255))):
        for k in range(20):
            a, b = polar(cx, cy, 18, k * 18), polar(cx, cy, 50, k * 18)
            c.polyline([a, b], P.alpha(col, 200), 2)
            c.circle(b[0], b[1], 2.5, P.alpha(P.mix(col, P.WHITE, 0.5), 230))
    ridge(c, 60, [(5, 10, 0.2), (11, 5, 1.2)], (40, 26, 70), 480)
    for k in range(16):  # the city's lit skyline
        x = k * 52
        hgt = 70 + (k * 37 % 50)
        c.rect(x, 480 - hgt, x + 44, 480, (34, 24, 60))
        for wy in range(int(480 - hgt + 8), 470, 14):
            for wx in (x + 6, x + 20, x + 32):
                if (wx * 7 + wy * 3) % 5:
                    c.rect(wx, wy, wx + 6, wy + 6, P.alpha(P.GOLD_LIGHT, 180))
    return c.result()


def back3_1():
    """Slow layer piece: a pagoda hung with lanterns, placed once per 800 px. 280 x 300."""
    c = Canvas(280, 300, ss=2)
    for k in range(5):
        y = 290 - k * 52
        w = 110 - k * 16
        c.rect(140 - w * 0.7, y - 40, 140 + w * 0.7, y, (90, 40, 50), P.INK, 1.2)
        for wx in range(int(140 - w * 0.5), int(140 + w * 0.5), 18):
            c.rect(wx, y - 30, wx + 8, y - 16, P.GOLD_LIGHT)
        c.polygon([(140 - w - 14, y - 36), (140 - w * 0.6, y - 52), (140 + w * 0.6, y - 52),
                   (140 + w + 14, y - 36), (140 + w, y - 40), (140 - w, y - 40)], P.RED_DARK, P.INK,
                  1.2)
        lantern(c, 140 - w - 8, y - 26, 0.7)
        lantern(c, 140 + w + 8, y - 26, 0.7)
    c.polygon([(136, 30), (140, 0), (144, 30)], P.GOLD, P.INK, 1)
    return c.result()


def back3_2():
    """Fast layer piece: a festive gateway (paifang), placed once per 800 px. 200 x 260."""
    c = Canvas(200, 260, ss=2)
    for x in (26, 164):
        c.rect(x - 9, 70, x + 9, 260, P.RED, P.INK, 1.4)
    c.rect(70, 100, 80, 260, P.RED_DARK, P.INK, 1)
    c.rect(120, 100, 130, 260, P.RED_DARK, P.INK, 1)
    c.rect(6, 80, 194, 100, P.RED_DARK, P.INK, 1.4)
    c.polygon([(0, 60), (20, 36), (180, 36), (200, 60), (190, 66), (10, 66)], (60, 100, 90), P.INK,
              1.4)
    c.polygon([(40, 36), (56, 16), (144, 16), (160, 36)], (60, 100, 90), P.INK, 1.4)
    c.rect(70, 66, 130, 84, P.GOLD, P.INK, 1)
    # The game shows this piece mirrored: the plaque carries a knot, not a character.
    c.polygon([(100, 68), (108, 75), (100, 82), (92, 75)], P.RED, P.RED_DARK, 0.8)
    c.polygon([(84, 72), (88, 75), (84, 78), (80, 75)], P.RED, P.RED_DARK, 0.6)
    c.polygon([(116, 72), (120, 75), (116, 78), (112, 75)], P.RED, P.RED_DARK, 0.6)
    lantern(c, 48, 118, 1.0)
    lantern(c, 152, 118, 1.0)
    return c.result()


# -- award map: the sky of fortune ----------------------------------------------------------

def back101_0():
    c = sky((255, 200, 90), (255, 240, 200))
    rnd = random.Random(101)
    for k in range(16):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 460)
        r = rnd.uniform(18, 40)
        for j in range(4):
            c.circle(x + j * r * 0.7, y + (j % 2) * r * 0.2, r * (1 - 0.15 * (j % 2)),
                     P.alpha(P.WHITE, 200))
    from groups.items import red_packet
    for k in range(18):
        x, y = rnd.uniform(20, 780), rnd.uniform(20, 300)
        red_packet(c, x, y, rnd.uniform(0.5, 0.9), rnd.uniform(-30, 30))
    for k in range(30):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 480)
        c.polygon(star_points(x, y, 5, 2), P.alpha(P.WHITE, 220))
    return c.result()


add_picture("map/mapBack/back1_0.jpg", "set 1 sky: dusk over the hills, moon, stars and sky "
            "lanterns (static)", "MapBackLayer", back1_0)
add_picture("map/mapBack/back1_1.png", "set 1 slow layer: far hills and a village with lit "
            "windows, tiles every 800 px", "MapBackLayer", back1_1)
add_picture("map/mapBack/back1_2.png", "set 1 fast layer: near rooftops with couplets and strings "
            "of red lanterns, tiles every 800 px", "MapBackLayer", back1_2)
add_picture("map/mapBack/back2_0.jpg", "set 2 sky: a snowy morning, sun, clouds and white hills",
            "MapBackLayer", back2_0)
add_picture("map/mapBack/back2_2.png", "set 2 fast layer: snowy pines and farmhouses, tiles every "
            "800 px", "MapBackLayer", back2_2)
add_picture("map/mapBack/back3_0.jpg", "set 3 sky: fireworks over the lit city at night",
            "MapBackLayer", back3_0)
add_picture("map/mapBack/back3_1.png", "set 3 slow piece: a pagoda hung with lanterns (once per "
            "800 px holder, at (100, 160))", "MapBackLayer", back3_1, mirrored=True)
add_picture("map/mapBack/back3_2.png", "set 3 fast piece: a festive red gateway with a knotted "
            "plaque (once per 800 px holder, at (600, 100))", "MapBackLayer", back3_2,
            mirrored=True)
add_picture("map/mapBack/back101_0.jpg", "award map sky: golden clouds full of red packets",
            "MapBackLayer", back101_0)
