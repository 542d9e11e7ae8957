"""The one palette and the one light of the whole game (see tools/art/README.md).

Every picture takes its colours from here, and every shaded surface is lit
from the upper left: highlights on the upper-left edges, shade and drop
shadows toward the lower right.
"""
import math

# Light: the direction the light travels, in picture coordinates (y down):
# it comes from the upper left and goes toward the lower right.
LIGHT = (1 / math.sqrt(2), 1 / math.sqrt(2))
# Drop shadows fall this far (in points) toward the lower right.
SHADOW_OFFSET = (1.5, 2.5)
SHADOW_ALPHA = 110

# Surfaces.
NIGHT = (24, 18, 58)          # screen backgrounds, deepest
INDIGO = (40, 30, 88)         # board plate, list backgrounds
PANEL = (62, 48, 128)         # dialog panels
PANEL_LIGHT = (112, 96, 200)  # panel rims, lit edges
PANEL_DARK = (30, 22, 72)     # panel inner shade, wells
TILE = (50, 40, 104)          # board cells
TILE_RIM = (90, 76, 170)
INK = (30, 14, 52)            # outlines, text strokes
CREAM = (255, 246, 226)       # light text
WHITE = (255, 255, 255)
SHADE = (10, 6, 24)           # shadow colour

# Accents.
GOLD = (255, 196, 54)
GOLD_DARK = (186, 118, 14)
GOLD_LIGHT = (255, 238, 160)
GREEN = (56, 200, 108)        # confirm buttons
GREEN_DARK = (22, 122, 60)
RED = (232, 70, 80)           # close, alerts, badges
RED_DARK = (148, 28, 44)
SKY = (84, 176, 255)          # video and info accents
SKY_DARK = (30, 92, 186)
GREY = (150, 146, 170)        # disabled faces
GREY_DARK = (88, 84, 104)

# The jewel values. Each value has its own shape (listed in jewels.py) and its
# own colour; the colours step in lightness as well as hue, so that they stay
# apart for players who cannot tell red from green (checked by cvd.py).
JEWEL = {
    1: {"name": "ruby", "base": (206, 24, 48), "light": (255, 120, 130), "dark": (96, 0, 20)},
    2: {"name": "amber", "base": (255, 140, 20), "light": (255, 214, 130), "dark": (150, 62, 0)},
    3: {"name": "citrine", "base": (255, 226, 48), "light": (255, 252, 190), "dark": (156, 120, 0)},
    4: {"name": "emerald", "base": (0, 186, 140), "light": (150, 255, 220), "dark": (0, 84, 70)},
    5: {"name": "sapphire", "base": (24, 78, 226), "light": (130, 170, 255), "dark": (6, 20, 110)},
    6: {"name": "amethyst", "base": (212, 136, 255), "light": (250, 224, 255), "dark": (120, 50, 180)},
    7: {"name": "diamond", "base": (200, 236, 255), "light": (255, 255, 255), "dark": (90, 130, 178)},
    8: {"name": "magic", "base": (236, 60, 190), "light": (255, 200, 240), "dark": (70, 0, 96)},
}


def mix(a, b, t):
    """Colour a toward b by t (0..1); alpha kept from a when present."""
    out = tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))
    return out + tuple(a[3:4])


def with_alpha(c, a):
    return (c[0], c[1], c[2], int(a))


def lit(normal):
    """How much a surface facing `normal` (picture coordinates) is lit: 0..1."""
    nx, ny = normal
    n = math.hypot(nx, ny) or 1.0
    # A face turned toward where the light comes from (against LIGHT) is lit.
    return max(0.0, -(nx * LIGHT[0] + ny * LIGHT[1]) / n)
