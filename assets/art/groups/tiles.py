"""The shared map tileset "map/tiles.png": 8 x 3 tiles of 24 px, local ids left to right, top
to bottom, as assets/maps/tileset.txt lists them. Tiles of one family sit side by side and on
top of each other in the maps, so whatever reaches a tile's left or right edge repeats with a
period that divides 24 (the next tile continues it), and ground tiles fill their whole cell."""

import math

from artkit import palette as P
from artkit.canvas import Canvas
from artkit.registry import add_picture

T = 24
COLS, ROWS = 8, 3
OW = 1.2

EARTH = (164, 104, 58)
EARTH_DARK = (128, 76, 40)
EARTH_LIGHT = (190, 130, 78)
STONE = (176, 164, 150)
BRICK = (150, 148, 160)
BRICK_LIGHT = (178, 176, 188)
MORTAR = (92, 88, 102)
BAMBOO = (176, 186, 82)
BAMBOO_DARK = (120, 136, 46)
LEAF = (62, 128, 70)
LEAF_DARK = (38, 92, 52)


def wave(x, amp, periods, phase=0.0):
    return amp * math.sin(2 * math.pi * periods * x / T + phase)


def earth(c):
    c.rect(0, 0, T, T, EARTH)
    # a few soft flecks and one pebble, all inside the cell, so stacked tiles show no seam
    # and a deep ground does not turn into a pattern of dots
    for x, y, rx in ((4, 16, 2.2), (15, 8, 2.6), (19, 20, 1.8)):
        c.ellipse(x, y, rx, rx * 0.45, EARTH_DARK)
    c.ellipse(9, 11, 1.6, 0.7, EARTH_LIGHT)
    c.ellipse(12.5, 19, 2.0, 1.4, STONE, P.INK_SOFT, 0.6)
    c.ellipse(12, 18.5, 0.8, 0.5, P.WHITE)


def earth_top(c):
    earth(c)
    edge = [(x, 6.5 + wave(x, 1.3, 2) + wave(x, 0.6, 4, 1.0)) for x in range(0, T + 1)]
    c.polygon([(0, 0), (T, 0)] + edge[::-1], P.GREEN)
    c.polyline(edge, P.GREEN_DARK, 1.6)
    c.rect(0, 0, T, 2.4, P.mix(P.GREEN, P.GOLD_LIGHT, 0.35))
    for x in (3, 9, 15, 21):
        c.limb([(x, 5.5), (x + 1.5, 2.6)], 0.9, P.GREEN_DARK)
    c.rect(0, 0, T, 0.9, P.INK)


def brick(c):
    c.rect(0, 0, T, T, MORTAR)
    # three courses of 8 px; joints every 12 px, shifted by half a brick on the middle course
    for row in range(3):
        y0 = row * 8
        shift = 6 if row == 1 else 0
        for k in range(-1, 3):
            x0 = k * 12 + shift
            c.rect(x0 + 0.6, y0 + 0.6, x0 + 11.4, y0 + 7.4, BRICK)
            c.rect(x0 + 0.6, y0 + 0.6, x0 + 11.4, y0 + 2.0, BRICK_LIGHT)


def brick_top(c):
    brick(c)
    c.rect(0, 0, T, 6, P.RED)
    c.rect(0, 0, T, 1.8, P.RED_LIGHT)
    c.rect(0, 6, T, 7.4, P.GOLD)
    c.rect(0, 7.4, T, 8, P.INK)
    c.rect(0, 0, T, 0.9, P.INK)


def plank(c, x0, x1, left_end, right_end):
    """The bridge's board along the top of the cell; a rounded end where the bridge stops."""
    r = 2.5
    c.rect(x0, 1, x1, 8, P.WOOD, P.INK, OW, radius=r if (left_end or right_end) else 0)
    # a square corner where the bridge goes on: paint over the rounding at that side
    if not left_end:
        c.rect(x0 - OW, 1 - OW, x0 + r + 1, 8 + OW, P.INK)
        c.rect(x0 - OW, 1, x0 + r + 1, 8, P.WOOD)
    if not right_end:
        c.rect(x1 - r - 1, 1 - OW, x1 + OW, 8 + OW, P.INK)
        c.rect(x1 - r - 1, 1, x1 + OW, 8, P.WOOD)
    c.rect(x0 + (1.5 if left_end else 0), 1.6, x1 - (1.5 if right_end else 0), 3,
           P.mix(P.WOOD, P.GOLD_LIGHT, 0.35))
    # board joints every 12 px keep adjacent middles continuous
    for jx in (0, 12, 24):
        if x0 + 2 < jx < x1 - 2 or (jx in (0, 24) and not (left_end if jx == 0 else right_end)):
            if 0 < jx < T:
                c.rect(jx - 0.4, 1, jx + 0.4, 8, P.INK_SOFT)
    for gx, gy in ((5, 5.2), (17, 4.8)):
        if x0 + 2 < gx < x1 - 3:
            c.limb([(gx, gy), (gx + 3, gy)], 0.6, P.WOOD_DARK)


