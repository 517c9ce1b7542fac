"""Compares a page's screenshot with the native game's frames of the same screen.

Usage: compare_png.py PAGE NATIVE [NATIVE...]. Pixels that differ between the native frames
themselves (what animates) are left out; prints, as JSON, the share of the other pixels off by
more than 24 in some channel and their mean difference (0 to 255).
"""
import json
import sys

from PIL import Image, ImageChops

page = Image.open(sys.argv[1]).convert("RGB")
natives = [Image.open(p).convert("RGB") for p in sys.argv[2:]]
if any(n.size != page.size for n in natives):
    sys.exit(f"sizes differ: page {page.size}, native {[n.size for n in natives]}")
moving = Image.new("L", page.size, 0)
for other in natives[1:]:
    moving = ImageChops.lighter(moving, ImageChops.difference(natives[0], other).convert("L"))
still = moving.point(lambda v: 255 if v == 0 else 0)
diff = ImageChops.difference(page, natives[0])
worst = ImageChops.lighter(ImageChops.lighter(diff.getchannel(0), diff.getchannel(1)), diff.getchannel(2))
worst = ImageChops.multiply(worst, still)
hist = worst.histogram()
kept = still.histogram()[255]
off = sum(hist[25:])
mean = sum(i * c for i, c in enumerate(hist)) / max(kept, 1)
print(json.dumps({"compared": kept, "off": off / max(kept, 1), "mean": mean}))
