"""Pick-ups, projectiles and the small run pictures: 48 x 48 items and shots, the missiles,
the shield bubble, the shadow, the warning sign, the ring of the screen clear and the HUD's
buff icons."""

import math

from artkit import palette as P
from artkit.canvas import Canvas, polar, star_points
from artkit.registry import add_picture

OW = 1.6


def red_packet(c, cx, cy, s=1.0, tilt=0):
    w, h = 15 * s, 20 * s
    pts = [(-w, -h), (w, -h), (w, h), (-w, h)]
    a = math.radians(tilt)
    rot = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a))
           for x, y in pts]
    c.polygon(rot, P.RED, P.INK, OW)
    flap = [(-w, -h), (w, -h), (w, -h + 9 * s), (0, -h + 14 * s), (-w, -h + 9 * s)]
    c.polygon([(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a))
               for x, y in flap], P.RED_DARK, None)
    c.circle(cx - (-h + 13 * s) * math.sin(a), cy + (-h + 13 * s) * math.cos(a), 5 * s, P.GOLD,
             P.INK, 1.0)
    c.polygon(star_points(cx + 0, cy + 5 * s, 6 * s, 2.6 * s), P.GOLD_LIGHT)


def item(kind):
    c = Canvas(48, 48)
    if kind == 1:  # spread bullets: three glowing mandarins
        for dx, dy in ((-10, 6), (10, 6), (0, -7)):
            c.circle(24 + dx, 24 + dy, 9, P.ORANGE, P.INK, OW)
            c.circle(21 + dx, 21 + dy, 2.5, P.GOLD_LIGHT)
            c.ellipse(24 + dx + 2, 24 + dy - 9, 3.5, 1.8, P.GREEN, P.INK, 0.8)
        c.polygon(star_points(38, 10, 6, 2.5), P.GOLD_LIGHT, P.GOLD_DARK, 0.8)
    elif kind == 2:  # firecracker
        for k, dx in enumerate((-9, 0, 9)):
            c.rect(24 + dx - 5, 14 + (k % 2) * 3, 24 + dx + 5, 42, P.RED, P.INK, OW, radius=2)
            c.rect(24 + dx - 5, 20 + (k % 2) * 3, 24 + dx + 5, 24 + (k % 2) * 3, P.GOLD)
        c.limb([(24, 14), (27, 7), (33, 4)], 1.6, P.WOOD)
        c.polygon(star_points(34, 4, 5, 2), P.GOLD_LIGHT, P.ORANGE, 0.6)
    elif kind == 3:  # magnet
        c.arc(24, 22, 15, 15, 180, 360, P.INK, 13.2)
        c.arc(24, 22, 15, 15, 180, 360, P.RED, 10)
        c.rect(7.5, 21, 18.5, 38, P.RED, P.INK, OW)
        c.rect(29.5, 21, 40.5, 38, P.RED, P.INK, OW)
        c.rect(7.5, 32, 18.5, 40, P.SNOW, P.INK, OW)
        c.rect(29.5, 32, 40.5, 40, P.SNOW, P.INK, OW)
        c.arc(24, 22, 15, 15, 200, 250, P.RED_LIGHT, 2)
    elif kind == 4:  # red packet
        red_packet(c, 24, 24, 1.0, -8)
    elif kind == 5:  # flight: a paper crane kite
        c.polygon([(4, 26), (24, 14), (44, 8), (30, 26), (24, 40)], P.PAPER, P.INK, OW)
        c.polygon([(24, 14), (30, 26), (24, 40)], P.mix(P.PAPER, P.GOLD, 0.4), P.INK, 1)
        c.polygon([(4, 26), (12, 18), (16, 22)], P.RED, P.INK, 1)
        c.limb([(24, 40), (20, 46)], 1.2, P.RED)
    elif kind in (6, 13):  # gold ingot, or a copper coin for the small bonus
        if kind == 6:
            c.polygon([(6, 24), (42, 24), (36, 38), (12, 38)], P.GOLD, P.INK, OW)
            c.ellipse(24, 22, 10, 9, P.GOLD_LIGHT, P.INK, OW)
            c.ellipse(24, 25, 18, 4, P.GOLD_DARK, P.INK, 1)
            c.ellipse(24, 21, 5, 4, P.GOLD, None)
            c.polygon(star_points(38, 12, 6, 2.4), P.GOLD_LIGHT, P.GOLD_DARK, 0.8)
        else:
            c.circle(24, 24, 15, P.GOLD_DARK, P.INK, OW)
            c.circle(24, 24, 12, P.GOLD)
            c.rect(20, 20, 28, 28, P.GOLD_DARK, P.INK, 1)
    elif kind == 7:  # sprint: a rocket firework
        c.polygon([(10, 38), (30, 18), (38, 10), (36, 22), (16, 42)], P.RED, P.INK, OW)
        c.polygon([(30, 18), (38, 10), (42, 6), (40, 14), (36, 22)], P.GOLD, P.INK, OW)
        c.polygon([(10, 38), (4, 38), (10, 32)], P.GOLD_DARK, P.INK, 1)
        c.polygon([(16, 42), (16, 48), (20, 42)], P.GOLD_DARK, P.INK, 1)
        c.polygon([(10, 38), (2, 46), (8, 44), (6, 48), (14, 42)], P.ORANGE)
        c.polyline([(17, 31), (25, 23)], P.GOLD, 2)
    elif kind == 8:  # shield: a gold lucky charm
        c.polygon([(24, 4), (42, 10), (40, 28), (24, 44), (8, 28), (6, 10)], P.GOLD, P.INK, OW)
        c.polygon([(24, 9), (37, 13), (35, 27), (24, 38), (13, 27), (11, 13)], P.RED)
        c.polygon(star_points(24, 22, 9, 4), P.GOLD_LIGHT)
    elif kind == 9:  # double red packets
        red_packet(c, 18, 26, 0.8, -12)
        red_packet(c, 30, 22, 0.8, 10)
    elif kind in (10, 11):  # the two extra roles, as portrait tokens
        from groups import roles
        role = 2 if kind == 10 else 3
        im = roles.draw(role, roles.run_pose(3))
        c.circle(24, 24, 22, P.GOLD, P.INK, OW)
        c.circle(24, 24, 19, P.CREAM)
        head = im.crop((22, 0, 78, 52)).resize((42, 39))
        big = head.resize((42 * c.ss, 39 * c.ss))
        c.img.alpha_composite(big, (3 * c.ss, 6 * c.ss))
    elif kind == 12:  # stamina: a steaming bowl of dumplings
        c.ellipse(24, 30, 18, 4, P.WHITE, P.INK, OW)
        for dx in (-9, 0, 9):
            c.ellipse(24 + dx, 28, 6, 5, P.CREAM, P.INK, 1)
        c.pieslice(24, 30, 18, 0, 180, P.INK)
        c.pieslice(24, 30, 16.4, 0, 180, P.BLUE)
        c.rect(8, 30, 40, 32, P.WHITE)
        for dx in (-8, 0, 8):
            c.arc(24 + dx, 14, 3, 5, 100, 260, P.SNOW_SHADE, 1.5)
    return c.result()


