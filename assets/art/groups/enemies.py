"""Enemies on the road home: the Nian imp, the scalper ox, the bomb-dropping bat imp, the big
Nian beast on its storm cloud, and the luggage pile that blocks the way. Each frame keeps the
body inside the collision box of its kind, feet (or cloud) on the bottom edge."""

import math

from artkit import palette as P
from artkit.canvas import Canvas, polar
from artkit.registry import add_atlas, add_picture

OW = 1.6
FUR = (236, 96, 40)
FUR_DARK = (180, 56, 24)
HORN = (255, 236, 190)
OX = (232, 178, 60)
OX_DARK = (176, 120, 30)
BAT = (110, 70, 150)
BAT_DARK = (70, 40, 104)
CLOUD = (70, 64, 96)
CLOUD_LIGHT = (110, 104, 140)


def _eye(c, x, y, r=3.2, look=1.0):
    c.circle(x, y, r, P.WHITE, P.INK, 1.0)
    c.circle(x - 1.0 * look, y + 0.3, r * 0.55, P.INK)
    c.circle(x - 1.4 * look, y - 0.6, r * 0.2, P.WHITE)


def enemy_a(i):
    """Nian imp, facing left, hopping from foot to foot. 80 x 90, body x 25..55."""
    c = Canvas(80, 90)
    ph = 2 * math.pi * (i - 1) / 4
    bob = 2 * abs(math.sin(ph))
    by = 88 - bob
    # feet
    c.ellipse(34 - 2 * math.sin(ph), 86, 6, 3.5, FUR_DARK, P.INK, OW)
    c.ellipse(47 + 2 * math.sin(ph), 86, 6, 3.5, FUR_DARK, P.INK, OW)
    # tail
    c.limb([(52, by - 20), (62, by - 28), (64, by - 40 + 2 * math.sin(ph))], 4, FUR, P.INK, OW)
    c.circle(64, by - 42 + 2 * math.sin(ph), 4, P.GOLD, P.INK, OW)
    # body
    c.ellipse(40, by - 24, 15, 19, FUR, P.INK, OW)
    c.ellipse(38, by - 20, 9, 12, HORN)
    # head with horns and mane
    hy = by - 56
    for k in range(9):
        x, y = polar(40, hy, 17, 100 + k * 40)
        c.circle(x, y, 6, P.GOLD, P.INK, OW)
    c.polygon([(30, hy - 10), (24, hy - 30), (36, hy - 14)], HORN, P.INK, OW)
    c.polygon([(48, hy - 12), (54, hy - 31), (53, hy - 9)], HORN, P.INK, OW)
    c.circle(40, hy, 15, FUR, P.INK, OW)
    _eye(c, 33, hy - 3)
    _eye(c, 44, hy - 3)
    # mouth with fangs, chewing
    m = 3 + 2 * math.sin(ph)
    c.ellipse(36, hy + 7, 7, m, P.RED_DARK, P.INK, 1.0)
    c.polygon([(31, hy + 5), (33, hy + 5), (32, hy + 9)], P.WHITE)
    c.polygon([(39, hy + 5), (41, hy + 5), (40, hy + 9)], P.WHITE)
    # claws, waving
    c.limb([(30, by - 34), (20, by - 30 - 6 * math.sin(ph)), (17, by - 36 - 6 * math.sin(ph))], 5,
           FUR, P.INK, OW)
    return c.result()


