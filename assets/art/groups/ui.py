"""Window frames, panels, buttons, marks and icons. Nine-slice pictures are drawn so that the
stretched middle rows and columns (the cap insets the screens give) are plain: a border that
repeats, no ornament, so any size stretches cleanly."""

import math

from artkit import palette as P
from artkit import text as T
from artkit.canvas import Canvas, polar, star_points
from artkit.registry import add_picture

OW = 2
BOARD = (255, 240, 208)
BOARD_EDGE = (226, 180, 120)


def _px(fn):
    return fn


# -- nine-slice frames and panels -----------------------------------------------------------

def win_0():
    """Window frame 70 x 103: red title band above, cream body, gold rim. Insets (22, 60, 30,
    20): the band ends above row 60 and the rows 60..80 are plain body."""
    c = Canvas(70, 103)
    c.rect(2, 2, 68, 101, P.GOLD, P.INK, OW, radius=14)
    c.rect(6, 6, 64, 97, BOARD, None, 0, 10)
    c.rect(6, 6, 64, 50, P.RED, None, 0, 10)
    c.rect(6, 30, 64, 50, P.RED)
    c.rect(6, 50, 64, 54, P.GOLD_DARK)
    c.rect(6, 10, 64, 16, P.RED_LIGHT)
    return c.result()


def win_2():
    """Tall frame 48 x 336 that stretches sideways only (columns 18..30)."""
    c = Canvas(48, 336)
    c.rect(2, 2, 46, 334, P.GOLD, P.INK, OW, radius=14)
    c.rect(6, 6, 42, 330, BOARD, None, 0, 10)
    c.rect(6, 6, 42, 70, P.RED, None, 0, 10)
    c.rect(6, 40, 42, 70, P.RED)
    c.rect(6, 70, 42, 74, P.GOLD_DARK)
    c.rect(6, 300, 42, 330, P.mix(BOARD, BOARD_EDGE, 0.5), None, 0, 10)
    c.rect(6, 300, 42, 316, P.mix(BOARD, BOARD_EDGE, 0.5))
    return c.result()


def other_12():
    """Login award window frame, 90 x 90 with borders inside the default middle third."""
    c = Canvas(90, 90)
    c.rect(2, 2, 88, 88, P.GOLD, P.INK, OW, radius=16)
    c.rect(7, 7, 83, 83, P.RED_DARK, None, 0, 12)
    c.rect(11, 11, 79, 79, BOARD, None, 0, 9)
    return c.result()


def panel(w, h, fill, rim, radius, rim_w=2.5):
    c = Canvas(w, h)
    c.rect(1.5, 1.5, w - 1.5, h - 1.5, rim, P.INK, 1.2, radius=radius)
    c.rect(1.5 + rim_w, 1.5 + rim_w, w - 1.5 - rim_w, h - 1.5 - rim_w, fill, None, 0,
           max(1, radius - rim_w))
    return c


def panel_0():
    # The right cap is only 5 px (insets 18, 15, 16, 26), so the corners stay that small.
    c = panel(39, 56, P.alpha(P.RED_DARK, 235), P.GOLD, 2.5, 2)
    c.rect(5, 5, 36, 13, P.alpha(P.RED_LIGHT, 110), None, 0, 2)
    return c.result()


def panel_1():
    return panel(44, 50, P.CREAM, BOARD_EDGE, 12).result()


def panel_3():
    c = panel(49, 34, (255, 232, 200), P.GOLD_DARK, 10)
    return c.result()


def panel_4():
    return panel(30, 32, (250, 226, 190), (214, 170, 110), 8, 1.8).result()


def other_0():
    """The main menu's central board, 65 x 76: a lacquered wooden board with a red top band.
    Insets (25, 53, 15, 7): rows 53..60 and columns 25..40 are plain."""
    c = Canvas(65, 76)
    c.rect(2, 2, 63, 74, P.WOOD, P.INK, OW, radius=12)
    c.rect(6, 6, 59, 70, BOARD, None, 0, 9)
    c.rect(6, 6, 59, 44, P.RED, None, 0, 9)
    c.rect(6, 24, 59, 44, P.RED)
    c.rect(6, 44, 59, 48, P.GOLD)
    c.rect(6, 10, 59, 14, P.RED_LIGHT)
    return c.result()


def title_back_1():
    """Left half of a ribbon banner; its right edge is the banner's middle. 130 x 46."""
    c = Canvas(130, 46)
    c.polygon([(0, 14), (22, 14), (16, 24), (22, 38), (0, 38), (8, 26)], P.RED_DARK, P.INK, OW)
    c.polygon([(18, 6), (130, 6), (130, 34), (18, 34), (24, 20)], P.RED, None)
    c.polyline([(18, 6), (132, 6)], P.INK, OW)
    c.polyline([(18, 34), (132, 34)], P.INK, OW)
    c.polyline([(18, 6), (24, 20), (18, 34)], P.INK, OW)
    c.rect(26, 10, 130, 12, P.GOLD)
    c.rect(26, 28, 130, 30, P.GOLD)
    return c.result()


def title_back_2():
    """Title band 165 x 67 for the tall windows; columns 70..90 stretch."""
    c = Canvas(165, 67)
    c.polygon([(2, 22), (36, 22), (30, 36), (36, 52), (2, 52), (12, 37)], P.RED_DARK, P.INK, OW)
    c.polygon([(163, 22), (129, 22), (135, 36), (129, 52), (163, 52), (153, 37)], P.RED_DARK,
              P.INK, OW)
    c.rect(26, 10, 139, 46, P.RED, P.INK, OW, radius=6)
    c.rect(30, 14, 135, 17, P.GOLD)
    c.rect(30, 39, 135, 42, P.GOLD)
    return c.result()


