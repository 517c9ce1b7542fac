#!/usr/bin/python3
"""Draws the application icon in the hicolor sizes with the game's own art kit: the red
lantern of the menus and windows on a gold-rimmed night disc, with the streaks of a dash.

    build.py --out DIR     writes DIR/NxN/apps/ID.png for every size

The output depends only on these sources and the installed Debian packages."""

import argparse
import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets", "art"))

from PIL import Image  # noqa: E402

from artkit import palette as P  # noqa: E402
from artkit.canvas import Canvas  # noqa: E402
from groups import ui  # noqa: E402

APP_ID = "org.lanterndash.LanternDash"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
UNITS = 64  # drawn on a 64-unit board, finely supersampled, reduced once per size
SS = 32


def master():
    c = Canvas(UNITS, UNITS, ss=SS)
    c.circle(32, 32, 30, P.GOLD, P.INK, 2)
    c.circle(32, 32, 26.5, P.SKY_NIGHT)
    c.circle(35, 30, 16, P.alpha(P.SKY_GLOW, 90))
    for y, x0, w in ((22, 9, 2.2), (31, 6, 2.6), (40, 9, 2.2)):
        c.limb([(x0, y), (x0 + 12, y)], w, P.GOLD_LIGHT)
    ui.lantern(c, 35, 30, 1.3)
    return c.img


def icons():
    big = master()
    for size in SIZES:
        im = big.resize((size, size), Image.BOX)
        buf = io.BytesIO()
        im.save(buf, "PNG", optimize=False, compress_level=9)
        yield size, buf.getvalue()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    for size, data in icons():
        path = os.path.join(args.out, "%dx%d" % (size, size), "apps", APP_ID + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