def enemy_b(i):
    """Scalper ox, waving a fan of tickets, facing left. 60 x 90, body x 10..45."""
    c = Canvas(60, 90)
    ph = 2 * math.pi * (i - 1) / 4
    sway = 1.5 * math.sin(ph)
    # legs
    c.limb([(22, 66), (21, 86)], 7, P.GREY_DARK, P.INK, OW)
    c.limb([(34, 66), (35, 86)], 7, P.GREY_DARK, P.INK, OW)
    c.ellipse(20, 87, 5, 2.5, P.INK_SOFT, P.INK, OW * 0.6)
    c.ellipse(35, 87, 5, 2.5, P.INK_SOFT, P.INK, OW * 0.6)
    # coat
    c.rect(12 + sway, 38, 44 + sway, 70, P.GREY, P.INK, OW, radius=8)
    c.rect(26 + sway, 38, 30 + sway, 70, P.GOLD_DARK)
    # head
    hx, hy = 27 + sway, 24
    c.polygon([(hx - 12, hy - 6), (hx - 20, hy - 16), (hx - 9, hy - 11)], HORN, P.INK, OW)
    c.polygon([(hx + 10, hy - 8), (hx + 18, hy - 18), (hx + 12, hy - 4)], HORN, P.INK, OW)
    c.ellipse(hx, hy, 13, 13, OX, P.INK, OW)
    c.ellipse(hx - 4, hy + 7, 9, 6, (250, 214, 160), P.INK, OW)
    c.circle(hx - 7, hy + 7, 1.3, P.INK)
    c.circle(hx - 1, hy + 7, 1.3, P.INK)
    c.ring(hx - 4, hy + 12, 2.5, 1.0, P.GOLD)
    # sunglasses: the scalper's trademark
    c.rect(hx - 12, hy - 5, hx - 3, hy, P.INK, None, 0, 2)
    c.rect(hx - 1, hy - 5, hx + 8, hy, P.INK, None, 0, 2)
    c.polyline([(hx - 3, hy - 3), (hx - 1, hy - 3)], P.INK, 1.2)
    # arm with tickets, fanning
    ang = -20 * math.sin(ph)
    ex, ey = 8 + sway, 50
    c.limb([(16 + sway, 44), (ex, ey)], 6, P.GREY, P.INK, OW)
    for k in range(3):
        tx, ty = polar(ex - 2, ey - 2, 1, 0)
        pts = []
        for dx, dy in ((-3, -14), (3, -14), (3, 0), (-3, 0)):
            a = math.radians(ang + (k - 1) * 18)
            pts.append((tx + dx * math.cos(a) - dy * math.sin(a),
                        ty + dx * math.sin(a) + dy * math.cos(a)))
        c.polygon(pts, [P.RED_LIGHT, P.PAPER, P.GOLD_LIGHT][k], P.INK, 0.8)
    c.circle(ex, ey, 3.3, OX, P.INK, OW)
    return c.result()


def enemy_c(i):
    """Bat imp carrying a bomb pouch, flapping. 70 x 65, body x 0..65, y 15..60 from the
    bottom."""
    c = Canvas(70, 65)
    flap = [-18, -4, 12, -4][i - 1]
    cx, cy = 33, 30
    for side in (-1, 1):
        tip = (cx + side * 33, cy + flap)
        mid = (cx + side * 22, cy + flap * 0.6 + 8)
        c.polygon([(cx + side * 6, cy - 6), (cx + side * 20, cy + flap * 0.6 - 10), tip,
                   (cx + side * 27, cy + flap * 0.8 + 6), mid, (cx + side * 14, cy + 10),
                   (cx + side * 6, cy + 8)], BAT_DARK, P.INK, OW)
    c.ellipse(cx, cy + 2, 14, 13, BAT, P.INK, OW)
    c.polygon([(cx - 10, cy - 8), (cx - 12, cy - 20), (cx - 3, cy - 11)], BAT, P.INK, OW)
    c.polygon([(cx + 10, cy - 8), (cx + 12, cy - 20), (cx + 3, cy - 11)], BAT, P.INK, OW)
    _eye(c, cx - 5, cy - 1, 3.4)
    _eye(c, cx + 5, cy - 1, 3.4)
    c.arc(cx, cy + 6, 5, 3, 10, 170, P.INK, 1.2)
    c.polygon([(cx - 3, cy + 8), (cx - 1, cy + 8), (cx - 2, cy + 11)], P.WHITE)
    # the bomb it is about to drop
    c.circle(cx - 10, cy + 21, 6.5, P.GREY_DARK, P.INK, OW)
    c.circle(cx - 12, cy + 19, 1.8, P.GREY)
    c.limb([(cx - 10, cy + 14), (cx - 7, cy + 10)], 1.3, P.WOOD)
    return c.result()