def pro_bar_back(w, h):
    c = Canvas(w, h)
    c.rect(1, 1, w - 1, h - 1, P.alpha(P.INK, 200), P.GOLD_DARK, 1.2, radius=h / 2 - 1)
    return c.result()


def pro_bar(w, h, top, bottom):
    c = Canvas(w, h)
    mask = Canvas(w, h)
    mask.rect(0, 0, w, h, P.WHITE, None, 0, 3)
    c.vgradient(0, 0, w, h, top + (255,), bottom + (255,), mask=mask)
    c.rect(3, 2, w - 3, 4.5, P.alpha(P.WHITE, 110), None, 0, 1)
    return c.result()


# -- buttons --------------------------------------------------------------------------------

COLORS = {
    "red": (P.RED_LIGHT, P.RED, P.RED_DARK),
    "gold": (P.GOLD_LIGHT, P.GOLD, P.GOLD_DARK),
    "green": ((130, 220, 100), P.GREEN, P.GREEN_DARK),
    "orange": ((255, 190, 100), P.ORANGE, (190, 90, 20)),
    "grey": ((200, 196, 206), P.GREY, P.GREY_DARK),
}


def button_face(w, h, color, pressed=False, radius=None, flat=False):
    """A raised button; radius must fit inside the smallest cap of a nine-slice face, and a
    face that stretches vertically is flat (a gradient would band)."""
    light, mid, dark = COLORS[color]
    r = radius if radius is not None else min(h / 2 - 2, 16)
    c = Canvas(w, h)
    drop = 0 if pressed else 4
    c.rect(2, 2, w - 2, h - 2, dark, P.INK, OW, radius=r)
    top = 2 + (3 if pressed else 0)
    mask = Canvas(w, h)
    mask.rect(2, top, w - 2, h - 2 - drop, P.WHITE, None, 0, r)
    c.vgradient(2, top, w - 2, h - 2 - drop, (mid if flat else light) + (255,), mid + (255,),
                mask=mask)
    c.rect(8, top + 3, w - 8, top + 7, P.alpha(P.WHITE, 90), None, 0, 2)
    return c


def nine_button(w, h, color):
    """Button faces for nine-slice use: corners and caps only at the ends, plain middle."""
    return button_face(w, h, color).result()


def fit_px(words, px, width, font_path):
    """The largest size up to px at which the words fit the width: shrunk, never cut."""
    while px > 10 and T.render_ss(words, px, "button", 0, font_path).width > width * T.SS:
        px -= 1
    return px


def text_button(w, h, color, words, px, pressed=False, font_path=T.CJK_FONT):
    c = button_face(w, h, color, pressed)
    px = fit_px(words, px, w - 14, font_path)
    T.draw_on(c, words, px, w / 2, h / 2 - (0 if pressed else 2) + (1 if pressed else 0),
              "button", font_path)
    return c.result()


def round_icon_button(d, color, draw_icon):
    c = Canvas(d, d)
    light, mid, dark = COLORS[color]
    c.circle(d / 2, d / 2 + 1.5, d / 2 - 2, dark, P.INK, OW)
    c.circle(d / 2, d / 2 - 0.5, d / 2 - 5, mid)
    c.arc(d / 2, d / 2 - 0.5, d / 2 - 8, d / 2 - 8, 200, 250, P.alpha(P.WHITE, 150), 2)
    draw_icon(c, d)
    return c.result()


def plus(c, d):
    m = d / 2
    c.rect(m - 3.5, m - 11, m + 3.5, m + 10, P.WHITE, P.INK, 1.2, radius=1.5)
    c.rect(m - 11, m - 4, m + 11, m + 3, P.WHITE, P.INK, 1.2, radius=1.5)
    c.rect(m - 2.5, m - 10, m + 2.5, m + 9, P.WHITE)


def cross(c, d):
    m = d / 2
    for a in (45, -45):
        p0, p1 = polar(m, m, d * 0.27, a), polar(m, m, d * 0.27, a + 180)
        c.capsule(p0[0], p0[1], p1[0], p1[1], 6, P.WHITE, P.INK, 1.2)


def arrow_right():
    c = Canvas(64, 96)
    c.polygon([(10, 8), (58, 48), (10, 88), (10, 64), (4, 64), (4, 32), (10, 32)], P.GOLD, P.INK,
              OW)
    c.polygon([(16, 22), (48, 48), (16, 74)], P.GOLD_LIGHT)
    return c.result()


def check_mark():
    c = Canvas(30, 30)
    c.limb([(5, 15), (12, 23), (26, 5)], 6, P.INK)
    c.limb([(5, 15), (12, 23), (26, 5)], 3.5, P.GREEN)
    return c.result()


def check_box():
    c = Canvas(36, 36)
    c.rect(3, 3, 33, 33, P.CREAM, P.WOOD_DARK, 2, radius=6)
    return c.result()


def stamp(words, color=P.RED, w=64, h=64):
    c = Canvas(w, h)
    c.circle(w / 2, h / 2, min(w, h) / 2 - 3, P.alpha(P.CREAM, 230))
    c.ring(w / 2, h / 2, min(w, h) / 2 - 3, 3, color)
    c.ring(w / 2, h / 2, min(w, h) / 2 - 8, 1.2, color)
    T.draw_on(c, words, 16, w / 2, h / 2, "red")
    return c.rotated(15).result()


# -- ornaments --------------------------------------------------------------------------------

def lantern(c, x, y, s=1.0):
    c.limb([(x, y - 16 * s), (x, y - 10 * s)], 1.5 * s, P.INK)
    c.ellipse(x, y, 12 * s, 10 * s, P.RED, P.INK, 1.4)
    c.ellipse(x, y, 5 * s, 10 * s, P.RED_LIGHT)
    c.rect(x - 5 * s, y - 12 * s, x + 5 * s, y - 8.5 * s, P.GOLD, P.INK, 0.8)
    c.rect(x - 5 * s, y + 8.5 * s, x + 5 * s, y + 12 * s, P.GOLD, P.INK, 0.8)
    for dx in (-2, 0, 2):
        c.limb([(x + dx * s, y + 12 * s), (x + dx * s, y + 20 * s)], 1.1 * s, P.GOLD)