ITEM_NAMES = {
    1: "spread bullets: three glowing mandarins (+5 advanced bullets)",
    2: "firecracker: a bundle of three firecrackers",
    3: "magnet: a red horseshoe magnet",
    4: "red packet: a red envelope with a gold coin",
    5: "flight: a paper crane kite (leads to the award map)",
    6: "score bonus: a gold ingot",
    7: "sprint: a rocket firework",
    8: "shield: a gold-and-red lucky charm",
    9: "double red packets: two red envelopes",
    10: "role 2 (the girl) as a portrait token",
    11: "role 3 (the young man) as a portrait token",
    12: "stamina: a steaming bowl of dumplings",
    13: "small score bonus: a copper coin",
}

for _k, _d in ITEM_NAMES.items():
    add_picture("item/item_%d.png" % _k, "item %d, %s, 48x48" % (_k, _d),
                "GameItem; CustomGridCell; GuideItemPanel; GameUILayer (item 4); AwardCellCell",
                lambda k=_k: item(k))


def shot(n):
    """Player shots (they spin in flight, so they read the same at every angle)."""
    c = Canvas(48, 48)
    if n in (1, 2):  # role 1: mandarin, advanced a blazing mandarin
        if n == 2:
            for k in range(8):
                c.polygon([polar(24, 24, 13, k * 45 - 12), polar(24, 24, 22, k * 45),
                           polar(24, 24, 13, k * 45 + 12)], P.GOLD_LIGHT, P.ORANGE, 1)
        c.circle(24, 24, 13 if n == 2 else 12, P.ORANGE, P.INK, OW)
        c.circle(19.5, 19.5, 3.5, P.GOLD_LIGHT)
        c.ellipse(26, 11.5 if n == 2 else 12.5, 4.5, 2.2, P.GREEN, P.INK, 0.8)
    elif n in (5, 6):  # role 2: a lucky knot, advanced a glowing double knot
        col = P.PINK if n == 5 else P.RED
        if n == 6:
            c.circle(24, 24, 20, P.alpha(P.GOLD_LIGHT, 110))
        for k in range(4):
            x, y = polar(24, 24, 9.5, k * 90 + 45)
            c.ellipse(x, y, 7, 7, col, P.INK, OW)
        c.rect(18.5, 18.5, 29.5, 29.5, P.GOLD, P.INK, OW, radius=2)
        c.limb([(24, 30), (21, 42)], 2, col)
        c.limb([(24, 30), (27, 42)], 2, col)
    elif n in (3, 4):  # role 3: a tangyuan rice ball, advanced a golden one with sparks
        if n == 4:
            for k in range(6):
                c.polygon(star_points(*polar(24, 24, 16, k * 60), 5, 2), P.GOLD_LIGHT)
        c.circle(24, 24, 13 if n == 4 else 12, P.GOLD if n == 4 else P.SNOW, P.INK, OW)
        c.circle(19.5, 19.5, 3.5, P.WHITE)
        c.circle(27.5, 27.5, 3.5, P.PINK if n == 3 else P.ORANGE)
    elif n == 7:  # bomb thrown by the bat imp
        c.circle(24, 28, 14, P.GREY_DARK, P.INK, OW)
        c.circle(19, 23, 4, P.GREY)
        c.rect(20, 10, 28, 16, P.GREY, P.INK, 1)
        c.limb([(24, 10), (28, 4), (34, 3)], 1.6, P.WOOD)
        c.polygon(star_points(35, 3, 5, 2), P.GOLD_LIGHT, P.ORANGE, 0.6)
        c.polyline([(14, 30), (34, 30)], P.RED, 2)
    return c.result()


