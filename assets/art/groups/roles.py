"""The three roles: running, jumping, rolling, falling and throwing, drawn from one jointed
figure so every pose of a role keeps its proportions. Frames are 100 x 90 with the feet on
the bottom edge; the body sits in x 30..65 like the collision box."""

import math

from artkit import palette as P
from artkit.canvas import Canvas
from artkit.registry import add_atlas

W, H = 100, 90
OW = 1.6  # outline width of every part

LOOKS = {
    1: dict(name="boy", coat=P.RED, coat_dark=P.RED_DARK, trim=P.GOLD, legs=P.BLUE_DARK,
            shoe=P.INK_SOFT, hair=P.HAIR, pack=P.WOOD, hat=None),
    2: dict(name="girl", coat=P.PINK, coat_dark=P.PINK_DARK, trim=P.CREAM, legs=P.RED_DARK,
            shoe=P.RED_DARK, hair=P.HAIR, pack=None, hat=None),
    3: dict(name="young man", coat=P.JADE, coat_dark=P.JADE_DARK, trim=P.GOLD, legs=P.GREY_DARK,
            shoe=P.INK_SOFT, hair=P.HAIR, pack=None, hat=P.WOOD),
}


def _pt(x, y, length, deg):
    a = math.radians(deg)
    return (x + length * math.sin(a), y + length * math.cos(a))


class Pose:
    def __init__(self, hip=(47, 64), lean=8, legs=((20, -30), (-25, -10)),
                 arms=((-35, 60), (35, 80)), head_tilt=0, scarf=0.0):
        self.hip, self.lean, self.legs, self.arms = hip, lean, legs, arms
        self.head_tilt, self.scarf = head_tilt, scarf


def _leg(c, hip, thigh, shin, look, shade):
    knee = _pt(hip[0], hip[1], 12, thigh)
    foot = _pt(knee[0], knee[1], 12, shin)
    col = P.mix(look["legs"], P.INK, 0.25) if shade else look["legs"]
    c.limb([hip, knee, foot], 7.5, col, P.INK, OW)
    # shoe points forward whatever the shin does
    fx, fy = foot
    c.ellipse(fx + 2.5, fy + 0.5, 5.2, 3.2, P.mix(look["shoe"], P.INK, 0.3) if shade else look["shoe"],
              P.INK, OW)


def _arm(c, shoulder, upper, fore, look, shade):
    elbow = _pt(shoulder[0], shoulder[1], 10, upper)
    hand = _pt(elbow[0], elbow[1], 9, upper - fore)
    col = look["coat_dark"] if shade else look["coat"]
    c.limb([shoulder, elbow, hand], 7, col, P.INK, OW)
    c.circle(hand[0], hand[1], 3.3, P.SKIN_SHADE if shade else P.SKIN, P.INK, OW)