def enemy_d(i):
    """The big Nian beast riding a storm cloud. 190 x 180; the beast in x 68..180 and from 80
    to 170 above the bottom edge; the cloud fills the rest."""
    c = Canvas(190, 180)
    ph = 2 * math.pi * (i - 1) / 4
    # cloud
    for k in range(7):
        x = 52 + k * 19
        y = 136 + 5 * math.sin(ph + k)
        c.circle(x, y, 22 + 3 * math.sin(ph * 2 + k), CLOUD, P.INK, OW)
    for k in range(6):
        c.circle(62 + k * 19, 126 + 4 * math.sin(ph + k * 1.3), 12, CLOUD_LIGHT)
    # lightning flicker
    if i in (2, 4):
        c.polygon([(60, 150), (48, 172), (56, 170), (46, 180), (66, 162), (58, 164)], P.GOLD_LIGHT)
    # body
    c.ellipse(128, 78, 46, 28, FUR, P.INK, OW * 1.2)
    c.ellipse(124, 86, 30, 14, HORN)
    # mane
    hx, hy = 104, 52
    for k in range(12):
        x, y = polar(hx, hy, 34, k * 30 + 10 * math.sin(ph))
        c.circle(x, y, 11, P.GOLD, P.INK, OW)
    # horns
    c.polygon([(88, 26), (70, -2), (96, 20)], HORN, P.INK, OW * 1.2)
    c.polygon([(114, 20), (128, -4), (122, 26)], HORN, P.INK, OW * 1.2)
    c.circle(hx, hy, 30, FUR, P.INK, OW * 1.2)
    # brows, eyes
    c.polygon([(80, 36), (98, 40), (97, 44), (80, 41)], P.INK)
    c.polygon([(108, 40), (124, 34), (125, 39), (109, 45)], P.INK)
    _eye(c, 89, 48, 6, 1.4)
    _eye(c, 114, 48, 6, 1.4)
    # open roaring mouth
    m = 8 + 4 * math.sin(ph)
    c.ellipse(98, 68, 16, m, P.RED_DARK, P.INK, OW)
    for x in (86, 94, 102, 110):
        c.polygon([(x - 2.5, 68 - m + 1), (x + 2.5, 68 - m + 1), (x, 68 - m + 7)], P.WHITE)
    c.ellipse(96, 59, 7, 4, P.mix(FUR, P.INK, 0.3))
    # front paws on the cloud
    c.ellipse(100, 104, 12, 8, FUR, P.INK, OW)
    c.ellipse(150, 104, 12, 8, FUR, P.INK, OW)
    # tail flame
    c.polygon([(170, 70), (186, 48 + 6 * math.sin(ph)), (182, 66), (189, 64), (176, 84)], P.GOLD,
              P.INK, OW)
    return c.result()


def enemy_e():
    """A pile of luggage and parcels blocking the road. 96 x 100."""
    c = Canvas(96, 100)
    c.rect(10, 62, 86, 98, P.BLUE_DARK, P.INK, OW, radius=5)
    c.rect(44, 56, 52, 62, P.GREY_DARK, P.INK, 1)
    c.rect(14, 76, 82, 80, P.mix(P.BLUE_DARK, P.WHITE, 0.3))
    c.rect(18, 30, 66, 62, P.RED, P.INK, OW, radius=4)
    c.rect(38, 24, 46, 30, P.GREY_DARK, P.INK, 1)
    c.rect(26, 40, 58, 52, P.GOLD)
    c.rect(31, 42, 53, 50, P.RED)
    c.rect(58, 8, 84, 62, P.WOOD, P.INK, OW, radius=3)
    c.polyline([(71, 8), (71, 62)], P.WOOD_DARK, 2)
    c.polyline([(58, 35), (84, 35)], P.WOOD_DARK, 2)
    c.rect(22, 12, 50, 30, P.PAPER, P.INK, OW, radius=2)
    c.polyline([(22, 21), (50, 21)], P.RED, 2)
    c.polyline([(36, 12), (36, 30)], P.RED, 2)
    return c.result()


def _atlas(letter, fn, size, what):
    name = "enemy" + letter
    add_atlas("action/enemy/%s/%s" % (name, name),
              "%s: 4 frames %s_1..4, %s" % (name, name, what),
              "GameResource::LoadGameRes; Enemy",
              lambda: [("%s_%d.png" % (name, k), fn(k), "%s, frame %d of 4" % (what, k))
                       for k in range(1, 5)])


_atlas("A", enemy_a, (80, 90), "enemy kind 1, Nian imp hopping")
_atlas("B", enemy_b, (60, 90), "enemy kind 2, scalper ox fanning tickets")
_atlas("C", enemy_c, (70, 65), "enemy kind 3, bat imp that drops bombs")
_atlas("D", enemy_d, (190, 180), "enemy kind 4, big Nian beast on a storm cloud")
add_picture("action/enemy/enemyE.png",
            "enemy kind 5, a pile of luggage and parcels across the road (bullets pass it)",
            "Enemy", enemy_e)