SHOTS = {
    1: "role 1 common shot: a mandarin",
    2: "role 1 advanced shot: a blazing mandarin",
    3: "role 3 common shot: a rice ball",
    4: "role 3 advanced shot: a golden rice ball with sparks",
    5: "role 2 common shot: a pink lucky knot",
    6: "role 2 advanced shot: a glowing red lucky knot",
    7: "bomb dropped by the bat imp (enemy kind 3)",
}
for _k, _d in SHOTS.items():
    add_picture("skill/skill_%d.png" % _k, _d + ", 48x48", "CommonBullet; SkillBomb",
                lambda k=_k: shot(k))


def missile(kind):
    """Enemy missile, a big rocket flying left (nose at x 0). 100 x 45."""
    body, fin = {1: (P.GREY_DARK, P.RED), 2: (P.JADE_DARK, P.GOLD), 3: (P.PURPLE, P.ORANGE)}[kind]
    c = Canvas(100, 45)
    for k in range(4):
        c.circle(88 + k * 3, 22 + (k % 2) * 4 - 2, 7 - k, P.alpha(P.ORANGE, 200))
    c.circle(90, 22, 5, P.GOLD_LIGHT)
    c.polygon([(60, 12), (78, 2), (84, 4), (76, 14)], fin, P.INK, OW)
    c.polygon([(60, 33), (78, 43), (84, 41), (76, 31)], fin, P.INK, OW)
    c.rect(22, 12, 86, 33, body, P.INK, OW, radius=4)
    c.polygon([(2, 22.5), (24, 8), (24, 37)], fin, P.INK, OW)
    c.rect(40, 12, 48, 33, fin)
    c.rect(52, 12, 56, 33, fin)
    c.ellipse(32, 18, 5, 2, P.alpha(P.WHITE, 120))
    return c.result()


