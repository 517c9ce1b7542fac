#!/usr/bin/python3
"""Draws every picture and atlas of the game into a resource folder.

    build.py --out DIR                 write the pictures and atlases under DIR
    build.py --out DIR --manifest FILE also bring the art rows of the manifest up to date
    build.py --sheet FILE              a contact sheet of everything, for review

The output depends on nothing but these sources and the installed Debian packages: no time
stamps, no randomness without a fixed seed, frames packed in a fixed order."""

import argparse
import io
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artkit import atlas as atlaspack  # noqa: E402
from artkit import registry  # noqa: E402
import groups  # noqa: E402,F401  (importing registers every entry)


def encode(path, im):
    buf = io.BytesIO()
    if path.endswith(".jpg"):
        im.convert("RGB").save(buf, "JPEG", quality=90, optimize=False, progressive=False,
                               subsampling=0)
    else:
        im.save(buf, "PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def make(index):
    """Draws one catalogue entry: returns [(path, bytes)] and its manifest rows."""
    e = registry.ENTRIES[index]
    if isinstance(e, registry.Picture):
        im = e.draw()
        size = "%dx%d" % im.size
        return [(e.path, encode(e.path, im))], [(e.path, "picture", e.desc, size, e.loaded_by)], \
            [(e.path, im)]
    frames = e.frames()
    packed = atlaspack.pack([(n, im) for n, im, _ in frames])
    name = os.path.basename(e.base)
    png, plist = e.base + ".png", e.base + ".plist"
    size = "%dx%d" % packed.image.size
    files = [(png, encode(png, packed.image)),
             (plist, atlaspack.plist_text(packed, name + ".png").encode("utf-8"))]
    rows = [(plist, "atlas", e.desc, size, e.loaded_by),
            (png, "texture", "atlas picture of " + plist, size, e.loaded_by)]
    for n, im, desc in frames:
        rows.append((plist + "#" + n, "frame", desc, "%dx%d" % im.size, e.loaded_by))
    return files, rows, [(plist + "#" + n, im) for n, im, _ in frames]


def build_all():
    # a few workers only: the suite runs this next to timing-sensitive tests
    with multiprocessing.get_context("fork").Pool(min(4, os.cpu_count() or 1)) as pool:
        return pool.map(make, range(len(registry.ENTRIES)))


def write_files(out, results):
    for files, _, _ in results:
        for rel, data in files:
            path = os.path.join(out, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            old = None
            if os.path.exists(path):
                with open(path, "rb") as f:
                    old = f.read()
            if old != data:
                with open(path, "wb") as f:
                    f.write(data)


def update_manifest(path, results):
    """Rewrites the art rows in place and appends new ones; other rows stay as they are."""
    rows = {}
    order = []
    for _, rs, _ in results:
        for r in rs:
            rows[r[0]] = "\t".join(r)
            order.append(r[0])
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    seen = set()
    out = []
    for line in lines:
        key = line.split("\t", 1)[0]
        if key in rows:
            if key not in seen:
                out.append(rows[key])
                seen.add(key)
        else:
            out.append(line)
    out += [rows[k] for k in order if k not in seen]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def contact_sheet(path, results):
    from PIL import Image, ImageDraw
    from artkit.text import LATIN_BOLD, font

    items = [it for _, _, ims in results for it in ims]
    label = font(LATIN_BOLD, 10)
    cell_w, x, y, row_h, width = 0, 8, 8, 0, 2400
    placed = []
    for name, im in items:
        scale = min(1.0, 400 / max(im.width, 1))
        w, h = int(im.width * scale), int(im.height * scale)
        cw = max(w, 120)
        if x + cw > width:
            x, y, row_h = 8, y + row_h + 22, 0
        placed.append((name, im, x, y, w, h))
        x += cw + 10
        row_h = max(row_h, h)
    sheet = Image.new("RGBA", (width, y + row_h + 30), (96, 90, 110, 255))
    d = ImageDraw.Draw(sheet)
    for name, im, px, py, w, h in placed:
        d.rectangle([px - 1, py - 1, px + w, py + h], outline=(140, 134, 150))
        sheet.alpha_composite(im.resize((w, h)) if (w, h) != im.size else im, (px, py))
        d.text((px, py + h + 2), name.split("#")[-1].split("/")[-1], font=label,
               fill=(255, 255, 255))
    if path.endswith(".jpg"):
        sheet.convert("RGB").save(path, "JPEG", quality=85)
    else:
        sheet.convert("RGB").save(path, "PNG", optimize=False)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out")
    ap.add_argument("--manifest")
    ap.add_argument("--sheet")
    a = ap.parse_args()
    if not (a.out or a.sheet):
        ap.error("nothing to do: give --out or --sheet")
    results = build_all()
    if a.out:
        write_files(a.out, results)
    if a.manifest:
        update_manifest(a.manifest, results)
    if a.sheet:
        contact_sheet(a.sheet, results)
    return 0


if __name__ == "__main__":
    sys.exit(main())