def post(c, x):
    c.rect(x - 2.5, 8, x + 2.5, T, P.WOOD_DARK, P.INK, OW)
    c.rect(x - 1.6, 8, x - 0.6, T, P.mix(P.WOOD_DARK, P.WOOD, 0.6))
    c.rect(x - 3.5, 12, x + 3.5, 13.6, P.RED, P.INK, 0.6)


def floor(c, kind):
    if kind == "left":
        post(c, 6)
        plank(c, 1.5, T + 3, True, False)
    elif kind == "middle":
        plank(c, -3, T + 3, False, False)
    elif kind == "right":
        post(c, 18)
        plank(c, -3, T - 1.5, False, True)
    else:
        post(c, 12)
        plank(c, 2, T - 2, True, True)


def cloud(c, x0, x1, round_left, round_right):
    """A cloud platform: puffs on top of a flat gold-edged underside between x0 and x1. The
    puffs repeat every 12 px, so a middle tile continues either end."""
    top, bottom = 4.0, 15.0
    body = P.SNOW
    shade = P.SNOW_SHADE
    left = x0 + (5.5 if round_left else 0)
    right = x1 - (5.5 if round_right else 0)
    # the ink outline first, then the fills over it
    for pass_ in (0, 1):
        grow = OW if pass_ == 0 else 0
        col = P.INK if pass_ == 0 else body
        c.rect(left - (0 if round_left else 4), top + 2 - grow, right + (0 if round_right else 4),
               bottom + grow, col)
        for px in range(-12, 36, 12):
            for dx, r in ((0, 4.2), (6, 3.2)):
                cx = px + dx
                if left - 1 <= cx <= right + 1:
                    c.circle(cx, top + 3.5, r + grow, col)
        if round_left:
            c.circle(x0 + 5.5, (top + bottom) / 2 + 1, 5.5 + grow, col)
        if round_right:
            c.circle(x1 - 5.5, (top + bottom) / 2 + 1, 5.5 + grow, col)
    # gold edge along the underside
    gl = x0 + (3 if round_left else 0)
    gr = x1 - (3 if round_right else 0)
    if not round_left:
        gl -= 4
    if not round_right:
        gr += 4
    c.rect(gl, bottom - 3.2, gr, bottom, P.GOLD)
    c.rect(gl, bottom - 3.2, gr, bottom - 2.4, P.GOLD_DARK)
    c.rect(gl, bottom - 1.2, gr, bottom - 0.4, P.GOLD_LIGHT)
    c.rect(left - (0 if round_left else 4), 9, right + (0 if round_right else 4), 10.5, shade)
    for px in range(-12, 36, 12):
        if left <= px + 2 <= right:
            c.ellipse(px - 1.2, top + 2.2, 1.6, 1.0, P.WHITE)


def sky(c, kind):
    if kind == "left":
        cloud(c, 1, T, True, False)
    elif kind == "middle":
        cloud(c, 0, T, False, False)
    elif kind == "right":
        cloud(c, 0, T - 1, False, True)
    else:
        # a small round cloud of its own
        c.ellipse(12, 9.5, 10.5 + OW, 6.5 + OW, P.INK)
        c.circle(8, 6.5, 4.5 + OW, P.INK)
        c.circle(15, 5.5, 5 + OW, P.INK)
        c.ellipse(12, 9.5, 10.5, 6.5, P.SNOW)
        c.circle(8, 6.5, 4.5, P.SNOW)
        c.circle(15, 5.5, 5, P.SNOW)
        c.ellipse(12, 13.6, 8.5, 1.8, P.GOLD)
        c.ellipse(12, 13.2, 8, 1.0, P.GOLD_DARK)
        c.ellipse(13.5, 3.5, 1.8, 1.0, P.WHITE)


def fringe(c):
    # a gold cord along the top, and a tassel every 8 px so a row of them never breaks
    c.rect(0, 0, T, 1.6, P.GOLD_DARK)
    for x in (4, 12, 20):
        c.limb([(x, 0.5), (x, 4)], 1.0, P.GOLD)
        c.circle(x, 4.5, 1.6, P.GOLD, P.INK, 0.6)
        c.polygon([(x - 1.6, 6), (x + 1.6, 6), (x + 2.6, 13), (x - 2.6, 13)], P.RED, P.INK, 0.6)
        c.rect(x - 0.5, 6.5, x + 0.5, 12.5, P.RED_LIGHT)


def grass(c):
    blades = [(4, 13, -2.5), (7, 9, -1), (10, 14, 0.5), (13, 7, 1.5), (16, 12, 2.5),
              (19, 16, 3.5), (9, 17, -3)]
    for x, top, lean in blades:
        c.limb([(x, T), (x + lean * 0.5, (T + top) / 2), (x + lean, top)], 2.4, P.GREEN,
               P.INK, 0.8)
    for x, top, lean in blades[:4]:
        c.limb([(x + 0.3, T - 1), (x + lean * 0.5 + 0.3, (T + top) / 2 + 2)], 0.8,
               P.mix(P.GREEN, P.GOLD_LIGHT, 0.5))


