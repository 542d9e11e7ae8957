"""A simulated colour-blind view of the jewels: the sheet of the eight values as
they are, as a protanope and as a deuteranope sees them (full-strength
simulation in linear light), with how far apart every pair of values stays
in colour. The shapes tell every value apart anyway; this shows how much
the colours still help."""
import itertools
import math
import os

from PIL import Image, ImageDraw

from . import jewels, palette
from .canvas import Canvas

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}


def to_linear(v):
    v = v / 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def to_srgb(v):
    v = max(0.0, min(1.0, v))
    return int(round(255 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055)))


def simulate(rgb, kind):
    if kind == "normal":
        return tuple(rgb[:3])
    lin = [to_linear(c) for c in rgb[:3]]
    m = MATRICES[kind]
    return tuple(to_srgb(sum(m[i][j] * lin[j] for j in range(3))) for i in range(3))


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb[:3])
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return (116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)))


def mean_colour(img):
    px = [p for p in img.getdata() if p[3] > 200]
    return tuple(sum(p[i] for p in px) / len(px) for i in range(3))


def view(img, kind):
    if kind == "normal":
        return img
    out = img.copy()
    data = [simulate(p, kind) + (p[3],) for p in img.getdata()]
    out.putdata(data)
    return out


def report(scale, out_dir):
    kinds = ["normal", "protanopia", "deuteranopia"]
    pics = {v: (jewels.jewel(v, scale) if v <= 6 else stone(v, scale)) for v in range(1, 9)}
    size = pics[1].size[0]
    sheet = Image.new("RGBA", (size * 8 + 20, (size + 24) * 3 + 10), palette.INDIGO + (255,))
    d = ImageDraw.Draw(sheet)
    lines = []
    for row, kind in enumerate(kinds):
        d.text((6, row * (size + 24) + 4), kind, fill=(255, 255, 255))
        colours = {}
        for v in range(1, 9):
            pic = view(pics[v], kind)
            sheet.alpha_composite(pic, (10 + (v - 1) * size, row * (size + 24) + 18))
            colours[v] = lab(mean_colour(pic))
        pairs = sorted(((math.dist(colours[a], colours[b]), a, b) for a, b in itertools.combinations(range(1, 9), 2)))
        closest = ", ".join("%d-%d %.0f" % (a, b, dist) for dist, a, b in pairs[:3])
        lines.append("%-13s lightness %s; closest pairs (CIE76 dE): %s" % (
            kind, " ".join("%d:%.0f" % (v, colours[v][0]) for v in range(1, 9)), closest))
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "jewels-colour-blind.png")
    sheet.save(path)
    lines.append("shapes: 1 triangle, 2 square on its point, 3 pentagon, 4 hexagon, 5 tall octagon, 6 star, "
                 "7 cut diamond, 8 round orb")
    lines.append("picture: " + path)
    return "\n".join(lines)


def stone(value, scale):
    c = Canvas(jewels.JEWEL_SIZE, jewels.JEWEL_SIZE, scale)
    jewels.draw_gem(c, value, jewels.JEWEL_SIZE / 2, jewels.JEWEL_SIZE / 2, jewels.JEWEL_SIZE * 0.43)
    return c.image()
