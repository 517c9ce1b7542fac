"""The run's HUD and controls, and the pop-up text pictures of the run."""

from artkit import palette as P
from artkit import text as T
from artkit.canvas import Canvas, star_points
from artkit.registry import add_picture

OW = 2


def score_back():
    """Nine-slice HUD panel, 30 x 39; the middle columns 12..20 stretch."""
    c = Canvas(30, 39)
    c.rect(1, 2, 29, 37, P.alpha(P.RED_DARK, 230), P.GOLD, 1.5, radius=9)
    c.rect(3, 4, 27, 12, P.alpha(P.RED_LIGHT, 120), None, 0, 5)
    return c.result()


def round_button(size, pressed, rim=P.GOLD):
    c = Canvas(size, size)
    m = size / 2
    r = m - 3
    if not pressed:
        c.circle(m, m + 2, r, P.alpha(P.INK, 120))
    c.circle(m, m, r, rim, P.INK, OW)
    top = P.RED_LIGHT if pressed else P.RED
    c.circle(m, m, r * 0.84, P.RED_DARK if pressed else top)
    c.circle(m, m - r * 0.1 if not pressed else m, r * 0.72, P.RED if pressed else P.RED_LIGHT)
    c.circle(m, m + (0 if pressed else r * 0.06), r * 0.66, P.RED_DARK if pressed else P.RED)
    if not pressed:
        c.arc(m, m, r * 0.75, r * 0.75, 200, 260, P.alpha(P.WHITE, 160), 2.5)
    return c.result()


def jump_icon():
    c = Canvas(60, 60)
    for dy in (0, 16):
        c.polygon([(30, 8 + dy), (50, 30 + dy), (40, 30 + dy), (30, 19 + dy), (20, 30 + dy),
                   (10, 30 + dy)], P.GOLD_LIGHT, P.INK, 1.6)
    return c.result()


def attack_icon():
    c = Canvas(60, 60)
    c.circle(30, 32, 16, P.ORANGE, P.INK, 1.8)
    c.circle(25, 27, 4, P.GOLD_LIGHT)
    c.ellipse(33, 15, 6, 3, P.GREEN, P.INK, 1)
    for k, (x, y) in enumerate(((50, 12), (52, 26), (46, 4))):
        c.polygon(star_points(x, y, 5 - k, 2), P.GOLD_LIGHT, P.INK, 0.6)
    return c.result()


def daodan_icon():
    c = Canvas(40, 40)
    for k, dx in enumerate((-7, 0, 7)):
        c.rect(20 + dx - 4, 12 + (k % 2) * 3, 20 + dx + 4, 34, P.GOLD_LIGHT, P.INK, 1.4, radius=1.5)
        c.rect(20 + dx - 4, 18 + (k % 2) * 3, 20 + dx + 4, 21 + (k % 2) * 3, P.RED)
    c.limb([(20, 12), (23, 6), (28, 3)], 1.3, P.WOOD)
    c.polygon(star_points(29, 4, 4.5, 1.8), P.GOLD_LIGHT, P.ORANGE, 0.6)
    return c.result()


def num_back():
    c = Canvas(44, 22)
    c.rect(1.5, 1.5, 42.5, 20.5, P.alpha(P.INK, 220), P.GOLD, 1.2, radius=9)
    return c.result()


def pause_btn():
    c = Canvas(56, 56)
    c.circle(28, 28, 24, P.GOLD, P.INK, OW)
    c.circle(28, 28, 20, P.RED)
    c.rect(19, 17, 25, 39, P.CREAM, P.INK, 1, radius=1.5)
    c.rect(31, 17, 37, 39, P.CREAM, P.INK, 1, radius=1.5)
    return c.result()


def gift_btn():
    c = Canvas(56, 56)
    c.circle(28, 28, 25, P.alpha(P.GOLD_LIGHT, 90))
    c.rect(10, 24, 46, 48, P.RED, P.INK, OW, radius=2)
    c.rect(7, 17, 49, 26, P.RED_LIGHT, P.INK, OW, radius=2)
    c.rect(25, 17, 31, 48, P.GOLD, P.INK, 1)
    c.ellipse(21, 13, 7, 5, P.GOLD, P.INK, 1.4)
    c.ellipse(35, 13, 7, 5, P.GOLD, P.INK, 1.4)
    c.circle(28, 15, 3, P.GOLD_DARK, P.INK, 1)
    return c.result()