def lantern(c):
    c.rect(11, 11, 13, T, P.WOOD_DARK, P.INK, 0.8)
    c.rect(8.5, T - 2, 15.5, T, P.WOOD, P.INK, 0.8)
    c.circle(12, 8, 9, P.alpha(P.GOLD_LIGHT, 60))
    c.rect(9, 1, 15, 2.8, P.GOLD, P.INK, 0.7)
    c.ellipse(12, 8, 7, 5.6, P.RED, P.INK, OW)
    c.ellipse(12, 8, 3, 5.6, P.RED_LIGHT)
    c.rect(9, 13, 15, 14.6, P.GOLD, P.INK, 0.7)
    c.limb([(12, 14.6), (12, 18)], 1.0, P.GOLD)


def festive(c):
    c.rect(0, 0, T, T, P.RED)
    c.rect(0, 0, T, T, P.RED)
    # a darker groove between blocks, shifted half a tile so a wall shows a pattern of its own
    c.rect(0, 11.6, T, 12.4, P.RED_DARK)
    c.rect(11.6, 0, 12.4, 11.6, P.RED_DARK)
    for x, y in ((6, 6), (18, 6), (0, 18), (12, 18), (24, 18)):
        c.circle(x, y, 2.3, P.GOLD, P.INK_SOFT, 0.6)
        c.circle(x - 0.7, y - 0.7, 0.8, P.GOLD_LIGHT)


def festive_top(c):
    festive(c)
    c.rect(0, 0, T, 6, P.GOLD)
    c.rect(0, 0, T, 2, P.GOLD_LIGHT)
    c.rect(0, 5, T, 6, P.GOLD_DARK)
    for x in (3, 9, 15, 21):
        c.polygon([(x - 2, 3), (x, 1.6), (x + 2, 3), (x, 4.4)], P.RED)
    c.rect(0, 6, T, 6.8, P.INK)
    c.rect(0, 0, T, 0.9, P.INK)


def fence(c):
    # two rails across the whole cell, stalks every 8 px
    for y in (12, 18):
        c.rect(0, y, T, y + 2, BAMBOO_DARK)
        c.rect(0, y - 0.6, T, y, P.INK)
        c.rect(0, y + 2, T, y + 2.6, P.INK)
    for x in (4, 12, 20):
        top = 7 if x == 12 else 9
        c.rect(x - 2, top, x + 2, T, BAMBOO, P.INK, 0.8, radius=1.5)
        c.rect(x - 1.2, top + 1, x - 0.4, T, P.mix(BAMBOO, P.GOLD_LIGHT, 0.5))
        c.rect(x - 2, 15.2, x + 2, 16.2, BAMBOO_DARK)
    c.rect(2, 19, 22, 20, P.RED)


def blossom(c):
    c.ellipse(12, 18, 10.5 + OW, 7 + OW, P.INK)
    c.ellipse(7, 15, 5.5 + OW, 5 + OW, P.INK)
    c.ellipse(16, 13, 6 + OW, 6 + OW, P.INK)
    c.ellipse(12, 18, 10.5, 7, LEAF)
    c.ellipse(7, 15, 5.5, 5, LEAF)
    c.ellipse(16, 13, 6, 6, LEAF)
    c.ellipse(14, 21, 8, 3, LEAF_DARK)
    c.rect(0, T - 1, T, T, LEAF_DARK)
    for x, y in ((6, 13), (12, 16), (17, 11), (19, 18), (9, 20), (14, 9)):
        for k in range(5):
            a = math.radians(k * 72 - 90)
            c.circle(x + 1.5 * math.cos(a), y + 1.5 * math.sin(a), 1.2, P.PINK)
        c.circle(x, y, 0.8, P.GOLD_LIGHT)


# Local id -> how it is drawn; ids 19..23 stay empty.
TILES = [
    earth_top, earth, brick_top, brick,
    lambda c: floor(c, "left"), lambda c: floor(c, "middle"),
    lambda c: floor(c, "right"), lambda c: floor(c, "single"),
    lambda c: sky(c, "left"), lambda c: sky(c, "middle"),
    lambda c: sky(c, "right"), lambda c: sky(c, "single"),
    fringe, grass, lantern, festive_top, festive, fence, blossom,
]


def draw():
    sheet = Canvas(COLS * T, ROWS * T, ss=1)
    for tid, fn in enumerate(TILES):
        c = Canvas(T, T)
        fn(c)
        sheet.paste_image(c.result(), (tid % COLS) * T, (tid // COLS) * T)
    return sheet.result()


add_picture("map/tiles.png", "tileset picture of every map: ground, brick, floors, sky "
            "platforms, scenery (ids in assets/maps/README.md)", "the tile maps (TMX tileset image)",
            draw, kind="texture")
