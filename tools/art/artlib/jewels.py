"""The eight jewels. Each value has a shape of its own, so that the values are
told apart without their colours (and as faint ghosts on the tiles):

1 triangle, 2 square on its point, 3 pentagon, 4 hexagon, 5 tall octagon
(step cut), 6 five-pointed star, 7 the cut diamond seen from the side (the
largest jewel), 8 a round orb with a swirl (the magic jewel).
"""
import math

from . import palette
from .canvas import Canvas, regular_polygon, star

JEWEL_SIZE = 70  # points: the picture; the stone itself is about 62


def outline(value, cx, cy, r):
    if value == 1:
        # A triangle looks small beside the others: it reaches a little further.
        pts = regular_polygon(cx, cy + r * 0.16, r * 1.12, 3)
        return pts
    if value == 2:
        return regular_polygon(cx, cy, r * 1.02, 4)
    if value == 3:
        return regular_polygon(cx, cy + r * 0.04, r * 0.98, 5)
    if value == 4:
        return regular_polygon(cx, cy, r * 0.98, 6, rotation=0)
    if value == 5:
        w, h, c = r * 0.74, r * 0.98, r * 0.3
        return [(cx - w + c, cy - h), (cx + w - c, cy - h), (cx + w, cy - h + c), (cx + w, cy + h - c),
                (cx + w - c, cy + h), (cx - w + c, cy + h), (cx - w, cy + h - c), (cx - w, cy - h + c)]
    if value == 6:
        return star(cx, cy + r * 0.06, r * 1.06, r * 0.5, 5)
    if value == 7:
        # Crown (a wide trapezoid) over the pavilion (a point at the bottom).
        top, girdle, w_top, w = cy - r * 0.72, cy - r * 0.2, r * 0.58, r * 1.0
        return [(cx - w_top, top), (cx + w_top, top), (cx + w, girdle), (cx, cy + r * 0.95), (cx - w, girdle)]
    raise ValueError(value)


def shrink(points, cx, cy, k, shift=(0.0, 0.0)):
    return [(cx + (x - cx) * k + shift[0], cy + (y - cy) * k + shift[1]) for x, y in points]


def facet_colour(col, normal):
    light = palette.lit(normal)
    return palette.mix(col["dark"], col["light"], 0.12 + 0.8 * light) + (255,)


def draw_gem(c, value, cx, cy, r, glow=True):
    col = palette.JEWEL[value]
    if value == 8:
        draw_orb(c, cx, cy, r, glow)
        return
    outer = outline(value, cx, cy, r)
    mask = c.shape_mask("polygon", outer)
    c.shadow(mask, blur=1.8, alpha=120)
    if glow:
        c.glow(mask, col["base"] + (150,), 2.2, strength=0.7)
    # Body: lit from the upper left.
    c.gradient_mask(mask, col["light"], col["dark"], angle=60)
    # Facets between the rim and the table, each shaded by which way it faces.
    mx0 = sum(x for x, _ in outer) / len(outer)
    my0 = sum(y for _, y in outer) / len(outer)
    table = shrink(outer, mx0, my0, 0.5, shift=(-r * 0.05, -r * 0.06))
    if value == 7:
        table = [outer[0], outer[1], (cx + r * 0.42, cy - r * 0.2), (cx - r * 0.42, cy - r * 0.2)]
    n = len(outer)
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        ta, tb = table[i % len(table)], table[(i + 1) % len(table)]
        if value == 7 and i >= 2:
            # The pavilion: long facets down to the point.
            continue
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        normal = (mx - mx0, my - my0)
        c.polygon([a, b, tb, ta], facet_colour(col, normal))
    if value == 7:
        girdle_l, girdle_r, point = outer[4], outer[2], outer[3]
        g = [girdle_l, (cx - r * 0.5, cy - r * 0.2), (cx, cy - r * 0.2), (cx + r * 0.5, cy - r * 0.2), girdle_r]
        for i in range(4):
            c.polygon([g[i], g[i + 1], point], facet_colour(col, ((g[i][0] + g[i + 1][0]) / 2 - cx, 0.6 * r)))
        for i in range(1, 4):
            c.line([g[i], point], palette.with_alpha(col["light"], 120), 0.6)
    # The table: the brightest face, lit from the upper left.
    tmask = c.shape_mask("polygon", table)
    c.gradient_mask(tmask, palette.mix(col["light"], palette.WHITE, 0.35), col["base"], angle=50)
    # Crisp edges and an outline that holds the shape on any background.
    for i in range(len(table)):
        c.line([table[i], table[(i + 1) % len(table)]], palette.with_alpha(col["light"], 150), 0.7)
    for i in range(n):
        if value == 7 and i >= 2:
            break
        c.line([outer[i], table[i % len(table)]], palette.with_alpha(col["dark"], 110), 0.6)
    c.polygon(outer, None, outline=palette.with_alpha(palette.INK, 235), width=1.6)
    c.highlight(mask, width=1.1, alpha=120)
    # The glint, always at the upper left.
    gx, gy = mx0 - r * 0.3, my0 - r * 0.34
    if value in (1, 6):
        gx, gy = mx0 - r * 0.14, my0 - r * 0.16
    c.ellipse(gx - r * 0.14, gy - r * 0.09, gx + r * 0.14, gy + r * 0.09, fill=(255, 255, 255, 200))
    twinkle(c, gx + r * 0.06, gy - r * 0.02, r * 0.22, 230)


def twinkle(c, x, y, size, alpha=255):
    pts = []
    for i in range(8):
        rr = size if i % 2 == 0 else size * 0.22
        a = math.radians(-90 + 45 * i)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.polygon(pts, (255, 255, 255, alpha))


def draw_orb(c, cx, cy, r, glow=True, phase=0.0):
    """The magic jewel: a round orb of swirling colours."""
    col = palette.JEWEL[8]
    mask = c.shape_mask("ellipse", cx - r * 0.92, cy - r * 0.92, cx + r * 0.92, cy + r * 0.92)
    c.shadow(mask, blur=1.8, alpha=120)
    if glow:
        c.glow(mask, col["base"] + (170,), 2.6, strength=0.8)
    c.radial_mask(mask, cx - r * 0.25, cy - r * 0.3, r * 1.5, col["light"], col["dark"])
    # Three swirling bands of the rainbow.
    bands = [(255, 80, 80), (255, 210, 60), (70, 200, 255)]
    for k, colour in enumerate(bands):
        pts = []
        a0 = phase + k * 120
        for i in range(26):
            t = i / 25.0
            a = math.radians(a0 + t * 200)
            rr = r * (0.15 + 0.68 * t)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.line(pts, colour + (190,), r * 0.16)
    c.ellipse(cx - r * 0.92, cy - r * 0.92, cx + r * 0.92, cy + r * 0.92,
              outline=palette.with_alpha(palette.INK, 235), width=1.6)
    c.highlight(mask, width=1.2, alpha=140)
    c.ellipse(cx - r * 0.52, cy - r * 0.6, cx - r * 0.12, cy - r * 0.34, fill=(255, 255, 255, 200))
    twinkle(c, cx - r * 0.3, cy - r * 0.5, r * 0.24)


def jewel(value, scale=1.0, size=JEWEL_SIZE):
    c = Canvas(size, size, scale)
    draw_gem(c, value, size / 2, size / 2, size * 0.43)
    return c.image()
