"""Interface pieces: buttons (raised, lit from the upper left; pressed copies
are made by the game by scaling and tinting, disabled ones are drawn grey),
round menu buttons with their icons, dialog panels with their shadow, nine-
slice fields, ribbons, captions in every language, digit frames and coins."""
from . import icons, palette
from .canvas import Canvas, text_width

# The languages of the pictures that carry text, by the suffix of their frame
# names, with the fallback the game uses when one is missing.
LANGUAGES = ["En", "Zh_si", "Zh_tr", "Ru", "Vi", "Pt", "De"]


def pill(c, x0, y0, x1, y1, top, bottom, rim, radius=None, glow=None):
    radius = radius if radius is not None else (y1 - y0) / 2
    m = c.shape_mask("rounded", x0, y0, x1, y1, radius)
    if glow:
        c.glow(m, glow + (255,), 3, strength=1.1)
    c.shadow(m, blur=1.8)
    c.gradient_mask(m, top, bottom, angle=80)
    # The upper half catches more light.
    shine = c.shape_mask("rounded", x0 + 4, y0 + 3, x1 - 4, (y0 + y1) / 2, max(1, radius - 4))
    c.fill_mask(shine.point(lambda v: v * 60 // 255), palette.WHITE)
    c.rounded(x0, y0, x1, y1, radius, outline=rim + (255,), width=2)
    c.highlight(m, width=1.4, alpha=120)
    return m


BUTTON_COLOURS = {
    "green": (palette.mix(palette.GREEN, palette.WHITE, 0.25), palette.GREEN_DARK, palette.mix(palette.GREEN_DARK, palette.INK, 0.5)),
    "gold": (palette.GOLD_LIGHT, palette.GOLD_DARK, palette.mix(palette.GOLD_DARK, palette.INK, 0.5)),
    "blue": (palette.mix(palette.SKY, palette.WHITE, 0.25), palette.SKY_DARK, palette.mix(palette.SKY_DARK, palette.INK, 0.5)),
    "purple": (palette.PANEL_LIGHT, palette.PANEL_DARK, palette.INK),
    "red": (palette.mix(palette.RED, palette.WHITE, 0.2), palette.RED_DARK, palette.mix(palette.RED_DARK, palette.INK, 0.5)),
    "grey": (palette.GREY, palette.GREY_DARK, palette.mix(palette.GREY_DARK, palette.INK, 0.5)),
}


def button(scale, w, h, colour="green", label=None, label_size=None):
    c = Canvas(w, h, scale)
    top, bottom, rim = BUTTON_COLOURS[colour]
    pill(c, 3, 3, w - 4, h - 5, top, bottom, rim)
    if label:
        caption(c, w / 2, h / 2 - 1, label, label_size or h * 0.42, max_width=w - 24)
    return c.image()


def round_button(scale, size=84, colour="purple"):
    """The round base of a switch or menu button; its icon is a frame of its own."""
    c = Canvas(size, size, scale)
    top, bottom, rim = BUTTON_COLOURS[colour]
    r = size / 2 - 5
    m = c.shape_mask("ellipse", size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r)
    c.shadow(m, blur=1.8)
    c.gradient_mask(m, top, bottom, angle=70)
    inner = c.shape_mask("ellipse", size / 2 - r + 6, size / 2 - r + 6, size / 2 + r - 6, size / 2 + r - 6)
    c.gradient_mask(inner, palette.mix(bottom, palette.SHADE, 0.2), top, angle=70)
    c.circle(size / 2, size / 2, r, outline=(palette.GOLD if colour == "purple" else rim) + (255,), width=2.4)
    c.highlight(m, width=1.5, alpha=110)
    return c.image()


def icon(scale, size, draw, *args, **kw):
    c = Canvas(size, size, scale)
    draw(c, size / 2, size / 2, size * 0.4, *args, **kw)
    return c.image()


def close_button(scale, size=46):
    c = Canvas(size, size, scale)
    r = size / 2 - 4
    m = c.shape_mask("ellipse", size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r)
    c.shadow(m, blur=1.4)
    c.gradient_mask(m, palette.mix(palette.RED, palette.WHITE, 0.25), palette.RED_DARK, angle=60)
    c.circle(size / 2, size / 2, r, outline=palette.WHITE + (255,), width=2.2)
    c.highlight(m, width=1.2, alpha=120)
    icons.draw_cross(c, size / 2, size / 2, r * 0.42)
    return c.image()


def panel(scale, w, h, title_band=False, colour=palette.PANEL):
    """A dialog background: a raised panel with a gold rim, its drop shadow baked in
    (the picture is the panel plus a margin of shadow at the lower right)."""
    margin = 6
    c = Canvas(w, h, scale)
    x0, y0, x1, y1 = 3, 3, w - margin, h - margin
    m = c.shape_mask("rounded", x0, y0, x1, y1, 22)
    c.shadow(m, offset=(2.5, 4), blur=3, alpha=150)
    c.gradient_mask(m, palette.mix(colour, palette.WHITE, 0.12), palette.mix(colour, palette.SHADE, 0.35), angle=80)
    c.rounded(x0, y0, x1, y1, 22, outline=palette.GOLD_DARK + (255,), width=3)
    c.rounded(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 19, outline=palette.GOLD_LIGHT + (150,), width=1.2)
    c.highlight(m, width=2, alpha=90)
    inner = c.shape_mask("rounded", x0 + 14, y0 + (58 if title_band else 14), x1 - 14, y1 - 14, 14)
    c.fill_mask(inner.point(lambda v: v * 70 // 255), palette.PANEL_DARK)
    c.inner_shadow(inner, alpha=90)
    return c.image()


def field(scale, w=240, h=52):
    """The edit box's nine-slice picture: a light well with rounded corners."""
    c = Canvas(w, h, scale)
    m = c.shape_mask("rounded", 2, 2, w - 2, h - 2, 12)
    c.fill_mask(m, palette.CREAM + (255,))
    c.inner_shadow(m, alpha=110)
    c.rounded(2, 2, w - 2, h - 2, 12, outline=palette.GOLD_DARK + (255,), width=2)
    return c.image()


def ribbon(scale, w=300, h=58, colour=palette.RED):
    c = Canvas(w, h, scale)
    dark = palette.mix(colour, palette.SHADE, 0.45)
    for side in (-1, 1):
        x = 18 if side < 0 else w - 18
        tail = [(x - side * 16, 16), (x + side * 16, 16), (x + side * 8, h / 2 + 8), (x + side * 16, h - 6),
                (x - side * 16, h - 6)]
        icons.solid(c, tail, palette.mix(dark, palette.WHITE, 0.1), dark)
    icons.solid(c, [(30, 6), (w - 30, 6), (w - 30, h - 14), (30, h - 14)], palette.mix(colour, palette.WHITE, 0.2),
                palette.mix(colour, palette.SHADE, 0.2), width=1.6)
    return c.image()


def caption(c, cx, cy, text, size, fill=palette.CREAM, stroke=palette.INK, max_width=None):
    c.text(cx, cy, text, size, fill, stroke=stroke, stroke_width=max(1.0, size * 0.09), max_width=max_width)


def caption_image(scale, text, size, fill=palette.CREAM, stroke=palette.INK, pad=8, min_w=0, gradient=None):
    """A text picture as wide as it needs: praise words, titles, button captions."""
    w = max(min_w, text_width(text, size) + 2 * pad + size * 0.2)
    h = size * 1.45 + pad
    c = Canvas(w, h, scale)
    if gradient:
        m = c.text_mask(w / 2, h / 2, text, size, stroke_width=size * 0.12)
        c.shadow(m, blur=1.2)
        c.fill_mask(m, stroke + (255,))
        inner = c.text_mask(w / 2, h / 2, text, size)
        c.gradient_mask(inner, gradient[0], gradient[1], angle=90)
        c.highlight(inner, width=size * 0.03, alpha=120)
    else:
        caption(c, w / 2, h / 2, text, size, fill, stroke)
    return c.image()


# Digit frames for the labels that draw numbers from sprite frames: one frame
# per character, named prefix + character + ".png".
DIGIT_STYLES = {
    "gold": {"size": 22, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.mix(palette.GOLD_DARK, palette.INK, 0.6)},
    "score": {"size": 30, "top": palette.WHITE, "bottom": palette.CREAM, "stroke": palette.INK},
    "scoreSM": {"size": 52, "top": palette.GOLD_LIGHT, "bottom": (255, 170, 40), "stroke": palette.INK},
    "combo": {"size": 40, "top": (255, 236, 120), "bottom": (255, 100, 40), "stroke": palette.INK},
    "price": {"size": 18, "top": palette.WHITE, "bottom": palette.CREAM, "stroke": palette.INK},
    "menuScore": {"size": 28, "top": palette.WHITE, "bottom": palette.CREAM, "stroke": palette.INK},
    "menuGold": {"size": 24, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.mix(palette.GOLD_DARK, palette.INK, 0.6)},
    "level": {"size": 26, "top": palette.WHITE, "bottom": palette.GOLD_LIGHT, "stroke": palette.INK},
    # The dialogs' digit sets.
    "gameScore": {"size": 34, "top": palette.GOLD_LIGHT, "bottom": (255, 170, 40), "stroke": palette.INK},
    "giftGold": {"size": 18, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.INK},
    "giftGoldSm": {"size": 11.5, "top": palette.WHITE, "bottom": palette.GOLD_LIGHT, "stroke": palette.INK},
    "dayTitle": {"size": 30, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.INK},
    "dayCount": {"size": 17, "top": palette.WHITE, "bottom": palette.CREAM, "stroke": palette.INK},
    "countdown": {"size": 20, "top": palette.WHITE, "bottom": palette.mix(palette.SKY, palette.WHITE, 0.5), "stroke": palette.INK},
    "spinGold": {"size": 18, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.INK},
    "wheelPrize": {"size": 20, "top": palette.WHITE, "bottom": palette.CREAM, "stroke": palette.INK},
    "spinTime": {"size": 18, "top": palette.WHITE, "bottom": palette.CREAM, "stroke": palette.INK},
    "spinPrice": {"size": 20, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.INK},
    "gameBest": {"size": 20, "top": palette.WHITE, "bottom": palette.GOLD_LIGHT, "stroke": palette.INK},
    "gameReward": {"size": 20, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.INK},
    "guideLevel": {"size": 24, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.INK},
    "recordScore": {"size": 17, "top": palette.WHITE, "bottom": palette.GOLD_LIGHT, "stroke": palette.INK},
    "recordStat": {"size": 15, "top": palette.WHITE, "bottom": palette.CREAM, "stroke": palette.INK},
    "boxGold": {"size": 30, "top": palette.GOLD_LIGHT, "bottom": palette.GOLD, "stroke": palette.INK},
}

# How a character is shown: the plus of a score pop-up is written "A", the
# multiplier sign "X".
SHOWN = {"A": "+", "X": "\u00d7"}


def digit(scale, ch, style, shown=None):
    """One character of a digit set; `shown` draws another character under its name."""
    st = DIGIT_STYLES[style]
    size = st["size"]
    shown = shown or SHOWN.get(ch, ch)
    pad = size * 0.14
    h = size * 1.22
    w = text_width(shown, size) + 2 * pad
    if shown in (",", ".", ":"):
        w = size * 0.42
    c = Canvas(w, h, scale)
    m = c.text_mask(w / 2, h / 2 + (size * 0.22 if shown in (",", ".") else 0), shown, size, stroke_width=size * 0.11)
    c.shadow(m, blur=0.8, alpha=120)
    c.fill_mask(m, st["stroke"] + (255,))
    inner = c.text_mask(w / 2, h / 2 + (size * 0.22 if shown in (",", ".") else 0), shown, size)
    c.gradient_mask(inner, st["top"], st["bottom"], angle=90)
    return c.image()


def coin(scale, size):
    c = Canvas(size, size, scale)
    icons.draw_coin(c, size / 2, size / 2, size / 2 - 2)
    return c.image()


def spinner(scale, size=40):
    """The waiting mark the game spins while a video loads: a ring fading round."""
    c = Canvas(size, size, scale)
    for i in range(12):
        import math
        a = math.radians(i * 30 - 90)
        alpha = 60 + int(195 * i / 11)
        x, y = size / 2 + size * 0.34 * math.cos(a), size / 2 + size * 0.34 * math.sin(a)
        c.circle(x, y, size * 0.07 + size * 0.03 * i / 11, fill=palette.WHITE + (alpha,))
    return c.image()


def cursor(scale, w=3, h=30):
    c = Canvas(w, h, scale)
    c.rounded(0, 0, w, h, 1, fill=palette.INK + (255,))
    return c.image()