add_picture("skill/skill_8.png", "enemy missile kind 1: a grey rocket with red fins, nose left, "
            "100x45", "EnemyGMissile", lambda: missile(1))
add_picture("skill/skill_8_1.png", "enemy missile kind 2: a jade rocket with gold fins, nose "
            "left, 100x45", "EnemyGMissile", lambda: missile(2))
add_picture("skill/skill_8_2.png", "enemy missile kind 3: a purple rocket with orange fins, nose "
            "left, 100x45", "EnemyGMissile", lambda: missile(3))


def shield():
    c = Canvas(112, 112)
    c.circle(56, 56, 54, P.alpha(P.GOLD_LIGHT, 60))
    c.ring(56, 56, 53, 3, P.alpha(P.GOLD, 220))
    c.ring(56, 56, 48, 1.5, P.alpha(P.WHITE, 160))
    for k in range(8):
        x, y = polar(56, 56, 51, k * 45)
        c.polygon(star_points(x, y, 6 if k % 2 == 0 else 4, 2.2), P.GOLD_LIGHT, P.GOLD_DARK, 0.6)
    c.arc(56, 56, 42, 42, 200, 250, P.alpha(P.WHITE, 200), 3)
    return c.result()


add_picture("effect/shield_1.png", "invincibility bubble: a golden ring with stars, rotates, "
            "112x112", "LocalPlayer", shield)


def shadow():
    c = Canvas(56, 16)
    c.ellipse(28, 8, 26, 6.5, (40, 20, 20, 90))
    c.ellipse(28, 8, 18, 4.5, (40, 20, 20, 60))
    return c.result()


add_picture("skill/roleBack.png", "the player's shadow on the ground, a soft dark ellipse",
            "GameResource::LoadGameRes; LocalPlayer", shadow)


def alarm():
    c = Canvas(64, 58)
    c.polygon([(32, 3), (61, 54), (3, 54)], P.GOLD, P.INK, 2.5)
    c.polygon([(32, 12), (53, 49), (11, 49)], P.RED)
    c.rect(29, 22, 35, 39, P.WHITE, None, 0, 2)
    c.circle(32, 44, 3.2, P.WHITE)
    return c.result()


add_picture("skill/alarm.png", "missile warning sign: a red-and-gold triangle with a white '!'",
            "GameResource::LoadGameRes; GameScene", alarm)


def wudi_ring():
    c = Canvas(100, 100)
    c.ring(50, 50, 46, 6, P.alpha(P.GOLD_LIGHT, 230))
    c.ring(50, 50, 40, 3, P.alpha(P.RED_LIGHT, 180))
    for k in range(12):
        x, y = polar(50, 50, 46, k * 30)
        c.circle(x, y, 3, P.WHITE)
    return c.result()


add_picture("skill/roleWuDi.png", "screen-clear shock ring, gold and red, grows to 7x",
            "GameResource::LoadGameRes; SkillEffectA", wudi_ring)


def progress():
    c = Canvas(63, 7)
    c.rect(0, 0, 63, 7, P.GOLD_DARK, None, 0, 3)
    c.vgradient(0, 0.5, 63, 6.5, P.GOLD_LIGHT + (255,), P.ORANGE + (255,))
    return c.result()


add_picture("other/progress.png", "buff countdown bar, gold, 63x7 (cut from the right)",
            "GameResource::LoadGameRes; SkillEffect", progress)


def buff(kind):
    c = Canvas(26, 26)
    c.circle(13, 13, 12, P.CREAM, P.INK, 1.2)
    im = item(3 if kind == 3 else 8).resize((22 * c.ss, 22 * c.ss))
    c.img.alpha_composite(im, (2 * c.ss, 2 * c.ss))
    return c.result()


add_picture("other/skillBuff_3.png", "HUD magnet buff icon, 26x26", "GameResource::LoadGameRes; "
            "SkillEffect", lambda: buff(3))
add_picture("other/skillBuff_4.png", "HUD shield buff icon, 26x26", "GameResource::LoadGameRes; "
            "SkillEffect", lambda: buff(4))
