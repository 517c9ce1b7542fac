"""Compares a page's screenshot with the native game's frames of the same screen.

Usage: compare_png.py [--box X0,Y0,X1,Y1] PAGE NATIVE [NATIVE...]; --box compares that part
of the screen only. Pixels that differ between the native frames
themselves (what animates) are left out. A page pixel is as drawn when each channel lies within
24 of the range the native frame has within one pixel of it: WebGL and SDL's software renderer
round a picture at a half pixel to different sides. Prints, as JSON, the share of compared
pixels that are not, and their mean distance outside that range (0 to 255).
"""
import json
import sys

from PIL import Image, ImageChops, ImageFilter

args = sys.argv[1:]
box = None
if args[0] == "--box":
    box = tuple(int(v) for v in args[1].split(","))
    args = args[2:]


def load(path):
    image = Image.open(path).convert("RGB")
    return image.crop(box) if box else image


page = load(args[0])
natives = [load(p) for p in args[1:]]
if any(n.size != page.size for n in natives):
    sys.exit(f"sizes differ: page {page.size}, native {[n.size for n in natives]}")
moving = Image.new("L", page.size, 0)
for other in natives[1:]:
    moving = ImageChops.lighter(moving, ImageChops.difference(natives[0], other).convert("L"))
still = moving.point(lambda v: 255 if v == 0 else 0)
low = natives[0].filter(ImageFilter.MinFilter(3))
high = natives[0].filter(ImageFilter.MaxFilter(3))
# Distance outside [low, high] per channel: what page is below low plus what it is above high.
outside = ImageChops.add(ImageChops.subtract(low, page), ImageChops.subtract(page, high))
bands = outside.split()
worst = ImageChops.lighter(ImageChops.lighter(bands[0], bands[1]), bands[2])
worst = ImageChops.multiply(worst, still)
hist = worst.histogram()
kept = still.histogram()[255]
off = sum(hist[25:])
mean = sum(i * c for i, c in enumerate(hist)) / max(kept, 1)
print(json.dumps({"compared": kept, "off": off / max(kept, 1), "mean": mean}))
