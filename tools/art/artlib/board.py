"""The board's own pictures: the cell, the flash and light of a merge, the turn
ring of a two-jewel piece, the hand hint, the question mark, the hammer hint,
the props bar's buttons and the magic-jewel rings."""
import math

from . import palette
from .canvas import Canvas
from .icons import draw_hammer, draw_bin, draw_undo, draw_gift

TILE_SIZE = 76


def tile(scale):
    """A recessed socket: shade inside along the upper-left edge, a lit rim at the lower right."""
    s = TILE_SIZE
    c = Canvas(s, s, scale)
    m = c.shape_mask("rounded", 2.5, 2.5, s - 2.5, s - 2.5, 12)
    c.gradient_mask(m, palette.mix(palette.TILE, palette.SHADE, 0.25), palette.TILE, angle=60)
    c.inner_shadow(m, offset=(2.0, 2.6), blur=2.2, alpha=150)
    # The lower-right rim catches the light coming from the upper left.
    c.rounded(2.5, 2.5, s - 2.5, s - 2.5, 12, outline=palette.with_alpha(palette.TILE_RIM, 200), width=1.4)
    inner = c.shape_mask("rounded", 9, 9, s - 9, s - 9, 8)
    c.fill_mask(inner.point(lambda v: v * 26 // 255), palette.WHITE)
    return c.image()


def flash(scale, size=70):
    """The flash behind a merging jewel: a soft white glow of a stone's size."""
    c = Canvas(size, size, scale)
    m = c.shape_mask("ellipse", size * 0.18, size * 0.18, size * 0.82, size * 0.82)
    c.glow(m, (255, 255, 255, 255), size * 0.09, strength=1.0)
    c.glow(c.shape_mask("ellipse", size * 0.34, size * 0.34, size * 0.66, size * 0.66), (255, 250, 220, 255),
           size * 0.05)
    return c.image()


def direction_light(scale, size=40):
    """The light a merging jewel leaves toward where it flies: a soft streak."""
    c = Canvas(size, size, scale)
    m = c.shape_mask("ellipse", size * 0.32, size * 0.1, size * 0.68, size * 0.9)
    c.glow(m, (255, 255, 240, 235), size * 0.08)
    c.glow(c.shape_mask("ellipse", size * 0.44, size * 0.28, size * 0.56, size * 0.72), (255, 255, 255, 255),
           size * 0.03)
    return c.image()


def rotate_circle(scale, size=156):
    """The ring that turns around a two-jewel piece: it says "tap to turn"."""
    c = Canvas(size, size, scale)
    cx = cy = size / 2
    r = size / 2 - 8
    for start in (200, 20):
        c.arc(cx, cy, r, start, start + 130, palette.with_alpha(palette.SHADE, 90), 6)
        c.arc(cx, cy, r, start, start + 130, (255, 255, 255, 150), 3.4)
        # The head points along the turn: clockwise.
        a = math.radians(start + 130)
        hx, hy = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)  # clockwise tangent
        nx, ny = math.cos(a), math.sin(a)
        head = [(hx + tx * 9, hy + ty * 9), (hx + nx * 7 - tx * 2, hy + ny * 7 - ty * 2),
                (hx - nx * 7 - tx * 2, hy - ny * 7 - ty * 2)]
        c.polygon(head, (255, 255, 255, 170))
    return c.image()


def hand(scale):
    """A pointing hand, its fingertip at the upper left (the game anchors it there)."""
    w, h = 52, 62
    c = Canvas(w, h, scale)
    skin, skin_dark = (255, 222, 186), (214, 150, 112)
    palm = [(8, 26), (30, 24), (42, 30), (44, 46), (36, 58), (16, 58), (8, 44)]
    m = c.shape_mask("polygon", palm)
    fm = c.shape_mask("rounded", 7, 2, 17, 34, 5)
    from PIL import ImageChops
    both = ImageChops.lighter(m, fm)
    c.shadow(both, blur=1.6)
    c.gradient_mask(both, skin, skin_dark, angle=60)
    for x in (20, 28, 35):
        c.line([(x, 30), (x + 1, 40)], palette.with_alpha(skin_dark, 200), 1.1)
    c.rounded(14, 50, 40, 60, 3, fill=palette.SKY + (255,), outline=palette.INK + (200,), width=1)
    c.rounded(7, 2, 17, 34, 5, outline=palette.with_alpha(palette.INK, 200), width=1.2)
    c.polygon(palm, None, outline=palette.with_alpha(palette.INK, 200), width=1.2)
    c.highlight(both, width=1, alpha=120)
    return c.image()


def badge(scale, size, colour, dark, rim_width=1.6):
    """A small round badge with a white rim; the caller writes on it."""
    c = Canvas(size, size, scale)
    m = c.shape_mask("ellipse", 1.5, 1.5, size - 1.5, size - 1.5)
    c.shadow(m, blur=size / 26)
    c.gradient_mask(m, palette.mix(colour, palette.WHITE, 0.3), dark, angle=60)
    c.circle(size / 2, size / 2, size / 2 - 1.5, outline=palette.WHITE + (255,), width=rim_width)
    return c


def question_mark(scale, size=26):
    c = badge(scale, size, palette.SKY, palette.SKY_DARK)
    c.text(size / 2, size / 2 + 0.5, "?", size * 0.66, palette.WHITE, shadow=False)
    return c.image()


def hammer_tips(scale, size=50):
    """The hint on every jewel while the hammer is armed: a hammer over the stone."""
    c = Canvas(size, size, scale)
    draw_hammer(c, size / 2, size / 2, size * 0.42, tilt=-35)
    return c.image()


def prop_button(scale, kind, state="normal", size=84):
    """The props bar's round buttons: recycle, hammer and undo. Disabled: grey; selected: gold rim and glow."""
    c = Canvas(size, size, scale)
    cx = cy = size / 2
    r = size / 2 - 5
    m = c.shape_mask("ellipse", cx - r, cy - r, cx + r, cy + r)
    if state == "selected":
        c.glow(m, palette.GOLD + (255,), 3.5, strength=1.2)
    c.shadow(m, blur=1.8)
    top, bottom = palette.PANEL_LIGHT, palette.PANEL_DARK
    if state == "disabled":
        top, bottom = palette.GREY, palette.GREY_DARK
    c.gradient_mask(m, top, bottom, angle=60)
    inner = c.shape_mask("ellipse", cx - r + 5, cy - r + 5, cx + r - 5, cy + r - 5)
    c.inner_shadow(inner, alpha=90)
    rim = palette.GOLD if state == "selected" else (palette.GREY_DARK if state == "disabled" else palette.GOLD_DARK)
    c.circle(cx, cy, r, outline=rim + (255,), width=2.6)
    c.highlight(m, width=1.6, alpha=110)
    if kind == "hammer":
        draw_hammer(c, cx, cy, r * 0.62, tilt=-35, grey=state == "disabled")
    elif kind == "recycle":
        draw_bin(c, cx, cy + 2, r * 0.56, grey=state == "disabled")
    elif kind == "undo":
        draw_undo(c, cx, cy, r * 0.55, grey=state == "disabled")
    elif kind == "background":
        pass
    return c.image()


def gift_button(scale, size=66):
    c = Canvas(size, size, scale)
    draw_gift(c, size / 2, size / 2 + 2, size * 0.4, palette.RED, palette.GOLD)
    return c.image()


def badge_dot(scale, size=18):
    return badge(scale, size, palette.RED, palette.RED_DARK, rim_width=1.4).image()


def ring(scale, kind, size=72):
    """The magic-jewel progress rings: the groove, the filling (drawn whole: the game shows a part
    of it), the bright inner ring and the button face behind them."""
    c = Canvas(size, size, scale)
    cx = cy = size / 2
    r = size / 2 - 4
    if kind == "bg":
        m = c.shape_mask("ellipse", cx - r, cy - r, cx + r, cy + r)
        c.shadow(m, blur=1.6)
        c.gradient_mask(m, palette.PANEL, palette.PANEL_DARK, angle=60)
        c.circle(cx, cy, r - 4, outline=palette.with_alpha(palette.SHADE, 160), width=6)
        c.circle(cx, cy, r, outline=palette.GOLD_DARK + (255,), width=1.8)
    elif kind == "progress":
        c.circle(cx, cy, r - 4, outline=palette.JEWEL[8]["base"] + (255,), width=6)
        c.circle(cx, cy, r - 4, outline=(255, 255, 255, 90), width=2)
    elif kind == "up":
        c.circle(cx, cy, r - 12, outline=palette.GOLD_LIGHT + (230,), width=3.5)
    elif kind == "circle":
        c.circle(cx, cy, r - 4, outline=palette.mix(palette.JEWEL[8]["light"], palette.WHITE, 0.3) + (255,),
                 width=6)
    return c.image()
