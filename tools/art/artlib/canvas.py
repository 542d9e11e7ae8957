"""A picture drawn in points and kept at a higher resolution until it is done.

Coordinates are in points with y pointing down (picture coordinates); a
point is `scale` pixels of the finished picture. Everything is drawn on a
canvas SS times larger and shrunk at the end, which smooths every edge.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from . import palette

SS = 4  # supersampling factor

FONT_DIR = "/usr/share/fonts/truetype"
FONTS = {
    "bold": FONT_DIR + "/dejavu/DejaVuSans-Bold.ttf",
    "regular": FONT_DIR + "/dejavu/DejaVuSans.ttf",
    "cjk": FONT_DIR + "/wqy/wqy-microhei.ttc",
}


def font_path(text, style="bold"):
    """The font file for a text: the CJK font when the text needs it."""
    if any(0x2E80 <= ord(ch) <= 0x9FFF or 0xF900 <= ord(ch) <= 0xFAFF for ch in text):
        return FONTS["cjk"]
    return FONTS.get(style, FONTS["bold"])


class Canvas:
    def __init__(self, width, height, scale=1.0):
        self.width = width
        self.height = height
        self.scale = scale
        self.k = scale * SS
        self.px = (max(1, round(width * scale)), max(1, round(height * scale)))
        self.img = Image.new("RGBA", (self.px[0] * SS, self.px[1] * SS), (0, 0, 0, 0))

    # --- coordinates -------------------------------------------------------
    def p(self, x, y):
        return (x * self.k, y * self.k)

    def pts(self, points):
        return [self.p(x, y) for x, y in points]

    def box(self, x0, y0, x1, y1):
        return [x0 * self.k, y0 * self.k, x1 * self.k, y1 * self.k]

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.img.size, 0)

    def over(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    # --- shapes ------------------------------------------------------------
    def polygon(self, points, fill, outline=None, width=0):
        layer = self.layer()
        d = ImageDraw.Draw(layer)
        d.polygon(self.pts(points), fill=fill)
        if outline and width:
            d.line(self.pts(points + points[:1]), fill=outline, width=max(1, round(width * self.k)), joint="curve")
        self.over(layer)

    def line(self, points, fill, width):
        layer = self.layer()
        ImageDraw.Draw(layer).line(self.pts(points), fill=fill, width=max(1, round(width * self.k)), joint="curve")
        self.over(layer)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        layer = self.layer()
        ImageDraw.Draw(layer).ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                                      width=max(0, round(width * self.k)))
        self.over(layer)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, outline, width)

    def arc(self, cx, cy, r, start, end, fill, width):
        """An arc of the circle, angles in degrees clockwise from three o'clock."""
        layer = self.layer()
        ImageDraw.Draw(layer).arc(self.box(cx - r, cy - r, cx + r, cy + r), start, end, fill=fill,
                                  width=max(1, round(width * self.k)))
        self.over(layer)

    def rounded(self, x0, y0, x1, y1, radius, fill=None, outline=None, width=0):
        layer = self.layer()
        ImageDraw.Draw(layer).rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * self.k, fill=fill,
                                                outline=outline, width=max(0, round(width * self.k)))
        self.over(layer)

    # --- masks and fills ---------------------------------------------------
    def shape_mask(self, kind, *args, **kw):
        m = self.mask()
        d = ImageDraw.Draw(m)
        if kind == "polygon":
            d.polygon(self.pts(args[0]), fill=255)
        elif kind == "ellipse":
            d.ellipse(self.box(*args), fill=255)
        elif kind == "rounded":
            x0, y0, x1, y1, r = args
            d.rounded_rectangle(self.box(x0, y0, x1, y1), radius=r * self.k, fill=255)
        return m

    def fill_mask(self, mask, colour):
        layer = Image.new("RGBA", self.img.size, colour[:3] + (255,))
        alpha = mask if len(colour) < 4 else ImageChops.multiply(mask, Image.new("L", mask.size, colour[3]))
        layer.putalpha(alpha)
        self.over(layer)

    def gradient_mask(self, mask, top, bottom, angle=90.0):
        """Fills the mask with a gradient from `top` to `bottom`; angle 90 runs
        top to bottom, 135 from the upper left to the lower right."""
        w, h = self.img.size
        a = math.radians(angle)
        dx, dy = math.cos(a), math.sin(a)
        # Gradient over the mask's bounding box.
        bbox = mask.getbbox() or (0, 0, w, h)
        x0, y0, x1, y1 = bbox
        span = abs((x1 - x0) * dx) + abs((y1 - y0) * dy) or 1
        small = 64
        g = Image.new("L", (small, small))
        gp = g.load()
        for j in range(small):
            for i in range(small):
                t = ((i / (small - 1) - 0.5) * (x1 - x0) * dx + (j / (small - 1) - 0.5) * (y1 - y0) * dy) / span + 0.5
                gp[i, j] = max(0, min(255, int(t * 255)))
        g = g.resize((max(1, x1 - x0), max(1, y1 - y0)), Image.BILINEAR)
        t = Image.new("L", (w, h), 0)
        t.paste(g, (x0, y0))
        a_img = Image.new("RGBA", (w, h), top[:3] + (255,))
        b_img = Image.new("RGBA", (w, h), bottom[:3] + (255,))
        layer = Image.composite(b_img, a_img, t)
        layer.putalpha(mask)
        self.over(layer)

    def radial_mask(self, mask, cx, cy, r, inner, outer):
        """Fills the mask with a radial gradient around (cx, cy) of radius r (points)."""
        w, h = self.img.size
        small = 96
        g = Image.new("L", (small, small))
        gp = g.load()
        for j in range(small):
            for i in range(small):
                d = math.hypot(i - (small - 1) / 2, j - (small - 1) / 2) / ((small - 1) / 2)
                gp[i, j] = max(0, min(255, int(min(1.0, d) * 255)))
        size = max(1, int(2 * r * self.k))
        g = g.resize((size, size), Image.BILINEAR)
        t = Image.new("L", (w, h), 255)
        t.paste(g, (int(cx * self.k - size / 2), int(cy * self.k - size / 2)))
        a_img = Image.new("RGBA", (w, h), inner[:3] + (255,))
        b_img = Image.new("RGBA", (w, h), outer[:3] + (255,))
        layer = Image.composite(b_img, a_img, t)
        layer.putalpha(mask)
        self.over(layer)

    def glow(self, mask, colour, radius, strength=1.0):
        """A soft glow of the mask's shape, blurred by `radius` points."""
        blurred = mask.filter(ImageFilter.GaussianBlur(radius * self.k))
        if strength != 1.0:
            blurred = blurred.point(lambda v: max(0, min(255, int(v * strength))))
        self.fill_mask(blurred, colour)

    def shadow(self, mask, offset=palette.SHADOW_OFFSET, blur=1.6, alpha=palette.SHADOW_ALPHA):
        """The drop shadow of a shape, toward the lower right (drawn before the shape)."""
        moved = ImageChops.offset(mask, int(offset[0] * self.k), int(offset[1] * self.k))
        blurred = moved.filter(ImageFilter.GaussianBlur(blur * self.k))
        self.fill_mask(blurred, palette.SHADE + (alpha,))

    def inner_shadow(self, mask, offset=(1.2, 1.8), blur=1.5, alpha=120, colour=palette.SHADE):
        """Shade inside a recessed shape along its upper-left edge."""
        inv = ImageChops.invert(mask)
        moved = ImageChops.offset(inv, int(offset[0] * self.k), int(offset[1] * self.k))
        blurred = moved.filter(ImageFilter.GaussianBlur(blur * self.k))
        inside = ImageChops.multiply(blurred, mask)
        self.fill_mask(inside.point(lambda v: v * alpha // 255), colour)

    def highlight(self, mask, width=1.4, alpha=150, colour=(255, 255, 255)):
        """A lit rim along the upper-left edge of a raised shape."""
        moved = ImageChops.offset(mask, int(width * self.k), int(width * self.k))
        rim = ImageChops.subtract(mask, moved)
        rim = rim.filter(ImageFilter.GaussianBlur(0.5 * self.k))
        self.fill_mask(rim.point(lambda v: v * alpha // 255), colour)

    # --- text --------------------------------------------------------------
    def text(self, cx, cy, text, size, fill, stroke=None, stroke_width=0.0, style="bold", shadow=True,
             max_width=None):
        """Text centred on (cx, cy), shrunk to max_width when given."""
        path = font_path(text, style)
        px = size * self.k
        font = ImageFont.truetype(path, max(1, int(px)))
        sw = int(round(stroke_width * self.k))
        probe = ImageDraw.Draw(self.layer())
        l, t, r, b = probe.textbbox((0, 0), text, font=font, stroke_width=sw)
        if max_width and (r - l) > max_width * self.k:
            px = px * max_width * self.k / (r - l)
            font = ImageFont.truetype(path, max(1, int(px)))
            l, t, r, b = probe.textbbox((0, 0), text, font=font, stroke_width=sw)
        x = cx * self.k - (l + r) / 2
        y = cy * self.k - (t + b) / 2
        if shadow:
            m = self.mask()
            ImageDraw.Draw(m).text((x, y), text, font=font, fill=255, stroke_width=sw)
            self.shadow(m, blur=0.8, alpha=120)
        layer = self.layer()
        ImageDraw.Draw(layer).text((x, y), text, font=font, fill=fill, stroke_width=sw, stroke_fill=stroke)
        self.over(layer)

    def text_mask(self, cx, cy, text, size, style="bold", stroke_width=0.0):
        path = font_path(text, style)
        font = ImageFont.truetype(path, max(1, int(size * self.k)))
        sw = int(round(stroke_width * self.k))
        m = self.mask()
        d = ImageDraw.Draw(m)
        l, t, r, b = d.textbbox((0, 0), text, font=font, stroke_width=sw)
        d.text((cx * self.k - (l + r) / 2, cy * self.k - (t + b) / 2), text, font=font, fill=255,
               stroke_width=sw)
        return m

    # --- the end -----------------------------------------------------------
    def image(self):
        return self.img.resize(self.px, Image.LANCZOS)


def text_width(text, size, style="bold"):
    """Width in points of a text at a size, unscaled."""
    font = ImageFont.truetype(font_path(text, style), max(1, int(size * 8)))
    l, t, r, b = ImageDraw.Draw(Image.new("L", (1, 1))).textbbox((0, 0), text, font=font)
    return (r - l) / 8


def regular_polygon(cx, cy, r, sides, rotation=-90.0):
    """Corners of a regular polygon, the first one at `rotation` degrees (clockwise from three o'clock)."""
    out = []
    for i in range(sides):
        a = math.radians(rotation + 360.0 * i / sides)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, r_out, r_in, points=5, rotation=-90.0):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + 180.0 * i / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out