def cloud_curl(c, x, y, s, col):
    c.circle(x, y, 8 * s, col, P.INK, 1.2)
    c.circle(x + 11 * s, y - 3 * s, 9 * s, col, P.INK, 1.2)
    c.circle(x + 22 * s, y, 7 * s, col, P.INK, 1.2)
    c.rect(x - 8 * s, y, x + 29 * s, y + 7 * s, col, None)
    c.polyline([(x - 8 * s, y + 7 * s), (x + 29 * s, y + 7 * s)], P.INK, 1.2)
    c.arc(x + 11 * s, y - 3 * s, 4 * s, 4 * s, 180, 360, P.GOLD_DARK, 1.2)


def other_2():
    """Corner ornament, 47 x 40: a lantern beside a gold cloud curl (mirrored for the right)."""
    c = Canvas(47, 40)
    cloud_curl(c, 14, 26, 0.9, P.GOLD)
    lantern(c, 11, 18, 0.8)
    return c.result()


def other_3():
    c = Canvas(40, 60)
    lantern(c, 20, 26, 1.2)
    return c.result()


def other_9():
    """Side ornament of the tall windows: a plum branch in blossom. 76 x 60."""
    c = Canvas(76, 60)
    c.limb([(2, 54), (24, 40), (44, 36), (70, 14)], 3, P.WOOD_DARK)
    c.limb([(24, 40), (34, 22)], 2, P.WOOD_DARK)
    for x, y in ((34, 20), (48, 34), (64, 16), (16, 46), (70, 12), (40, 30)):
        for k in range(5):
            px, py = polar(x, y, 3.6, k * 72 - 90)
            c.circle(px, py, 3.2, P.PINK, P.PINK_DARK, 0.6)
        c.circle(x, y, 1.8, P.GOLD)
    return c.result()


def other_15():
    c = Canvas(60, 70)
    c.limb([(30, 0), (30, 12)], 1.5, P.INK)
    lantern(c, 30, 30, 1.3)
    # Windows show this ornament mirrored as well, so it carries a symmetric knot, not a word.
    c.polygon([(30, 23), (37, 30), (30, 37), (23, 30)], P.GOLD, P.GOLD_DARK, 0.8)
    return c.result()


def other_31():
    """Top ornament of the main menu: a garland of lanterns and firecrackers, 420 x 64."""
    c = Canvas(420, 64)
    pts = [(x, 6 + 14 * math.sin(math.pi * x / 420)) for x in range(0, 421, 10)]
    c.polyline(pts, P.RED_DARK, 3)
    for k in range(7):
        x = 30 + k * 60
        y = 6 + 14 * math.sin(math.pi * x / 420) + 20
        if k % 2 == 0:
            lantern(c, x, y, 1.0)
        else:
            for j in range(3):
                c.rect(x - 4 + (j - 1) * 8, y - 8 + j % 2 * 3, x + 4 + (j - 1) * 8, y + 12,
                       P.RED, P.INK, 1, radius=1.5)
    return c.result()


def other_28():
    c = Canvas(60, 36)
    cloud_curl(c, 12, 22, 1.0, P.GOLD_LIGHT)
    return c.result()


def other_7():
    c = Canvas(110, 30)
    c.polyline([(4, 15), (106, 15)], P.GOLD_DARK, 2)
    for x in (20, 55, 90):
        c.polygon(star_points(x, 15, 8, 3.5, 4, 45), P.GOLD, P.INK, 1)
    return c.result()


# -- cells, tags, marks ---------------------------------------------------------------------

def other_5():
    """Pre-run item cell, 150 x 190: a card with a name band and a price row."""
    c = Canvas(150, 190)
    c.rect(3, 3, 147, 187, P.GOLD, P.INK, OW, radius=14)
    c.rect(8, 8, 142, 182, BOARD, None, 0, 10)
    c.rect(8, 8, 142, 46, P.mix(BOARD, P.GOLD_LIGHT, 0.6), None, 0, 10)
    c.rect(18, 130, 132, 170, P.alpha(P.RED, 40), P.alpha(P.RED_DARK, 120), 1, radius=8)
    from groups.items import red_packet
    red_packet(c, 28, 150, 0.55, -8)
    return c.result()


def other_11():
    c = Canvas(80, 80)
    c.rect(3, 3, 77, 77, (252, 236, 206), BOARD_EDGE, 2.5, radius=12)
    return c.result()


def other_13():
    """Login award day card, 96 x 176."""
    c = Canvas(96, 176)
    c.rect(3, 3, 93, 173, P.GOLD, P.INK, OW, radius=12)
    c.rect(7, 7, 89, 169, P.RED, None, 0, 9)
    c.rect(12, 44, 84, 134, BOARD, None, 0, 8)
    return c.result()


def shade():
    c = Canvas(30, 30)
    c.rect(0, 0, 30, 30, (30, 20, 30, 150), None, 0, 8)
    return c.result()


def count_back():
    c = Canvas(28, 14)
    c.rect(0.5, 0.5, 27.5, 13.5, P.alpha(P.INK, 210), None, 0, 6.5)
    return c.result()


def count_tag():
    c = Canvas(19, 20)
    c.rect(1, 1, 18, 19, P.alpha(P.RED_DARK, 230), P.GOLD, 1, radius=6)
    return c.result()


def timer_frame():
    c = Canvas(70, 26)
    c.rect(1, 1, 69, 25, P.alpha(P.INK, 200), P.GOLD_DARK, 1.2, radius=12)
    return c.result()