def draw(role, pose):
    look = LOOKS[role]
    c = Canvas(W, H)
    hx, hy = pose.hip
    lean = pose.lean
    shoulder = _pt(hx, hy, -19, -lean)  # up along the spine
    sx, sy = shoulder
    neck = _pt(hx, hy, -23, -lean)
    head = _pt(neck[0], neck[1], -12, -lean - pose.head_tilt)

    # scarf streaming behind (role 3), drawn first so it sits behind everything
    if role == 3:
        wave = pose.scarf
        pts = [(neck[0] - 2, neck[1] + 1), (neck[0] - 12, neck[1] - 1 + 3 * math.sin(wave)),
               (neck[0] - 22, neck[1] + 2 + 3 * math.sin(wave + 1.5)),
               (neck[0] - 22, neck[1] + 7 + 3 * math.sin(wave + 1.5)),
               (neck[0] - 11, neck[1] + 5 + 3 * math.sin(wave)), (neck[0] - 1, neck[1] + 6)]
        c.polygon(pts, P.RED, P.INK, OW * 0.8)

    # back arm and back leg
    _arm(c, (sx - 1, sy + 1), pose.arms[1][0], pose.arms[1][1], look, True)
    _leg(c, (hx - 1, hy), pose.legs[1][0], pose.legs[1][1], look, True)

    # backpack (role 1)
    if look["pack"]:
        bx, by = _pt(hx, hy, -11, -lean)
        c.rect(bx - 15, by - 10, bx - 4, by + 6, look["pack"], P.INK, OW, radius=3)
        c.rect(bx - 14, by - 4, bx - 6, by + 0, P.mix(look["pack"], P.GOLD, 0.4), None, 0, 1)

    # torso: a padded jacket, a rounded trapezoid along the spine
    def along(t, off):
        px, py = hx + (sx - hx) * t, hy + (sy - hy) * t
        a = math.radians(lean)
        return (px + off * math.cos(a), py - off * math.sin(a) * -1 * 0 + off * 0)

    a = math.radians(lean)
    ux, uy = math.sin(a), -math.cos(a)  # spine direction (up)
    nx, ny = math.cos(a), math.sin(a)   # body front
    def at(t, off):
        return (hx + ux * 21 * t + nx * off, hy + uy * 21 * t + ny * off)
    body = [at(-0.05, -9.5), at(-0.05, 9.5), at(0.55, 10.5), at(1.0, 8), at(1.05, -7),
            at(0.55, -10)]
    c.polygon(body, look["coat"], P.INK, OW)
    if role == 2:  # skirt flare
        c.polygon([at(0.15, -10), at(0.15, 10), at(-0.25, 13), at(-0.25, -12)], P.RED_DARK,
                  P.INK, OW)
    # front trim and buttons
    c.limb([at(0.95, 3), at(0.0, 4)], 2.2, look["trim"])
    for t in (0.3, 0.6):
        c.circle(*at(t, 6.5), 1.4, P.GOLD, P.INK, 0.6)
    # collar
    c.ellipse(*at(1.0, 0.5), 7.5, 3.2, P.CREAM if role == 2 else look["trim"], P.INK, OW)
    if role == 3:
        c.ellipse(*at(1.0, 0.5), 7.5, 3.4, P.RED, P.INK, OW)

    # front leg
    _leg(c, (hx + 1, hy), pose.legs[0][0], pose.legs[0][1], look, False)

    # head
    hxh, hyh = head
    if role == 2:  # buns with ribbons behind the head
        c.circle(hxh - 9, hyh - 10, 5.5, look["hair"], P.INK, OW)
        c.circle(hxh + 5, hyh - 13, 5.5, look["hair"], P.INK, OW)
        c.polygon([(hxh - 14, hyh - 5), (hxh - 20, hyh - 1), (hxh - 18, hyh + 4)], P.RED, P.INK,
                  0.8)
    c.circle(hxh, hyh, 12.5, P.SKIN, P.INK, OW)
    # hair: a cap over the top and back of the head
    hair = [(hxh - 13, hyh + 2), (hxh - 13.5, hyh - 5), (hxh - 8, hyh - 12), (hxh + 2, hyh - 14),
            (hxh + 11, hyh - 9), (hxh + 13, hyh - 3), (hxh + 6, hyh - 6), (hxh + 1, hyh - 3),
            (hxh - 3, hyh - 6), (hxh - 6, hyh + 1), (hxh - 9, hyh + 5)]
    if role == 1:
        hair[2] = (hxh - 9, hyh - 15)
        hair[3] = (hxh + 1, hyh - 17)
    c.polygon(hair, look["hair"], None)
    if role == 3:  # fur hat
        c.ellipse(hxh, hyh - 9, 13, 7, look["hat"], P.INK, OW)
        c.rect(hxh - 14, hyh - 7, hxh + 12, hyh - 2, P.mix(look["hat"], P.CREAM, 0.5), P.INK,
               OW * 0.8, radius=2.5)
    # face, looking right
    c.ellipse(hxh + 6, hyh - 0.5, 1.9, 2.6, P.INK)
    c.circle(hxh + 6.6, hyh - 1.4, 0.7, P.WHITE)
    c.ellipse(hxh + 5, hyh + 5, 2.6, 1.5, (250, 150, 140, 200))
    c.arc(hxh + 8.5, hyh + 4.5, 2.6, 2.0, 20, 140, P.INK, 0.9)
    if role == 2:
        c.ellipse(hxh + 8, hyh - 4, 1.0, 0.6, P.INK)

    # front arm
    _arm(c, (sx + 1, sy + 1), pose.arms[0][0], pose.arms[0][1], look, False)
    return c.result()


# -- the poses --------------------------------------------------------------------------------

def run_pose(i):
    ph = 2 * math.pi * i / 10
    bob = 2.5 * abs(math.cos(ph))
    hip = (47, 66 - bob)

    def leg(p):
        thigh = 42 * math.sin(p)
        # the knee folds most while the leg swings forward
        bend = 20 + 55 * max(0.0, math.cos(p))
        return (thigh, thigh - bend)

    def arm(p):
        up = -45 * math.sin(p)
        return (up, -70 + 20 * math.sin(p))

    return Pose(hip=hip, lean=10, legs=(leg(ph), leg(ph + math.pi)),
                arms=(arm(ph + math.pi), arm(ph)), scarf=ph)