add_picture("ui/ui/scoreBack.png", "HUD panel behind the distance and the red packets; "
            "nine-slice 30x39, stretches in x 12..20", "GameUILayer", score_back)
add_picture("ui/ui/button1_Down.png", "jump and attack button, normal look: a red-and-gold disc, "
            "110x110", "VirKeyLayer", lambda: round_button(110, False))
add_picture("ui/ui/button1_Up.png", "jump and attack button, pressed look, 110x110",
            "VirKeyLayer", lambda: round_button(110, True))
add_picture("ui/ui/button2_Down.png", "firecracker button, normal look, 66x66", "VirKeyLayer",
            lambda: round_button(66, False))
add_picture("ui/ui/button2_Up.png", "firecracker button, pressed look, 66x66", "VirKeyLayer",
            lambda: round_button(66, True))
add_picture("ui/ui/jumpImg.png", "jump button icon: a double chevron up", "VirKeyLayer", jump_icon)
add_picture("ui/ui/attackImg.png", "attack button icon: a mandarin with sparks", "VirKeyLayer",
            attack_icon)
add_picture("ui/ui/daodanImg.png", "firecracker button icon: three firecrackers", "VirKeyLayer",
            daodan_icon)
add_picture("ui/ui/numBack.png", "ammunition counter badge above the attack and firecracker "
            "buttons", "VirKeyLayer", num_back)
add_picture("ui/ui/pause.png", "HUD pause button", "GameUILayer", pause_btn)
add_picture("ui/ui/messageImg.png", "HUD offer button: a gift box (opens the supply offer)",
            "GameUILayer", gift_btn)

# Pop-up texts of the run: (file, text, style, size, what and who)
POP_TEXTS = [
    ("skill/text_1.png", "太棒了!", "pop", 30, "kill pop-up, band 1 (closest)", "GameScene"),
    ("skill/text_2.png", "漂亮!", "pop", 28, "kill pop-up, band 2", "GameScene"),
    ("skill/text_3.png", "不错!", "pop", 26, "kill pop-up, band 3", "GameScene"),
    ("skill/text_4.png", "命中!", "caption", 24, "kill pop-up, far shots", "GameScene"),
    ("skill/text_5.png", "新纪录!", "red", 40, "new record banner", "GameScene"),
    ("skill/text_6.png", "加强物品 +5", "caption", 22, "spread bullets picked up", "GameUILayer"),
    ("skill/text_7.png", "爆竹 +1", "caption", 22, "firecracker picked up", "GameUILayer"),
    ("skill/text_8.png", "怪物增强了!", "red", 36, "enemy-enhance banner", "(preloaded only)"),
    ("skill/text_9.png", "过关啦!", "title", 48, "level reached banner, shown at 1.5x",
     "GameScene"),
]
# The same in English (the glossary of po/en.po names the things).
POP_ENGLISH = {
    "skill/text_1.png": "Awesome!", "skill/text_2.png": "Nice!", "skill/text_3.png": "Good!",
    "skill/text_4.png": "Hit!", "skill/text_5.png": "New record!",
    "skill/text_6.png": "Power throws +5", "skill/text_7.png": "Firecracker +1",
    "skill/text_8.png": "Monsters got stronger!", "skill/text_9.png": "Level clear!",
}
for _f, _t, _s, _px, _w, _who in POP_TEXTS:
    add_picture(_f, "text \"%s\": %s" % (_t, _w), "GameResource::LoadGameRes; " + _who,
                lambda t=_t, s=_s, px=_px: T.render(t, px, s))
    _e = POP_ENGLISH[_f]
    add_picture("lang/en/" + _f, "English text \"%s\": %s" % (_e, _w),
                "GameResource::LoadGameRes; " + _who,
                lambda t=_e, s=_s, px=_px: T.render(t, px, s, font_path=T.LATIN_BOLD))