def badge():
    c = Canvas(26, 26)
    c.circle(13, 13, 11, P.RED, P.CREAM, 1.5)
    c.rect(11.5, 6, 14.5, 15, P.WHITE, None, 0, 1.5)
    c.circle(13, 19, 1.8, P.WHITE)
    return c.result()


def next_marker():
    c = Canvas(30, 38)
    c.limb([(8, 36), (8, 4)], 2.5, P.WOOD_DARK)
    c.polygon([(9, 4), (28, 10), (9, 18)], P.RED, P.INK, 1.2)
    c.polygon(star_points(15, 11, 3.5, 1.5), P.GOLD_LIGHT)
    return c.result()


def medal(rank):
    col = [P.GOLD, (206, 212, 222), (214, 140, 80)][rank - 1]
    c = Canvas(50, 56)
    c.polygon([(14, 2), (22, 2), (28, 24), (20, 24)], P.RED, P.INK, 1)
    c.polygon([(36, 2), (28, 2), (22, 24), (30, 24)], P.RED_DARK, P.INK, 1)
    c.circle(25, 36, 17, col, P.INK, OW)
    c.circle(25, 36, 12, P.mix(col, P.WHITE, 0.3))
    T.draw_on(c, str(rank), 18, 25, 36, "dark", T.LATIN_BOLD)
    return c.result()


def head(role, selected=False):
    from groups import roles
    c = Canvas(72, 72)
    c.circle(36, 36, 33, P.GOLD, P.INK, OW)
    c.circle(36, 36, 29, [None, P.RED_LIGHT, P.PINK, P.JADE][role])
    im = roles.draw(role, roles.run_pose(3))
    face = im.crop((20, 0, 80, 56))
    c.img.alpha_composite(face.resize((60 * c.ss, 56 * c.ss)), (6 * c.ss, 10 * c.ss))
    mask = Canvas(72, 72)
    mask.circle(36, 36, 31, P.WHITE)
    a = c.img.getchannel("A")
    from PIL import ImageChops
    ring = Canvas(72, 72)
    ring.circle(36, 36, 33, P.WHITE)
    c.img.putalpha(ImageChops.multiply(a, ring.img.getchannel("A")))
    c.ring(36, 36, 32, 3, P.GOLD)
    return c.result()


def head_select():
    c = Canvas(84, 84)
    c.ring(42, 42, 39, 5, P.GOLD_LIGHT)
    c.ring(42, 42, 39, 2, P.ORANGE)
    for k in range(4):
        x, y = polar(42, 42, 39, 45 + k * 90)
        c.polygon(star_points(x, y, 7, 3), P.GOLD_LIGHT, P.GOLD_DARK, 0.8)
    return c.result()


def level_button(style):
    c = Canvas(45, 43)
    locked = style in (2, 4)
    boss = style in (3, 4)
    col = P.GREY if locked else (P.GOLD if boss else P.RED)
    c.circle(22.5, 23, 19.5, P.mix(col, P.INK, 0.35), P.INK, OW)
    c.circle(22.5, 21, 18, col)
    c.circle(22.5, 21, 14, P.mix(col, P.WHITE, 0.2))
    if boss:  # the last stop of a route is home
        hc = P.GREY_DARK if locked else P.RED
        c.polygon([(10, 22), (22.5, 10), (35, 22)], hc, P.INK, 1.2)
        c.rect(14, 21, 31, 32, P.CREAM if not locked else P.SNOW_SHADE, P.INK, 1.2)
        c.rect(20, 25, 25, 32, P.WOOD_DARK)
    if locked:
        c.rect(15, 22, 30, 34, P.GOLD_DARK if not boss else P.GREY_DARK, P.INK, 1.2, radius=2)
        c.arc(22.5, 21, 5.5, 6, 180, 360, P.INK, 2.2)
        c.circle(22.5, 27, 1.8, P.INK)
    return c.result()


def money_icon():
    from groups.items import red_packet
    c = Canvas(28, 32)
    red_packet(c, 14, 16, 0.65, 0)
    return c.result()


def present():
    c = Canvas(96, 84)
    for x, y, w, h, col in ((8, 36, 44, 44, P.RED), (44, 24, 46, 56, P.GOLD),
                            (26, 52, 40, 30, P.PINK)):
        c.rect(x, y, x + w, y + h, col, P.INK, OW, radius=3)
        c.rect(x + w / 2 - 3, y, x + w / 2 + 3, y + h, P.mix(col, P.WHITE, 0.5))
    c.ellipse(60, 20, 9, 6, P.RED, P.INK, 1.4)
    c.ellipse(74, 20, 9, 6, P.RED, P.INK, 1.4)
    for k in range(3):
        c.polygon(star_points(14 + k * 34, 12 + (k % 2) * 8, 5, 2), P.GOLD_LIGHT, P.GOLD_DARK, 0.6)
    return c.result()


def guide_arrow():
    c = Canvas(50, 64)
    c.polygon([(14, 2), (36, 2), (36, 34), (48, 34), (25, 62), (2, 34), (14, 34)], P.GOLD, P.INK,
              2.4)
    c.polygon([(19, 6), (31, 6), (31, 38), (38, 38), (25, 54), (12, 38), (19, 38)], P.GOLD_LIGHT)
    return c.result()


