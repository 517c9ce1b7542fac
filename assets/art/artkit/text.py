"""Text pictures: Chinese captions, titles and button words, drawn with the WenQuanYi font as
thick outlined lettering with a vertical gradient, the look of the game's signboards."""

from PIL import Image, ImageDraw, ImageFont

from . import palette as P
from .canvas import SS, Canvas

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

_fonts = {}


def font(path, px):
    key = (path, px)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, px)
    return _fonts[key]


# Styles: (gradient top, gradient bottom, stroke colour, stroke px, shadow)
STYLES = {
    "title": (P.GOLD_LIGHT, P.GOLD, P.RED_DARK, 3, True),
    "caption": (P.CREAM, P.GOLD_LIGHT, P.INK, 2, False),
    "button": (P.WHITE, P.CREAM, P.RED_DARK, 3, False),
    "red": (P.RED_LIGHT, P.RED, P.CREAM, 3, True),
    "pop": (P.GOLD_LIGHT, P.ORANGE, P.RED_DARK, 3, True),
    "dark": (P.WOOD_DARK, P.INK, None, 0, False),
    "green": (P.GREEN, P.GREEN_DARK, P.CREAM, 2, False),
}


def _lines_size(fnt, lines, stroke):
    boxes = [fnt.getbbox(t, stroke_width=stroke) for t in lines]
    asc, desc = fnt.getmetrics()
    line_h = asc + desc + stroke * 2
    w = max(b[2] - b[0] for b in boxes)
    return w, line_h * len(lines), line_h, boxes


# How many texts were set so far in this process: tells a drawing that set one.
SET = 0


def render_ss(text, px, style="caption", pad=2, font_path=CJK_FONT):
    """The text (lines split at newlines) at SS times its size, trimmed to its ink plus pad."""
    global SET
    SET += 1
    top, bottom, stroke_c, stroke, shadow = STYLES[style]
    fnt = font(font_path, px * SS)
    sw = stroke * SS
    lines = text.split("\n")
    w, h, line_h, boxes = _lines_size(fnt, lines, sw)
    margin = sw + 2 * SS + (SS * 2 if shadow else 0)
    W, H = w + 2 * margin, h + 2 * margin
    fill_mask = Image.new("L", (W, H), 0)
    stroke_mask = Image.new("L", (W, H), 0)
    df, ds = ImageDraw.Draw(fill_mask), ImageDraw.Draw(stroke_mask)
    for i, t in enumerate(lines):
        b = boxes[i]
        x = margin + (w - (b[2] - b[0])) // 2 - b[0]
        y = margin + i * line_h
        df.text((x, y), t, font=fnt, fill=255)
        if sw:
            ds.text((x, y), t, font=fnt, fill=255, stroke_width=sw, stroke_fill=255)
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if shadow and sw:
        sh = Image.new("RGBA", (W, H), (40, 10, 10, 150))
        sh.putalpha(stroke_mask.point(lambda v: v * 150 // 255))
        out.alpha_composite(sh, (SS * 2, SS * 2))
    if sw:
        st = Image.new("RGBA", (W, H), stroke_c + (255,))
        st.putalpha(stroke_mask)
        out.alpha_composite(st)
    grad = Image.new("RGBA", (1, H))
    ink = fill_mask.getbbox() or (0, 0, W, H)
    for y in range(H):
        t = min(1.0, max(0.0, (y - ink[1]) / max(1, ink[3] - ink[1])))
        grad.putpixel((0, y), P.mix(top, bottom, t) + (255,))
    grad = grad.resize((W, H), Image.NEAREST)
    grad.putalpha(fill_mask)
    out.alpha_composite(grad)
    bbox = out.getchannel("A").getbbox()
    return out.crop((bbox[0] - pad * SS, bbox[1] - pad * SS, bbox[2] + pad * SS,
                     bbox[3] + pad * SS))


def render(text, px, style="caption", pad=2, font_path=CJK_FONT, min_size=None):
    """The finished text picture, at least min_size when given."""
    out = render_ss(text, px, style, pad, font_path)
    tw, th = -(-out.width // SS), -(-out.height // SS)
    if min_size:
        tw, th = max(tw, min_size[0]), max(th, min_size[1])
    canvas = Image.new("RGBA", (tw * SS, th * SS), (0, 0, 0, 0))
    canvas.alpha_composite(out, ((tw * SS - out.width) // 2, (th * SS - out.height) // 2))
    return canvas.resize((tw, th), Image.LANCZOS)


def draw_on(canvas: Canvas, text, px, cx, cy, style="caption", font_path=CJK_FONT):
    """Draws centred text onto a canvas (in output pixels)."""
    big = render_ss(text, px, style, pad=0, font_path=font_path)
    canvas.img.alpha_composite(big, (int(cx * canvas.ss - big.width / 2),
                                     int(cy * canvas.ss - big.height / 2)))
