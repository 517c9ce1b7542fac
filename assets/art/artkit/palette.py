"""The one palette every picture draws from, so the whole game reads as one world."""

INK = (58, 24, 18)            # outlines: warm dark brown, never pure black
INK_SOFT = (96, 44, 30)

RED = (214, 40, 40)
RED_DARK = (150, 22, 28)
RED_LIGHT = (246, 96, 80)
GOLD = (250, 196, 48)
GOLD_DARK = (204, 134, 22)
GOLD_LIGHT = (255, 234, 140)
ORANGE = (246, 132, 30)
CREAM = (255, 244, 214)
PAPER = (252, 230, 186)
WOOD = (150, 86, 44)
WOOD_DARK = (104, 56, 30)
JADE = (46, 170, 120)
JADE_DARK = (22, 110, 80)
SKY_NIGHT = (28, 26, 78)
SKY_DUSK = (120, 52, 110)
SKY_GLOW = (250, 150, 90)
SNOW = (240, 246, 255)
SNOW_SHADE = (184, 204, 232)
BLUE = (60, 110, 200)
BLUE_DARK = (34, 64, 136)
PINK = (244, 120, 160)
PINK_DARK = (196, 70, 110)
PURPLE = (130, 70, 170)
GREEN = (92, 190, 70)
GREEN_DARK = (44, 120, 40)
SKIN = (255, 214, 170)
SKIN_SHADE = (236, 170, 128)
HAIR = (40, 28, 30)
WHITE = (255, 255, 255)
GREY = (120, 116, 124)
GREY_DARK = (70, 66, 76)
SMOKE = (210, 200, 196)

# Digit fonts, top and bottom colours of their gradient.
FONT_GOLDEN = ((255, 240, 150), (236, 150, 20))
FONT_GREEN = ((200, 255, 150), (60, 180, 50))
FONT_YELLOW = ((255, 255, 190), (250, 200, 40))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def alpha(c, a):
    return (c[0], c[1], c[2], a)