def outcome(kind):
    """Results pictures, 300 x 150: a gold trophy with lanterns (won), a wilted lantern with
    tears (missed), a winding endless road with a lantern (endless)."""
    c = Canvas(300, 150)
    for k in range(10):
        x, y = polar(150, 150, 140, 190 + k * 16)
        c.polygon([(150, 150), polar(150, 150, 140, 186 + k * 16), polar(150, 150, 140, 194 + k * 16)],
                  P.alpha(P.GOLD_LIGHT, 70 if kind != "lose" else 30))
    if kind == "win":
        c.rect(124, 112, 176, 142, P.WOOD, P.INK, OW, radius=4)
        c.polygon([(104, 30), (196, 30), (184, 80), (150, 100), (116, 80)], P.GOLD, P.INK, OW)
        c.rect(143, 96, 157, 114, P.GOLD_DARK, P.INK, 1.4)
        c.arc(104, 48, 14, 16, 90, 270, P.INK, 5)
        c.arc(196, 48, 14, 16, 270, 90, P.INK, 5)
        c.arc(104, 48, 14, 16, 90, 270, P.GOLD, 3)
        c.arc(196, 48, 14, 16, 270, 90, P.GOLD, 3)
        c.polygon(star_points(150, 58, 16, 7), P.RED, P.INK, 1.2)
        lantern(c, 50, 70, 1.6)
        lantern(c, 250, 70, 1.6)
    elif kind == "lose":
        lantern(c, 150, 70, 2.4)
        c.ellipse(132, 62, 4, 6, P.INK)
        c.ellipse(168, 62, 4, 6, P.INK)
        c.arc(150, 92, 12, 8, 200, 340, P.INK, 2.5)
        c.ellipse(126, 78, 3, 5, (120, 190, 255))
        for x in (60, 240):
            cloud_curl(c, x - 20, 120, 1.4, P.SNOW_SHADE)
    else:
        c.polygon([(0, 150), (110, 90), (190, 90), (300, 150)], P.WOOD, P.INK, OW)
        c.polygon([(146, 150), (148, 90), (152, 90), (154, 150)], P.CREAM)
        lantern(c, 150, 50, 1.8)
        T.draw_on(c, "∞", 30, 150, 120, "title", T.LATIN_BOLD)
    return c.result()


def award_sign():
    from groups.items import red_packet
    c = Canvas(60, 60)
    c.circle(30, 30, 27, P.alpha(P.GOLD_LIGHT, 120))
    red_packet(c, 30, 30, 1.0, -10)
    return c.result()


def offer_picture():
    c = Canvas(84, 84)
    c.circle(42, 42, 40, P.alpha(P.GOLD_LIGHT, 110))
    from groups.items import item
    for k, (x, y) in enumerate(((8, 30), (36, 30), (22, 8))):
        im = item([1, 2, 4][k])
        c.img.alpha_composite(im.resize((48 * c.ss, 48 * c.ss)), (x * c.ss, y * c.ss))
    return c.result()


def stamina_picture():
    """TiLiWin's picture (a JPEG, so drawn on the window's own cream): a steaming bowl."""
    from groups.items import item
    c = Canvas(140, 100, bg=BOARD + (255,))
    im = item(12)
    c.img.alpha_composite(im.resize((96 * c.ss, 96 * c.ss)), (22 * c.ss, 2 * c.ss))
    return c.result()


# -- icons (ui/icon/NNNNN.png) -------------------------------------------------------------

def icon_item(kind, size):
    from groups.items import item
    def draw():
        return item(kind).resize((size, size), 1)
    return draw


def icon_with_words(draw_pic, words, w=112, h=50, font_path=T.CJK_FONT):
    c = Canvas(w, h)
    draw_pic(c, 22, h / 2)
    px = fit_px(words, 20, w - 48, font_path)
    T.draw_on(c, words, px, 22 + (w - 22) / 2 + 4, h / 2, "button", font_path)
    return c.result()


def gear(c, x, y):
    for k in range(8):
        p0 = polar(x, y, 13, k * 45)
        c.circle(p0[0], p0[1], 4, P.GOLD, P.INK, 1)
    c.circle(x, y, 12, P.GOLD, P.INK, 1.4)
    c.circle(x, y, 5, P.RED_DARK, P.INK, 1)


def trophy(c, x, y):
    c.polygon([(x - 13, y - 14), (x + 13, y - 14), (x + 9, y + 2), (x, y + 6), (x - 9, y + 2)],
              P.GOLD, P.INK, 1.4)
    c.rect(x - 3, y + 5, x + 3, y + 11, P.GOLD_DARK, P.INK, 1)
    c.rect(x - 9, y + 11, x + 9, y + 16, P.WOOD, P.INK, 1)


def scroll(c, x, y):
    c.rect(x - 11, y - 14, x + 11, y + 14, P.PAPER, P.INK, 1.4, radius=2)
    for k in range(3):
        c.polyline([(x - 6, y - 6 + k * 6), (x + 6, y - 6 + k * 6)], P.RED, 1.5)
    c.rect(x - 14, y - 17, x + 14, y - 12, P.WOOD, P.INK, 1, radius=2)
    c.rect(x - 14, y + 12, x + 14, y + 17, P.WOOD, P.INK, 1, radius=2)


def home(c, x, y):
    c.polygon([(x - 15, y - 1), (x, y - 15), (x + 15, y - 1)], P.RED, P.INK, 1.4)
    c.rect(x - 10, y - 2, x + 10, y + 14, P.CREAM, P.INK, 1.4)
    c.rect(x - 3, y + 4, x + 3, y + 14, P.WOOD_DARK)


def packet(c, x, y):
    from groups.items import red_packet
    red_packet(c, x, y, 0.7, -8)


def retry(c, x, y):
    c.arc(x, y, 12, 12, 40, 330, P.INK, 7)
    c.arc(x, y, 12, 12, 40, 330, P.GOLD, 4)
    c.polygon([(x + 12, y - 16), (x + 16, y - 2), (x + 3, y - 6)], P.GOLD, P.INK, 1)


def cart(c, x, y):
    c.polygon([(x - 16, y - 10), (x + 14, y - 10), (x + 10, y + 6), (x - 12, y + 6)], P.GOLD,
              P.INK, 1.4)
    c.circle(x - 8, y + 12, 3.5, P.INK_SOFT, P.INK, 1)
    c.circle(x + 6, y + 12, 3.5, P.INK_SOFT, P.INK, 1)


