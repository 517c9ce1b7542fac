"""Bitmap digit fonts: one frame per character, named "<font>_<char>.png", all on a common
baseline so any string lines up when the label places the frames side by side."""

from PIL import Image, ImageDraw

from artkit import palette as P
from artkit.canvas import SS
from artkit.registry import add_atlas
from artkit.text import LATIN_BOLD, font

CHARS = "0123456789+-%mx/:"

# font: (frame w, frame h, glyph px, gradient, stroke colour, stroke px, label sizes in use)
FONTS = {
    "golden": (24, 26, 30, P.FONT_GOLDEN, P.RED_DARK, 2.0,
               "26x26 level buttons, 20x26 best score, 22x26 results"),
    "green": (14, 26, 23, P.FONT_GREEN, P.JADE_DARK, 1.5, "13x26 role panel bonuses"),
    "yellow": (18, 28, 27, P.FONT_YELLOW, P.WOOD_DARK, 1.8, "20x28 and 16x28 login award days"),
}


def glyph(name, ch):
    fw, fh, px, (top, bottom), stroke_c, stroke, _ = FONTS[name]
    f = font(LATIN_BOLD, px * SS)
    W, H = fw * SS, fh * SS
    sw = int(stroke * SS)
    # squeeze wide glyphs to the frame so neighbours do not collide
    box = f.getbbox(ch, stroke_width=sw)
    gw = box[2] - box[0]
    tmp_w = max(W, gw + 4 * SS)
    fill = Image.new("L", (tmp_w, H), 0)
    edge = Image.new("L", (tmp_w, H), 0)
    asc, _ = f.getmetrics()
    digit_box = f.getbbox("0")
    # the digits' ink is centred vertically; every other character shares their baseline
    y = (H - (digit_box[3] - digit_box[1])) // 2 - digit_box[1]
    x = (tmp_w - gw) // 2 - box[0]
    ImageDraw.Draw(fill).text((x, y), ch, font=f, fill=255)
    ImageDraw.Draw(edge).text((x, y), ch, font=f, fill=255, stroke_width=sw, stroke_fill=255)
    out = Image.new("RGBA", (tmp_w, H), stroke_c + (0,))
    st = Image.new("RGBA", (tmp_w, H), stroke_c + (255,))
    st.putalpha(edge)
    out.alpha_composite(st)
    grad = Image.new("RGBA", (1, H))
    for yy in range(H):
        grad.putpixel((0, yy), P.mix(top, bottom, yy / (H - 1)) + (255,))
    grad = grad.resize((tmp_w, H), Image.NEAREST)
    grad.putalpha(fill)
    out.alpha_composite(grad)
    if tmp_w > W:
        out = out.resize((W, H), Image.LANCZOS)
    return out.resize((fw, fh), Image.LANCZOS)


for _name, _spec in FONTS.items():
    add_atlas("ui/number/" + _name,
              "digit font \"%s\": frames %s_0..9 and + - %% m x / : (%dx%d each; labels use %s)"
              % (_name, _name, _spec[0], _spec[1], _spec[6]),
              "GameResource::LoadGameMainMenuRes; GameResource::LoadGameOver (golden); "
              "BitmapNumLabel",
              lambda n=_name: [("%s_%s.png" % (n, ch), glyph(n, ch),
                                "\"%s\" in the %s digit font" % (ch, n)) for ch in CHARS])
