"""Atlas packer: trims each frame to its ink, packs the frames on shelves and writes the
picture with a property list in the cocos2d atlas format 2, as sprite-sheet tools write it."""

import re

from PIL import Image

PAD = 2


def _natural(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


def _num(v):
    return str(int(v)) if float(v).is_integer() else ("%.1f" % v)


class Packed:
    def __init__(self, image, frames):
        self.image = image      # the atlas picture
        self.frames = frames    # name -> dict(frame, offset, source_rect, source_size)


def pack(frames):
    """frames: list of (name, RGBA image). Returns a Packed atlas."""
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        raise ValueError("duplicate frame names in one atlas")
    items = []
    for name, im in frames:
        box = im.getchannel("A").getbbox()
        if box is None:
            raise ValueError("frame %s is empty" % name)
        items.append((name, im, box))
    items.sort(key=lambda it: (-(it[2][3] - it[2][1]), -(it[2][2] - it[2][0]), _natural(it[0])))
    area = sum((b[2] - b[0] + PAD) * (b[3] - b[1] + PAD) for _, _, b in items)
    widest = max(b[2] - b[0] for _, _, b in items) + 2 * PAD
    width = 64
    while width < widest or width * width < area * 1.2:
        width *= 2
    x, y, shelf_h = PAD, PAD, 0
    placed = []
    for name, im, b in items:
        w, h = b[2] - b[0], b[3] - b[1]
        if x + w + PAD > width:
            x, y, shelf_h = PAD, y + shelf_h + PAD, 0
        placed.append((name, im, b, x, y))
        x += w + PAD
        shelf_h = max(shelf_h, h)
    height = y + shelf_h + PAD
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    info = {}
    for name, im, b, px, py in placed:
        w, h = b[2] - b[0], b[3] - b[1]
        sheet.paste(im.crop(b), (px, py))
        sw, sh = im.size
        info[name] = {
            "frame": (px, py, w, h),
            "offset": (b[0] + w / 2 - sw / 2, sh / 2 - (b[1] + h / 2)),
            "source_rect": (b[0], b[1], w, h),
            "source_size": (sw, sh),
        }
    return Packed(sheet, info)


def plist_text(packed, texture_name):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "    <dict>", "        <key>frames</key>", "        <dict>"]
    for name in sorted(packed.frames, key=_natural):
        f = packed.frames[name]
        x, y, w, h = f["frame"]
        ox, oy = f["offset"]
        l, t, cw, ch = f["source_rect"]
        sw, sh = f["source_size"]
        out += [
            "            <key>%s</key>" % name,
            "            <dict>",
            "                <key>frame</key>",
            "                <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "                <key>offset</key>",
            "                <string>{%s,%s}</string>" % (_num(ox), _num(oy)),
            "                <key>rotated</key>",
            "                <false/>",
            "                <key>sourceColorRect</key>",
            "                <string>{{%d,%d},{%d,%d}}</string>" % (l, t, cw, ch),
            "                <key>sourceSize</key>",
            "                <string>{%d,%d}</string>" % (sw, sh),
            "            </dict>",
        ]
    W, H = packed.image.size
    out += [
        "        </dict>",
        "        <key>metadata</key>",
        "        <dict>",
        "            <key>format</key>",
        "            <integer>2</integer>",
        "            <key>realTextureFileName</key>",
        "            <string>%s</string>" % texture_name,
        "            <key>size</key>",
        "            <string>{%d,%d}</string>" % (W, H),
        "            <key>textureFileName</key>",
        "            <string>%s</string>" % texture_name,
        "        </dict>",
        "    </dict>",
        "</plist>",
        "",
    ]
    return "\n".join(out)