# -- registration ---------------------------------------------------------------------------

def reg(path, desc, who, fn, mirrored=False):
    add_picture(path, desc, who, fn, mirrored=mirrored)


reg("ui/win/win_0.png", "window frame: gold rim, red title band, cream body; nine-slice 70x103 "
    "insets (22, 60, 30, 20)", "CloseWindow0; CloseWindow1", win_0)
reg("ui/win/win_2.png", "tall window frame, stretches sideways; nine-slice 48x336 insets "
    "(18, 0, 12, 0)", "CloseWindow2", win_2)
reg("ui/other/other_12.png", "login award window frame, nine-slice 90x90 (default insets)",
    "LogInAwardWin", other_12)
reg("ui/panel/panel_0.png", "dark red panel, nine-slice 39x56 insets (18, 15, 16, 26)",
    "Panel0 (TiLiPanel, RedBagPanel)", panel_0)
reg("ui/panel/panel_1.png", "cream panel, nine-slice 44x50 insets (15, 15, 14, 20)",
    "Panel1 (HighestScorePanel, RolePropertyPanel)", panel_1)
reg("ui/panel/panel_3.png", "row panel, nine-slice 49x34 insets (20, 0, 9, 0)",
    "Panel3 (RolePropertyPanel bonus rows)", panel_3)
reg("ui/panel/panel_4.png", "light inner panel, nine-slice 30x32 insets (12, 12, 8, 8)",
    "Panel4 (windows' content backgrounds)", panel_4)
reg("ui/other/other_0.png", "main menu central board: wood rim, red top band; nine-slice 65x76 "
    "insets (25, 53, 15, 7)", "GameMainMenu", other_0)
reg("ui/titleBack/titleBack_1.png", "left half of a red ribbon title (mirrored for the right)",
    "CloseWindow1", title_back_1, mirrored=True)
reg("ui/titleBack/titleBack_2.png", "red ribbon title band, nine-slice 165x67 insets "
    "(70, 0, 20, 0)", "CloseWindow2; LogInAwardWin", title_back_2)
reg("ui/progressBar/proBarBack_1.png", "bar back, nine-slice 39x28 insets (15, 0, 9, 0)",
    "TiLiPanel; RedBagPanel", lambda: pro_bar_back(39, 28))
reg("ui/progressBar/proBar_1.png", "stamina bar fill, green, 134x20 (cut from the right)",
    "TiLiPanel", lambda: pro_bar(134, 20, (170, 240, 120), P.GREEN_DARK))
reg("ui/progressBar/proBarBack_2.png", "quest bar back, nine-slice 32x25 insets (12, 0, 8, 0)",
    "QuestWin", lambda: pro_bar_back(32, 25))
reg("ui/progressBar/proBar_2.png", "quest bar fill, gold, 220x17", "QuestWin",
    lambda: pro_bar(220, 17, P.GOLD_LIGHT, P.ORANGE))
reg("ui/btn/btn_0.png", "red button face, nine-slice 62x76 insets (25, 0, 10, 0)", "Button0",
    lambda: nine_button(62, 76, "red"))
reg("ui/btn/btn_3.png", "green button face, nine-slice 62x76 insets (23, 0, 15, 0)", "Button3",
    lambda: nine_button(62, 76, "green"))
reg("ui/btn/btn_4.png", "orange button face, nine-slice 62x62 insets (20, 0, 20, 0)", "Button4",
    lambda: nine_button(62, 62, "orange"))
reg("ui/btn/btn_6.png", "gold button face, nine-slice 44x48 insets (17, 15, 10, 20)", "Button6",
    lambda: button_face(44, 48, "gold", radius=6, flat=True).result())
reg("ui/btn/btn_2.png", "round green '+' button", "TiLiPanel; RedBagPanel",
    lambda: round_icon_button(44, "green", plus))
reg("ui/btn/btn_5.png", "round red close button with a white cross",
    "GetRedPacketWin; OverbalanceBagWin; DiversityGiftBagWin; CustomLoginAwardGiftBagWin",
    lambda: round_icon_button(44, "red", cross))
reg("ui/langBtn/langBtn_6.png", "round red close button with a white cross, 48x48",
    "SelectLevelWin; SelectLevelPromptWin; StagePropertySelectWin; QuestWin; TiLiWin; PayWin; "
    "SystemMessageWin; SettleAccountsScene", lambda: round_icon_button(48, "red", cross))
reg("ui/langBtn/langBtn_5.png", "big gold arrow pointing right (mirrored for the previous route)",
    "SelectLevelWin", arrow_right, mirrored=True)
reg("ui/other/other_24.png", "green check mark", "GameSetWin", check_mark)
reg("ui/other/other_25.png", "empty check box", "GameSetWin", check_box)
reg("ui/other/other_6.png", "round red stamp \"已购买\" (bought)", "StagePropertyCell",
    lambda: stamp("已购买"))
reg("ui/other/other_2.png", "corner ornament: a lantern on a gold cloud curl",
    "CloseWindow0; GameMainMenu", other_2, mirrored=True)
reg("ui/other/other_3.png", "hanging red lantern ornament", "GameMainMenu", other_3)
reg("ui/other/other_9.png", "plum branch in blossom, side ornament",
    "CloseWindow2; LogInAwardWin", other_9, mirrored=True)
reg("ui/other/other_15.png", "hanging lantern with a gold knot", "CloseWindow2; LogInAwardWin", other_15, mirrored=True)
reg("ui/other/other_31.png", "main menu top garland of lanterns and firecrackers", "GameMainMenu",
    other_31)
reg("ui/other/other_28.png", "gold cloud curl ornament", "RolePropertyPanel", other_28)
reg("ui/other/other_7.png", "gold line with stars, title ornament", "StagePropertySelectWin",
    other_7)
