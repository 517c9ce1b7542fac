#!/usr/bin/python3
"""Draws every picture and atlas of the game into a resource folder.

    build.py --out DIR                 write the pictures and atlases under DIR
    build.py --out DIR --manifest FILE also bring the art rows of the manifest up to date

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
from artkit import text  # noqa: E402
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
        before = text.SET
        im = e.draw()
        if e.mirrored and text.SET != before:
            raise ValueError(e.path + ": the game shows it mirrored, so it must carry no text")
        size = "%dx%d" % im.size
        return [(e.path, encode(e.path, im))], [(e.path, e.kind, e.desc, size, e.loaded_by)]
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
    return files, rows


def build_all():
    # a few workers only: the suite runs this next to timing-sensitive tests
    with multiprocessing.get_context("fork").Pool(min(4, os.cpu_count() or 1)) as pool:
        return pool.map(make, range(len(registry.ENTRIES)))


def write_files(out, results):
    for files, _ in results:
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
    for _, rs in results:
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out")
    ap.add_argument("--manifest")
    a = ap.parse_args()
    if not a.out:
        ap.error("nothing to do: give --out")
    results = build_all()
    write_files(a.out, results)
    if a.manifest:
        update_manifest(a.manifest, results)
    return 0


if __name__ == "__main__":
    sys.exit(main())
