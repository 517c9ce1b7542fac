"""Frame effects: run dust and trails, the sprint flame, hit sparks, explosions, the screen
clear and three colours of fireworks. Each is an atlas of frames "<name>_<n>.png"."""

import math
import random

from artkit import palette as P
from artkit.canvas import Canvas, polar, star_points
from artkit.registry import add_atlas


def dust(i):
    """Role 1's run dust, puffs drifting back from the heels. 64 x 40, centred on (0, 10) of
    the role, so the heels sit near the right of the frame."""
    c = Canvas(64, 40)
    t = (i - 1) / 5
    for k in range(3):
        age = (t + k / 3) % 1.0
        x = 52 - 40 * age
        y = 30 - 8 * age
        r = 4 + 7 * age
        a = int(220 * (1 - age))
        c.circle(x, y, r + 1, P.alpha(P.mix(P.SMOKE, P.INK, 0.3), a // 2))
        c.circle(x, y, r, P.alpha(P.SMOKE, a))
    return c.result()


def trail(role, i):
    """Roles 2 and 3: a streaming trail of petals (pink) or sparks (gold) behind the back.
    120 x 60, centred on (-45, 60) of the role."""
    c = Canvas(120, 60)
    rnd = random.Random(role * 100)
    col = P.PINK if role == 2 else P.GOLD
    light = P.mix(col, P.WHITE, 0.5)
    for k in range(3):
        y = 22 + k * 9
        x0 = 118 - ((i * 7 + k * 11) % 10)
        c.polyline([(x0 - 70 + 6 * k, y), (x0, y)], P.alpha(light, 170), 3.5 - k * 0.6)
    for k in range(9):
        phase = (k / 9 + (i - 1) / 5) % 1.0
        x = 112 - 100 * phase
        y = 28 + rnd.uniform(-16, 16) + 4 * math.sin(phase * 6 + k)
        s = 6 * (1 - phase) + 2
        a = int(255 * (1 - phase))
        if role == 2:
            c.ellipse(x, y, s, s * 0.6, P.alpha(col, a))
            c.ellipse(x, y, s * 0.5, s * 0.3, P.alpha(P.WHITE, a))
        else:
            c.polygon(star_points(x, y, s, s * 0.4, 4, i * 15 + k * 20), P.alpha(col, a))
    return c.result()


def sprint_flame(i):
    """The sprint and flight flame, a roaring jet to the left. 90 x 50, centred on (7, 45) of
    the role, root at the right."""
    c = Canvas(90, 50)
    flick = [0, 4, -3, 2, -4][i - 1]
    c.polygon([(84, 14), (40 + flick, 4), (2 + flick, 25), (40 + flick, 46), (84, 36)],
              P.alpha(P.RED, 220))
    c.polygon([(84, 17), (46 - flick, 10), (16 - flick, 25), (46 - flick, 40), (84, 33)],
              P.alpha(P.ORANGE, 240))
    c.polygon([(84, 20), (56 + flick, 16), (36 + flick, 25), (56 + flick, 34), (84, 30)],
              P.GOLD_LIGHT)
    for k in range(4):
        x = 30 - k * 8 + flick
        c.polygon(star_points(x, 25 + [8, -9, 4, -5][k], 3, 1.2, 4, i * 20), P.GOLD_LIGHT)
    return c.result()


def burst(size, i, n, cols, sparks=10, smoke=True, seed=1):
    """A generic explosion: a hot core that swells and fades, sparks and smoke puffs."""
    c = Canvas(size, size)
    m = size / 2
    t = (i - 1) / (n - 1)
    rnd = random.Random(seed)
    core = size * (0.18 + 0.22 * t)
    if smoke:
        for k in range(7):
            ang = k * 360 / 7 + 20
            x, y = polar(m, m, size * 0.16 * (0.5 + t), ang)
            c.circle(x, y, size * (0.1 + 0.12 * t), P.alpha(P.SMOKE, int(200 * (1 - t * 0.8))))
    a = int(255 * (1 - 0.8 * t ** 2))
    c.circle(m, m, core, P.alpha(cols[0], a))
    c.circle(m, m, core * 0.72, P.alpha(cols[1], a))
    c.circle(m, m, core * 0.42 * (1 - t * 0.6), P.alpha(cols[2], a))
    for k in range(sparks):
        ang = k * 360 / sparks + rnd.uniform(-10, 10)
        r0 = size * (0.12 + 0.3 * t)
        r1 = r0 + size * 0.1 * (1 - t)
        p0, p1 = polar(m, m, r0, ang), polar(m, m, r1, ang)
        c.polyline([p0, p1], P.alpha(cols[2], a), max(1.0, size * 0.025))
    return c.result()


def fireworks(colour, i):
    """A firework shell bursting: rays of sparks opening, then drooping and fading. 200 x 200,
    played once over 6 frames."""
    c = Canvas(200, 200)
    t = (i - 1) / 5
    rnd = random.Random(sum(colour))
    light = P.mix(colour, P.WHITE, 0.6)
    if i == 1:
        c.circle(100, 100, 18, P.alpha(light, 120))
        c.circle(100, 100, 10, P.alpha(P.WHITE, 255))
        return c.result()
    r = 20 + 75 * math.sqrt(t)
    fade = int(255 * (1 - max(0.0, t - 0.5) * 1.6))
    for k in range(24):
        ang = k * 15 + rnd.uniform(-4, 4)
        rr = r * rnd.uniform(0.85, 1.0)
        droop = 18 * t * t
        tip = polar(100, 100 + droop, rr, ang)
        tail = polar(100, 100 + droop * 0.5, rr * (0.55 + 0.25 * t), ang)
        c.polyline([tail, tip], P.alpha(colour, fade), 2.2)
        c.circle(tip[0], tip[1], 2.8 * (1 - t * 0.5), P.alpha(light, fade))
    if t < 0.6:
        c.circle(100, 100, 12 * (1 - t), P.alpha(P.WHITE, 200))
    for k in range(10):
        ang = k * 36 + 18
        x, y = polar(100, 100 + 10 * t, r * 0.5, ang)
        c.polygon(star_points(x, y, 4, 1.6, 4, k * 10), P.alpha(P.GOLD_LIGHT, fade))
    return c.result()


def daodan_blast(i):
    """Firecracker blast on each enemy cleared: red paper shreds and gold flashes. 120 x 120."""
    base = burst(120, i, 6, (P.RED, P.ORANGE, P.GOLD_LIGHT), sparks=12, smoke=False, seed=3)
    c = Canvas(120, 120)
    c.img.alpha_composite(base.resize((120 * c.ss, 120 * c.ss)))
    t = (i - 1) / 5
    rnd = random.Random(7)
    for k in range(14):
        ang = rnd.uniform(0, 360)
        x, y = polar(60, 60 + 20 * t * t, 18 + 45 * t * rnd.uniform(0.6, 1), ang)
        w = 3
        pts = [polar(x, y, w, ang + 40 + 90 * i), polar(x, y, w, ang + 140 + 90 * i),
               polar(x, y, w, ang + 220 + 90 * i), polar(x, y, w, ang + 320 + 90 * i)]
        c.polygon(pts, P.alpha(P.RED, int(255 * (1 - t * 0.7))))
    return c.result()


def clear_flash(i):
    """The flash of a screen clear: a gold-white star bloom. 240 x 240."""
    c = Canvas(240, 240)
    t = (i - 1) / 5
    a = int(255 * (1 - t * 0.85))
    c.circle(120, 120, 40 + 80 * t, P.alpha(P.GOLD_LIGHT, a // 3))
    c.polygon(star_points(120, 120, 60 + 60 * t, 16 + 12 * t, 8, 15 * i), P.alpha(P.GOLD, a))
    c.polygon(star_points(120, 120, 40 + 40 * t, 12, 8, 15 * i + 22), P.alpha(P.WHITE, a))
    c.circle(120, 120, 18 * (1 - t) + 4, P.alpha(P.WHITE, a))
    return c.result()


def _add(base, name, count, what, loaded_by, fn):
    add_atlas(base, "%s: %d frames %s_1..%d" % (what, count, name, count), loaded_by,
              lambda: [("%s_%d.png" % (name, k), fn(k), "%s, frame %d of %d" % (what, k, count))
                       for k in range(1, count + 1)])


_add("effect/paobu1/paobuEffect1", "paobuEffect1", 5, "role 1 run dust behind the heels",
     "GameResource::LoadGameMainMenuRes; GameResource::LoadGameRes (role 1); LocalPlayer; "
     "RolePropertyPanel", dust)
_add("effect/paobu2/paobuEffect2", "paobuEffect2", 5, "role 2 run trail of pink petals",
     "GameResource::LoadGameMainMenuRes; GameResource::LoadGameRes (role 2); LocalPlayer; "
     "RolePropertyPanel", lambda i: trail(2, i))
_add("effect/paobu3/paobuEffect3", "paobuEffect3", 5, "role 3 run trail of gold sparks",
     "GameResource::LoadGameMainMenuRes; GameResource::LoadGameRes (role 3); LocalPlayer; "
     "RolePropertyPanel", lambda i: trail(3, i))
_add("effect/sprint/sprint", "sprint", 5, "sprint and flight flame jetting left",
     "GameResource::LoadGameRes; LocalPlayer", sprint_flame)
_add("effect/attackExplode/attackExplode", "attackExplode", 5,
     "shot hit: a small gold burst, 64x64", "GameResource::LoadGameRes; SkillBase",
     lambda i: burst(64, i, 5, (P.ORANGE, P.GOLD, P.WHITE), sparks=8, smoke=False, seed=2))
_add("effect/bombEffect/bombEffect", "bombEffect", 5, "bomb explosion with smoke, 96x96",
     "GameResource::LoadGameRes; SkillBomb",
     lambda i: burst(96, i, 5, (P.RED, P.ORANGE, P.GOLD_LIGHT), sparks=10, smoke=True, seed=5))
_add("effect/roleDaoDanEffect/roleDaoDanEffect", "roleDaoDanEffectA", 6,
     "firecracker blast on a cleared enemy, red shreds, 120x120",
     "GameResource::LoadGameRes; GameEffect", daodan_blast)
_add("effect/roleWuDiEffect/roleWuDiEffect", "wudiEffect", 6,
     "screen-clear flash, a gold star bloom, 240x240", "GameResource::LoadGameRes; GameEffect",
     clear_flash)
for _n, _col, _w in ((1, P.GOLD, "gold"), (2, P.RED_LIGHT, "red"), (3, (120, 220, 255), "blue")):
    _add("effect/fireworks%d/fireworks%d" % (_n, _n), "fireworks%d" % _n, 6,
         "%s firework burst, 200x200" % _w,
         "GameResource::LoadGameRes; GameResource::LoadGameOver; GameScene; SettleAccountsScene",
         lambda i, col=_col: fireworks(col, i))