reg("ui/other/other_5.png", "pre-run item card, 150x190 (also its buy button)",
    "StagePropertyCell", other_5)
reg("ui/other/other_11.png", "item cell back, 80x80", "CustomGridCell", other_11)
reg("ui/other/other_13.png", "login award day card, 96x176 (also its button)", "AwardCellCell",
    other_13)
reg("ui/other/other_22.png", "dark shade over a locked or claimed day, nine-slice 30x30",
    "AwardCellCell", shade)
reg("ui/other/other_23.png", "count back, nine-slice 28x14 insets (10, 0, 10, 0)",
    "CustomGridCell", count_back)
reg("ui/other/other_18.png", "count tag, nine-slice 19x20 insets (8, 0, 4, 0)", "GuideItemPanel",
    count_tag)
reg("ui/other/other_1.png", "stamina countdown frame, 70x26", "TiLiPanel", timer_frame)
reg("ui/other/other_30.png", "red '!' badge on the quest button", "GameMainMenu", badge)
reg("ui/other/other_29.png", "next-level marker: a little red flag", "SelectLevelButton",
    next_marker)
reg("ui/other/other_27.png", "results, level reached: a gold trophy between lanterns, 300x150",
    "SettleAccountsScene", lambda: outcome("win"))
reg("ui/other/other_26.png", "results, level missed: a sad lantern, 300x150",
    "SettleAccountsScene", lambda: outcome("lose"))
reg("ui/other/other_19.png", "results, endless run: a road without end and a lantern, 300x150",
    "SettleAccountsScene", lambda: outcome("endless"))
reg("ui/other/other_16.png", "results award sign: a red packet", "SettleAccountsScene",
    award_sign)
reg("ui/other/other_17.png", "in-run offer picture: items in a golden glow", "GiftBagBaseWin",
    offer_picture)
for _r in (1, 2, 3):
    reg("ui/head/%05d.png" % _r, "role %d head button, round portrait" % _r, "RolePropertyPanel",
        lambda r=_r: head(r))
reg("ui/head/headSelect.png", "selection ring over the chosen head", "RolePropertyPanel",
    head_select)
for _k in (1, 2, 3):
    reg("ui/otherIcon/otherIcon_%d.png" % _k, "ranking medal for place %d" % _k, "RankItemRender",
        lambda k=_k: medal(k))
for _s, _d in ((1, "open level: red disc"), (2, "locked level: grey disc with a lock"),
               (3, "open level 10/20: gold disc with a home"),
               (4, "locked level 10/20: grey disc with a home and a lock")):
    reg("ui/selectLevel/selectLevelBtn_%d.png" % _s, "level button, %s, 45x43" % _d,
        "SelectLevelWin; SelectLevelButton" + ("; GameMainMenu" if _s == 2 else ""),
        lambda s=_s: level_button(s))
reg("moneyIcon/moneyIcon_1.png", "small red packet, the price icon", "MoneyPanel", money_icon)
reg("other/present.png", "tutorial gift picture: a pile of presents", "GuideGiftBagWin", present)
reg("menu/guide.png", "tutorial arrow pointing down at a button", "GameGuideLayer", guide_arrow)
reg("ui/langImg/00034.jpg", "stamina window picture: a steaming bowl of dumplings (JPEG)",
    "TiLiWin", stamina_picture)

reg("ui/icon/00001.png", "red packet icon, 40x40", "RedBagPanel", icon_item(4, 40))
reg("ui/icon/00002.png", "stamina icon: a bowl of dumplings, 40x40", "TiLiPanel",
    icon_item(12, 40))
reg("ui/icon/00003.png", "button icon: a gear and \"设置\"", "GameMainMenu (settings button)",
    lambda: icon_with_words(gear, "设置"))
reg("lang/en/ui/icon/00003.png", "English button icon \"Settings\"", "(ui/icon/00003.png in English)",
    lambda: icon_with_words(gear, "Settings", font_path=T.LATIN_BOLD))
reg("ui/icon/00004.png", "button icon: a trophy and \"排行\"", "GameMainMenu (ranking button)",
    lambda: icon_with_words(trophy, "排行"))
reg("lang/en/ui/icon/00004.png", "English button icon \"Ranks\"", "(ui/icon/00004.png in English)",
    lambda: icon_with_words(trophy, "Ranks", font_path=T.LATIN_BOLD))
reg("ui/icon/00005.png", "button icon: a scroll and \"任务\"", "GameMainMenu (quest button)",
    lambda: icon_with_words(scroll, "任务"))
reg("lang/en/ui/icon/00005.png", "English button icon \"Quests\"", "(ui/icon/00005.png in English)",
    lambda: icon_with_words(scroll, "Quests", font_path=T.LATIN_BOLD))
reg("ui/icon/00025.png", "button icon: a house and \"返回\"", "SettleAccountsScene",
    lambda: icon_with_words(home, "返回"))
reg("lang/en/ui/icon/00025.png", "English button icon \"Back\"", "(ui/icon/00025.png in English)",
    lambda: icon_with_words(home, "Back", font_path=T.LATIN_BOLD))
reg("ui/icon/00051.png", "button icon: a red packet and \"过关\" (pay 2000 to pass)",
    "SettleAccountsScene", lambda: icon_with_words(packet, "过关"))
reg("lang/en/ui/icon/00051.png", "English button icon \"Pass\"", "(ui/icon/00051.png in English)",
    lambda: icon_with_words(packet, "Pass", font_path=T.LATIN_BOLD))
reg("ui/icon/00068.png", "button icon: a circling arrow and \"重玩\"", "SettleAccountsScene",
    lambda: icon_with_words(retry, "重玩"))
reg("lang/en/ui/icon/00068.png", "English button icon \"Retry\"", "(ui/icon/00068.png in English)",
    lambda: icon_with_words(retry, "Retry", font_path=T.LATIN_BOLD))
