"""Supersampled drawing: every picture is drawn at SS times its size and reduced once, which
gives clean anti-aliased edges with Pillow's plain rasteriser. Coordinates are in output
pixels, x right, y down (image convention)."""

import math

from PIL import Image, ImageChops, ImageDraw

from . import palette as P

SS = 4


def _rgba(c):
    return c if len(c) == 4 else (c[0], c[1], c[2], 255)


class _Offset:
    """An ImageDraw stand-in that shifts every coordinate, for drawing into a small layer."""

    def __init__(self, d, dx, dy):
        self.d, self.dx, self.dy = d, dx, dy

    def _xy(self, xy):
        if len(xy) == 4 and not isinstance(xy[0], (tuple, list)):
            return [xy[0] + self.dx, xy[1] + self.dy, xy[2] + self.dx, xy[3] + self.dy]
        return [(x + self.dx, y + self.dy) for x, y in xy]

    def __getattr__(self, name):
        fn = getattr(self.d, name)

        def call(xy, *a, **kw):
            return fn(self._xy(xy), *a, **kw)
        return call


def _box(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), _rgba(bg))
        self.d = ImageDraw.Draw(self.img)

    def _paint(self, color, bbox, fn):
        """Runs fn(draw, rgba) so that translucent colours blend with what is below.
        bbox is (x0, y0, x1, y1) in supersampled pixels."""
        c = _rgba(color)
        if c[3] == 255:
            fn(self.d, c)
            return
        W, H = self.img.size
        x0, y0 = max(0, int(bbox[0]) - 2), max(0, int(bbox[1]) - 2)
        x1, y1 = min(W, int(bbox[2]) + 3), min(H, int(bbox[3]) + 3)
        if x1 <= x0 or y1 <= y0:
            return
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        d_off = _Offset(d, -x0, -y0)
        fn(d_off, c)
        self.img.alpha_composite(layer, (x0, y0))

    # -- coordinates -------------------------------------------------------------------
    def s(self, v):
        return v * self.ss

    def pts(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    # -- primitives --------------------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, fill, outline=None, ow=0):
        s = self.ss
        if outline is not None and ow > 0:
            b = [(cx - rx - ow) * s, (cy - ry - ow) * s, (cx + rx + ow) * s, (cy + ry + ow) * s]
            self._paint(outline, b, lambda d, c: d.ellipse(b, fill=c))
        if fill is not None:
            b = [(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s]
            self._paint(fill, b, lambda d, c: d.ellipse(b, fill=c))

    def circle(self, cx, cy, r, fill, outline=None, ow=0):
        self.ellipse(cx, cy, r, r, fill, outline, ow)

    def ring(self, cx, cy, r, width, color):
        s = self.ss
        b = [(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s]
        self._paint(color, b, lambda d, c: d.ellipse(b, outline=c, width=max(1, int(width * s))))

    def rect(self, x0, y0, x1, y1, fill, outline=None, ow=0, radius=0):
        s = self.ss
        if outline is not None and ow > 0:
            b = [(x0 - ow) * s, (y0 - ow) * s, (x1 + ow) * s, (y1 + ow) * s]
            self._paint(outline, b, lambda d, c: d.rounded_rectangle(b, radius=(radius + ow) * s,
                                                                     fill=c))
        if fill is not None:
            b = [x0 * s, y0 * s, x1 * s, y1 * s]
            self._paint(fill, b, lambda d, c: d.rounded_rectangle(b, radius=radius * s, fill=c))

    def polygon(self, points, fill, outline=None, ow=0):
        p = self.pts(points)
        if outline is not None and ow > 0:
            # Stroke the edges as round-capped lines so corners are solid at any angle.
            self._paint(outline, _box(p), lambda d, c: d.polygon(p, fill=c))
            self.polyline(points + [points[0]], outline, ow * 2)
        if fill is not None:
            self._paint(fill, _box(p), lambda d, c: d.polygon(p, fill=c))

    def polyline(self, points, color, width):
        p = self.pts(points)
        wpx = max(1, int(round(width * self.ss)))
        r = width * self.ss / 2
        b = _box(p)

        def draw(d, c):
            d.line(p, fill=c, width=wpx)
            for x, y in p:
                d.ellipse([x - r, y - r, x + r, y + r], fill=c)
        self._paint(color, (b[0] - r, b[1] - r, b[2] + r, b[3] + r), draw)

    def capsule(self, x0, y0, x1, y1, width, fill, outline=None, ow=0):
        """A limb: a thick round-capped segment, outlined."""
        if outline is not None and ow > 0:
            self.polyline([(x0, y0), (x1, y1)], outline, width + 2 * ow)
        self.polyline([(x0, y0), (x1, y1)], fill, width)

    def limb(self, points, width, fill, outline=None, ow=0):
        if outline is not None and ow > 0:
            self.polyline(points, outline, width + 2 * ow)
        self.polyline(points, fill, width)

    def pieslice(self, cx, cy, r, a0, a1, fill):
        s = self.ss
        b = [(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s]
        self._paint(fill, b, lambda d, c: d.pieslice(b, a0, a1, fill=c))

    def arc(self, cx, cy, rx, ry, a0, a1, color, width):
        s = self.ss
        b = [(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s]
        self._paint(color, b, lambda d, c: d.arc(b, a0, a1, fill=c, width=max(1, int(width * s))))

    def paste(self, other, x, y):
        """Composites another canvas (same supersampling) with its top-left at (x, y)."""
        self.img.alpha_composite(other.img, (int(round(x * self.ss)), int(round(y * self.ss))))

    def paste_image(self, im, x, y):
        self.img.alpha_composite(im, (int(round(x * self.ss)), int(round(y * self.ss))))

    def vgradient(self, x0, y0, x1, y1, top, bottom, mask=None):
        """Fills a box with a vertical gradient, through an optional mask canvas."""
        s = self.ss
        w, h = int((x1 - x0) * s), int((y1 - y0) * s)
        if w <= 0 or h <= 0:
            return
        col = Image.new("RGBA", (1, h))
        for y in range(h):
            t = y / max(1, h - 1)
            c = [int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(len(top))]
            if len(c) == 3:
                c.append(255)
            col.putpixel((0, y), tuple(c))
        grad = col.resize((w, h), Image.NEAREST)
        if mask is not None:
            m = mask.img.getchannel("A").crop((int(x0 * s), int(y0 * s), int(x0 * s) + w,
                                               int(y0 * s) + h))
            a = ImageChops.multiply(grad.getchannel("A"), m)
            grad.putalpha(a)
        self.img.alpha_composite(grad, (int(x0 * s), int(y0 * s)))

    # -- whole-picture operations ------------------------------------------------------
    def outlined(self, width, color=P.INK):
        """Returns a new canvas with a solid outline of `width` px around everything drawn."""
        a = self.img.getchannel("A")
        grown = a.copy()
        r = width * self.ss
        steps = 16
        for k in range(steps):
            ang = 2 * math.pi * k / steps
            dx, dy = int(round(r * math.cos(ang))), int(round(r * math.sin(ang)))
            grown = ImageChops.lighter(grown, ImageChops.offset(a, dx, dy))
        base = Image.new("RGBA", self.img.size, _rgba(color))
        base.putalpha(grown)
        base.alpha_composite(self.img)
        out = Canvas(self.w, self.h, ss=self.ss)
        out.img = base
        out.d = ImageDraw.Draw(out.img)
        return out

    def rotated(self, degrees, cx=None, cy=None):
        """Rotates counter-clockwise around (cx, cy) (default the centre), same size."""
        c = None if cx is None else (cx * self.ss, cy * self.ss)
        out = Canvas(self.w, self.h, ss=self.ss)
        out.img = self.img.rotate(degrees, resample=Image.BICUBIC, center=c)
        out.d = ImageDraw.Draw(out.img)
        return out

    def mirrored(self):
        out = Canvas(self.w, self.h, ss=self.ss)
        out.img = self.img.transpose(Image.FLIP_LEFT_RIGHT)
        out.d = ImageDraw.Draw(out.img)
        return out

    def faded(self, factor):
        out = Canvas(self.w, self.h, ss=self.ss)
        out.img = self.img.copy()
        a = out.img.getchannel("A").point(lambda v: int(v * factor))
        out.img.putalpha(a)
        out.d = ImageDraw.Draw(out.img)
        return out

    def result(self):
        """The finished picture at its real size."""
        if self.ss == 1:
            return self.img.copy()
        # Box averaging: each output pixel is the mean of its own SS x SS block, so nothing
        # bleeds into neighbouring pixels (nine-slice edges stay exact).
        return self.img.resize((self.w, self.h), Image.BOX)


def bezier(p0, p1, p2, p3=None, n=16):
    """Points along a quadratic (3 points) or cubic (4 points) Bezier curve."""
    out = []
    for i in range(n + 1):
        t = i / n
        if p3 is None:
            x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        else:
            x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0]
                 + t ** 3 * p3[0])
            y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1]
                 + t ** 3 * p3[1])
        out.append((x, y))
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))