def jump_pose(i):
    # take-off crouch, push, knees up, tuck, open at the top
    table = [
        dict(hip=(46, 70), lean=18, legs=((55, -40), (35, -60)), arms=((-40, -60), (-60, -40))),
        dict(hip=(47, 62), lean=6, legs=((10, -5), (-15, -25)), arms=((100, -30), (-70, 20))),
        dict(hip=(47, 56), lean=4, legs=((60, -30), (30, -50)), arms=((95, -35), (-80, 30))),
        dict(hip=(47, 54), lean=2, legs=((80, -20), (55, -40)), arms=((85, -40), (-90, 30))),
        dict(hip=(47, 54), lean=0, legs=((70, -15), (40, -45)), arms=((100, -45), (-100, 20))),
    ]
    return Pose(**table[i - 1], scarf=i)


def fall_pose(i):
    # arms thrown out front and back, one knee up: a drop, not a stand
    table = [
        dict(hip=(47, 60), lean=-2, legs=((40, -10), (-12, -18)), arms=((95, -35), (-105, 25))),
        dict(hip=(47, 60), lean=-4, legs=((45, -5), (-16, -22)), arms=((98, -32), (-115, 30))),
        dict(hip=(47, 60), lean=-3, legs=((50, 0), (-20, -25)), arms=((100, -30), (-125, 30))),
    ]
    return Pose(**table[i - 1], scarf=i * 2)


def roll_frame(role, i):
    tuck = Pose(hip=(48, 58), lean=40, legs=((100, -20), (80, -35)), arms=((100, 60), (70, 70)),
                head_tilt=10, scarf=i)
    im = draw(role, tuck)
    # a forward roll turns clockwise; the figure spins about its middle
    return im.rotate(-72 * (i - 1), resample=3, center=(48, 50))


def attack_pose(i):
    table = [
        dict(arms=((-120, -20), (-30, 60))),
        dict(arms=((-160, -30), (-20, 50))),
        dict(arms=((160, 30), (10, 60))),
        dict(arms=((100, 40), (20, 70))),
        dict(arms=((70, 50), (-10, 70))),
    ]
    return Pose(hip=(47, 65), lean=10, legs=((20, -30), (-25, -15)), scarf=i, **table[i - 1])


def _frames(fn, role, name, count, what):
    return [("%s_%d.png" % (name, i), fn(i), "%s, frame %d of %d (role %d, the %s)"
             % (what, i, count, role, LOOKS[role]["name"])) for i in range(1, count + 1)]


def _register(role):
    base = "action/role%d" % role
    add_atlas("%s/paobu/paobu%d" % (base, role),
              "role %d running: 10 frames paobu%d_1..10 (frame 4 is also the sprint and flight "
              "pose)" % (role, role),
              "GameResource::LoadGameMainMenuRes; GameResource::LoadGameRes (role %d); "
              "LocalPlayer; RolePropertyPanel" % role,
              lambda: [("paobu%d_%d.png" % (role, i), draw(role, run_pose(i - 1)),
                        "running, frame %d of 10 (role %d)" % (i, role)) for i in range(1, 11)])
    add_atlas("%s/jump/jump" % base, "role %d first jump: 5 frames jump_1..5" % role,
              "GameResource::LoadGameRes (role %d); LocalPlayer" % role,
              lambda: _frames(lambda i: draw(role, jump_pose(i)), role, "jump", 5, "first jump"))
    add_atlas("%s/fangun/fangun" % base, "role %d roll for jumps 2-4: 5 frames fangun_1..5" % role,
              "GameResource::LoadGameRes (role %d); LocalPlayer" % role,
              lambda: _frames(lambda i: roll_frame(role, i), role, "fangun", 5, "roll"))
    add_atlas("%s/down/down" % base, "role %d fall: 3 frames down_1..3" % role,
              "GameResource::LoadGameRes (role %d); LocalPlayer" % role,
              lambda: _frames(lambda i: draw(role, fall_pose(i)), role, "down", 3, "fall"))
    add_atlas("%s/attack/attack" % base,
              "role %d throw: 5 frames attack_1..5 (preloaded; no animation plays them yet)" % role,
              "GameResource::LoadGameRes (role %d)" % role,
              lambda: _frames(lambda i: draw(role, attack_pose(i)), role, "attack", 5, "throw"))


for _r in (1, 2, 3):
    _register(_r)