reg("ui/icon/00060.png", "button icon: a cart and \"购买\", 96x40", "RolePropertyPanel",
    lambda: icon_with_words(cart, "购买", 96, 40))
reg("lang/en/ui/icon/00060.png", "English button icon \"Buy\"", "(ui/icon/00060.png in English)",
    lambda: icon_with_words(cart, "Buy", 96, 40, font_path=T.LATIN_BOLD))

# Buttons that carry their own words
WORD_BUTTONS = [
    ("ui/langBtn/langBtn_0.png", 155, 76, "orange", "无尽模式", 26, "endless mode button",
     "GameMainMenu"),
    ("ui/langBtn/langBtn_1.png", 155, 76, "red", "闯关模式", 26, "campaign button",
     "GameMainMenu"),
    ("ui/langBtn/langBtn_4.png", 80, 56, "gold", "礼包", 22, "value bundle button",
     "HighestScorePanel"),
    ("ui/langBtn/langBtn_10.png", 80, 56, "green", "签到", 22, "login awards button",
     "HighestScorePanel"),
    ("ui/langBtn/langBtn_3.png", 130, 52, "green", "领取", 24, "quest claim button", "QuestWin"),
    ("ui/langBtn/langBtn_8.png", 130, 52, "grey", "未完成", 24, "quest not-done mark",
     "QuestWin"),
    ("ui/langBtn/langBtn_9.png", 130, 52, "gold", "已领取", 24, "quest claimed mark",
     "QuestWin"),
    ("ui/langBtn/langBtn_7.png", 64, 56, "gold", "礼包", 20, "results bundle button",
     "SettleAccountsScene"),
    ("commonUI/buyBtn_Up.png", 130, 52, "orange", "领取", 24, "offer accept button",
     "GiftBagBaseWin"),
    ("commonUI/continueGameUp.png", 130, 52, "green", "开始", 24, "start / continue button",
     "SelectLevelPromptWin; GuideGiftBagWin"),
    ("commonUI/yesBtnUp.png", 110, 48, "green", "接受", 22, "accept button", "SystemMessageWin"),
    ("commonUI/noBtnUp.png", 110, 48, "grey", "放弃", 22, "decline button", "SystemMessageWin"),
]
# The English words of the buttons above, by the Chinese words (po/en.po's glossary).
ENGLISH_WORDS = {
    "无尽模式": "Endless", "闯关模式": "Campaign", "礼包": "Pack", "签到": "Log in",
    "领取": "Claim", "未完成": "Not done", "已领取": "Claimed", "开始": "Start",
    "接受": "Accept", "放弃": "Give up", "满级": "Max", "升级": "Level up", "关闭": "Close",
}
for _p, _w, _h, _c, _t, _px, _d, _who in WORD_BUTTONS:
    reg(_p, "%s \"%s\", %dx%d" % (_d, _t, _w, _h), _who,
        lambda w=_w, h=_h, c=_c, t=_t, px=_px: text_button(w, h, c, t, px))
    reg("lang/en/" + _p, "English %s \"%s\", %dx%d" % (_d, ENGLISH_WORDS[_t], _w, _h), _who,
        lambda w=_w, h=_h, c=_c, t=ENGLISH_WORDS[_t], px=_px:
        text_button(w, h, c, t, px, font_path=T.LATIN_BOLD))
PRESSED = [
    ("commonUI/buyBtn_Down.png", 130, 52, "orange", "领取", 24, "GiftBagBaseWin"),
    ("commonUI/continueGameDown.png", 130, 52, "green", "开始", 24, "SelectLevelPromptWin"),
    # The tutorial gift window asks for this doubled name; it gets the same picture.
    ("commonUI/continueGameDown.png.png", 130, 52, "green", "开始", 24, "GuideGiftBagWin"),
    ("commonUI/yesBtnDown.png", 110, 48, "green", "接受", 22, "SystemMessageWin"),
    ("commonUI/noBtnDown.png", 110, 48, "grey", "放弃", 22, "SystemMessageWin"),
]
for _p, _w, _h, _c, _t, _px, _who in PRESSED:
    reg(_p, "pressed look of \"%s\", %dx%d" % (_t, _w, _h), _who,
        lambda w=_w, h=_h, c=_c, t=_t, px=_px: text_button(w, h, c, t, px, True))
    reg("lang/en/" + _p, "English pressed look of \"%s\", %dx%d" % (ENGLISH_WORDS[_t], _w, _h),
        _who, lambda w=_w, h=_h, c=_c, t=ENGLISH_WORDS[_t], px=_px:
        text_button(w, h, c, t, px, True, T.LATIN_BOLD))
for _n, _t, _c in ((1, "满级", "gold"), (2, "升级", "green"), (10, "关闭", "red")):
    _w, _h = (100, 44) if _n != 10 else (130, 52)
    for _state, _pressed in (("Up", False), ("Down", True)):
        reg("ui/langBtn/langBtn_%d_%s.png" % (_n, _state),
            "\"%s\" button, %s, %dx%d" % (_t, "pressed" if _pressed else "normal", _w, _h),
            "RolePropertyPanel" if _n != 10 else "LogInAwardWin",
            lambda w=_w, h=_h, c=_c, t=_t, p=_pressed: text_button(w, h, c, t, 22, p))
        reg("lang/en/ui/langBtn/langBtn_%d_%s.png" % (_n, _state),
            "English \"%s\" button, %s, %dx%d" % (ENGLISH_WORDS[_t], "pressed" if _pressed
                                                    else "normal", _w, _h),
            "RolePropertyPanel" if _n != 10 else "LogInAwardWin",
            lambda w=_w, h=_h, c=_c, t=ENGLISH_WORDS[_t], p=_pressed:
            text_button(w, h, c, t, 22, p, T.LATIN_BOLD))
