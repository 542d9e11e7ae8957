"""Icons drawn into a canvas at a centre and a radius: props, coins, cups,
switches, arrows and the nine record-holder faces. All lit from the upper left."""
import math

from . import palette


def rotate(points, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def rect_pts(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def solid(c, points, top, bottom, outline=palette.INK, width=1.2, shadow=True):
    m = c.shape_mask("polygon", points)
    if shadow:
        c.shadow(m, blur=1.0, alpha=100)
    c.gradient_mask(m, top, bottom, angle=60)
    if outline:
        c.polygon(points, None, outline=outline + (230,), width=width)
    c.highlight(m, width=0.9, alpha=110)
    return m


def greyed(colour, grey):
    if not grey:
        return colour
    v = int(0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2])
    return (v, v, v)


def draw_hammer(c, cx, cy, r, tilt=-35, grey=False):
    handle = rotate(rect_pts(cx - r * 0.12, cy - r * 0.2, cx + r * 0.12, cy + r * 1.0), cx, cy, tilt)
    head = rotate(rect_pts(cx - r * 0.72, cy - r * 0.72, cx + r * 0.72, cy - r * 0.22), cx, cy, tilt)
    cap_l = rotate(rect_pts(cx - r * 0.86, cy - r * 0.8, cx - r * 0.62, cy - r * 0.14), cx, cy, tilt)
    cap_r = rotate(rect_pts(cx + r * 0.62, cy - r * 0.8, cx + r * 0.86, cy - r * 0.14), cx, cy, tilt)
    solid(c, handle, greyed((230, 160, 96), grey), greyed((140, 80, 36), grey))
    solid(c, head, greyed((210, 214, 232), grey), greyed((104, 108, 136), grey))
    solid(c, cap_l, greyed(palette.GOLD_LIGHT, grey), greyed(palette.GOLD_DARK, grey), shadow=False)
    solid(c, cap_r, greyed(palette.GOLD_LIGHT, grey), greyed(palette.GOLD_DARK, grey), shadow=False)


def draw_bin(c, cx, cy, r, grey=False, lid_angle=0.0):
    body = [(cx - r * 0.62, cy - r * 0.45), (cx + r * 0.62, cy - r * 0.45), (cx + r * 0.5, cy + r * 0.9),
            (cx - r * 0.5, cy + r * 0.9)]
    solid(c, body, greyed((120, 224, 160), grey), greyed((20, 120, 70), grey))
    for k in (-0.25, 0.0, 0.25):
        c.line([(cx + r * k, cy - r * 0.25), (cx + r * k * 0.85, cy + r * 0.72)],
               palette.with_alpha(greyed((10, 80, 40), grey), 200), r * 0.09)
    hinge = (cx + r * 0.7, cy - r * 0.52)
    # The lid swings up about its hinge at the right (positive turns are clockwise on screen).
    lid = rotate(rect_pts(cx - r * 0.75, cy - r * 0.68, cx + r * 0.75, cy - r * 0.48), hinge[0], hinge[1],
                 lid_angle)
    knob = rotate(rect_pts(cx - r * 0.2, cy - r * 0.84, cx + r * 0.2, cy - r * 0.66), hinge[0], hinge[1],
                  lid_angle)
    solid(c, knob, greyed((160, 240, 190), grey), greyed((30, 140, 80), grey), shadow=False)
    solid(c, lid, greyed((160, 240, 190), grey), greyed((30, 140, 80), grey))


def draw_undo(c, cx, cy, r, grey=False):
    colour = greyed(palette.SKY, grey)
    dark = greyed(palette.SKY_DARK, grey)
    pts = []
    for i in range(21):
        a = math.radians(200 - i * 230 / 20)
        pts.append((cx + r * 0.62 * math.cos(a), cy - r * 0.62 * math.sin(a) + r * 0.12))
    c.line(pts, palette.with_alpha(palette.INK, 220), r * 0.38)
    c.line(pts, colour + (255,), r * 0.24)
    # The head at the start, pointing back (to the left and down).
    x, y = pts[0]
    head = [(x - r * 0.38, y - r * 0.1), (x + r * 0.3, y - r * 0.28), (x + r * 0.08, y + r * 0.42)]
    solid(c, head, palette.mix(colour, palette.WHITE, 0.3), dark)


def draw_gift(c, cx, cy, r, box, ribbon, lid_lift=0.0, grey=False):
    box, ribbon = greyed(box, grey), greyed(ribbon, grey)
    body = rect_pts(cx - r * 0.8, cy - r * 0.25, cx + r * 0.8, cy + r * 0.85)
    lid = rect_pts(cx - r * 0.95, cy - r * 0.55 - lid_lift, cx + r * 0.95, cy - r * 0.22 - lid_lift)
    solid(c, body, palette.mix(box, palette.WHITE, 0.25), palette.mix(box, palette.SHADE, 0.4))
    solid(c, rect_pts(cx - r * 0.16, cy - r * 0.25, cx + r * 0.16, cy + r * 0.85), palette.mix(ribbon, palette.WHITE, 0.3),
          palette.mix(ribbon, palette.SHADE, 0.3), shadow=False)
    solid(c, lid, palette.mix(box, palette.WHITE, 0.35), palette.mix(box, palette.SHADE, 0.3))
    solid(c, rect_pts(cx - r * 0.16, cy - r * 0.55 - lid_lift, cx + r * 0.16, cy - r * 0.22 - lid_lift),
          palette.mix(ribbon, palette.WHITE, 0.3), palette.mix(ribbon, palette.SHADE, 0.3), shadow=False)
    for side in (-1, 1):
        loop = [(cx, cy - r * 0.55 - lid_lift), (cx + side * r * 0.55, cy - r * 1.0 - lid_lift),
                (cx + side * r * 0.6, cy - r * 0.62 - lid_lift)]
        solid(c, loop, palette.mix(ribbon, palette.WHITE, 0.3), palette.mix(ribbon, palette.SHADE, 0.3))


def draw_coin(c, cx, cy, r, grey=False):
    gold, dark, light = (greyed(palette.GOLD, grey), greyed(palette.GOLD_DARK, grey), greyed(palette.GOLD_LIGHT, grey))
    m = c.shape_mask("ellipse", cx - r, cy - r, cx + r, cy + r)
    c.shadow(m, blur=1.0, alpha=110)
    c.gradient_mask(m, light, dark, angle=60)
    c.circle(cx, cy, r * 0.74, outline=dark + (255,), width=max(0.8, r * 0.1))
    inner = c.shape_mask("ellipse", cx - r * 0.68, cy - r * 0.68, cx + r * 0.68, cy + r * 0.68)
    c.gradient_mask(inner, gold, palette.mix(gold, dark, 0.5), angle=240)
    # A small jewel stamped on the face: the game's own coin.
    d = [(cx, cy - r * 0.42), (cx + r * 0.34, cy), (cx, cy + r * 0.42), (cx - r * 0.34, cy)]
    c.polygon(d, light + (255,), outline=dark + (220,), width=max(0.6, r * 0.07))
    c.circle(cx, cy, r, outline=palette.with_alpha(palette.INK, 210), width=max(0.8, r * 0.08))
    c.highlight(m, width=max(0.8, r * 0.08), alpha=150)


def draw_cup(c, cx, cy, r, colours=(palette.GOLD_LIGHT, palette.GOLD_DARK)):
    light, dark = colours
    # The bowl: its rim across the top, a half circle under it.
    bowl = [(cx + r * 0.62 * math.cos(math.radians(t * 15)), cy - r * 0.2 + r * 0.6 * math.sin(math.radians(t * 15)))
            for t in range(0, 13)]
    bowl = [(cx + r * 0.7, cy - r * 0.7)] + bowl + [(cx - r * 0.7, cy - r * 0.7)]
    for side in (-1, 1):
        c.arc(cx + side * r * 0.68, cy - r * 0.35, r * 0.26, 90 if side > 0 else -90, 270 if side > 0 else 90,
              dark + (255,), max(1.0, r * 0.14))
    solid(c, rect_pts(cx - r * 0.12, cy + r * 0.35, cx + r * 0.12, cy + r * 0.68), light, dark, shadow=False)
    solid(c, rect_pts(cx - r * 0.45, cy + r * 0.66, cx + r * 0.45, cy + r * 0.88), light, dark)
    solid(c, bowl, light, dark)
    c.polygon([(cx, cy - r * 0.55), (cx + r * 0.1, cy - r * 0.34), (cx + r * 0.32, cy - r * 0.32),
               (cx + r * 0.15, cy - r * 0.18), (cx + r * 0.22, cy + r * 0.04), (cx, cy - r * 0.08),
               (cx - r * 0.22, cy + r * 0.04), (cx - r * 0.15, cy - r * 0.18), (cx - r * 0.32, cy - r * 0.32),
               (cx - r * 0.1, cy - r * 0.34)], palette.WHITE + (200,))


def draw_note(c, cx, cy, r, colour=palette.CREAM):
    c.ellipse(cx - r * 0.62, cy + r * 0.32, cx - r * 0.08, cy + r * 0.74, fill=colour + (255,),
              outline=palette.INK + (220,), width=1)
    c.ellipse(cx + r * 0.18, cy + r * 0.14, cx + r * 0.72, cy + r * 0.56, fill=colour + (255,),
              outline=palette.INK + (220,), width=1)
    c.line([(cx - r * 0.12, cy + r * 0.52), (cx - r * 0.12, cy - r * 0.62), (cx + r * 0.68, cy - r * 0.8),
            (cx + r * 0.68, cy + r * 0.34)], palette.INK + (220,), r * 0.24)
    c.line([(cx - r * 0.12, cy + r * 0.52), (cx - r * 0.12, cy - r * 0.62), (cx + r * 0.68, cy - r * 0.8),
            (cx + r * 0.68, cy + r * 0.34)], colour + (255,), r * 0.13)


def draw_speaker(c, cx, cy, r, colour=palette.CREAM, waves=True):
    body = [(cx - r * 0.75, cy - r * 0.28), (cx - r * 0.35, cy - r * 0.28), (cx + r * 0.1, cy - r * 0.7),
            (cx + r * 0.1, cy + r * 0.7), (cx - r * 0.35, cy + r * 0.28), (cx - r * 0.75, cy + r * 0.28)]
    solid(c, body, colour, palette.mix(colour, palette.GREY_DARK, 0.5))
    if waves:
        for k in (0.45, 0.78):
            c.arc(cx + r * 0.05, cy, r * k, -50, 50, palette.INK + (220,), r * 0.2)
            c.arc(cx + r * 0.05, cy, r * k, -50, 50, colour + (255,), r * 0.1)


def draw_slash(c, cx, cy, r):
    c.line([(cx - r * 0.8, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.8)], palette.INK + (230,), r * 0.34)
    c.line([(cx - r * 0.8, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.8)], palette.RED + (255,), r * 0.2)


def draw_house(c, cx, cy, r, colour=palette.CREAM):
    roof = [(cx, cy - r * 0.85), (cx + r * 0.9, cy - r * 0.05), (cx - r * 0.9, cy - r * 0.05)]
    body = rect_pts(cx - r * 0.62, cy - r * 0.2, cx + r * 0.62, cy + r * 0.75)
    solid(c, body, colour, palette.mix(colour, palette.GREY_DARK, 0.45))
    solid(c, roof, palette.mix(palette.RED, palette.WHITE, 0.2), palette.RED_DARK)
    solid(c, rect_pts(cx - r * 0.18, cy + r * 0.2, cx + r * 0.18, cy + r * 0.75), palette.GOLD, palette.GOLD_DARK,
          shadow=False)


def draw_cross(c, cx, cy, r, colour=palette.WHITE):
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        c.line([(cx + a[0] * r, cy + a[1] * r), (cx + b[0] * r, cy + b[1] * r)], palette.INK + (200,), r * 0.55)
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        c.line([(cx + a[0] * r, cy + a[1] * r), (cx + b[0] * r, cy + b[1] * r)], colour + (255,), r * 0.36)


def draw_chevron(c, cx, cy, r, direction="left", colour=palette.WHITE):
    pts = [(cx + r * 0.35, cy - r * 0.7), (cx - r * 0.35, cy), (cx + r * 0.35, cy + r * 0.7)]
    if direction == "right":
        pts = [(2 * cx - x, y) for x, y in pts]
    c.line(pts, palette.INK + (220,), r * 0.5)
    c.line(pts, colour + (255,), r * 0.32)


def draw_arrow_down(c, cx, cy, r, colour=palette.GOLD):
    pts = [(cx - r * 0.3, cy - r), (cx + r * 0.3, cy - r), (cx + r * 0.3, cy), (cx + r * 0.75, cy),
           (cx, cy + r), (cx - r * 0.75, cy), (cx - r * 0.3, cy)]
    solid(c, pts, palette.mix(colour, palette.WHITE, 0.4), palette.mix(colour, palette.SHADE, 0.35), width=1.6)


def draw_video(c, cx, cy, r, colour=palette.WHITE, back=palette.SKY):
    body = rect_pts(cx - r * 0.9, cy - r * 0.55, cx + r * 0.35, cy + r * 0.55)
    solid(c, body, palette.mix(back, palette.WHITE, 0.3), palette.mix(back, palette.SHADE, 0.35))
    lens = [(cx + r * 0.35, cy - r * 0.12), (cx + r * 0.92, cy - r * 0.5), (cx + r * 0.92, cy + r * 0.5),
            (cx + r * 0.35, cy + r * 0.12)]
    solid(c, lens, palette.mix(back, palette.WHITE, 0.3), palette.mix(back, palette.SHADE, 0.35), shadow=False)
    play = [(cx - r * 0.45, cy - r * 0.3), (cx + r * 0.05, cy), (cx - r * 0.45, cy + r * 0.3)]
    c.polygon(play, colour + (255,))


def draw_star(c, cx, cy, r, colour=palette.GOLD, inner=0.45):
    from .canvas import star
    pts = star(cx, cy, r, r * inner, 5)
    solid(c, pts, palette.mix(colour, palette.WHITE, 0.45), palette.mix(colour, palette.SHADE, 0.3))


# The nine record holders: a round face each, told apart by colour and by what
# they wear (so that the icon chooser reads without colour too).
HOLDERS = [
    ((255, 196, 150), palette.RED, "crown"),
    ((240, 180, 130), palette.SKY, "cap"),
    ((200, 140, 100), palette.GREEN, "bow"),
    ((255, 210, 170), (170, 64, 236), "glasses"),
    ((160, 110, 80), palette.GOLD, "band"),
    ((255, 220, 190), (255, 120, 170), "flower"),
    ((220, 160, 120), (40, 170, 170), "star"),
    ((130, 90, 70), (255, 140, 20), "hat"),
    ((250, 200, 160), (120, 120, 140), "beard"),
]


def draw_holder(c, cx, cy, r, index):
    skin, colour, mark = HOLDERS[(index - 1) % len(HOLDERS)]
    back = c.shape_mask("ellipse", cx - r, cy - r, cx + r, cy + r)
    c.shadow(back, blur=1.2)
    c.gradient_mask(back, palette.mix(colour, palette.WHITE, 0.35), palette.mix(colour, palette.SHADE, 0.35), 60)
    face = c.shape_mask("ellipse", cx - r * 0.56, cy - r * 0.5, cx + r * 0.56, cy + r * 0.62)
    c.gradient_mask(face, palette.mix(skin, palette.WHITE, 0.25), palette.mix(skin, palette.SHADE, 0.25), 60)
    for side in (-1, 1):
        c.circle(cx + side * r * 0.22, cy + r * 0.02, r * 0.08, fill=palette.INK + (255,))
    c.arc(cx, cy + r * 0.16, r * 0.24, 20, 160, palette.INK + (255,), max(1.0, r * 0.07))
    dark = palette.mix(colour, palette.SHADE, 0.4)
    light = palette.mix(colour, palette.WHITE, 0.2)
    if mark == "crown":
        pts = [(cx - r * 0.45, cy - r * 0.42), (cx - r * 0.5, cy - r * 0.82), (cx - r * 0.22, cy - r * 0.6),
               (cx, cy - r * 0.92), (cx + r * 0.22, cy - r * 0.6), (cx + r * 0.5, cy - r * 0.82), (cx + r * 0.45, cy - r * 0.42)]
        solid(c, pts, palette.GOLD_LIGHT, palette.GOLD_DARK, width=1)
    elif mark == "cap":
        solid(c, [(cx - r * 0.58, cy - r * 0.3), (cx - r * 0.45, cy - r * 0.72), (cx + r * 0.45, cy - r * 0.72),
                  (cx + r * 0.58, cy - r * 0.3)], light, dark, width=1)
        solid(c, rect_pts(cx + r * 0.2, cy - r * 0.38, cx + r * 0.95, cy - r * 0.28), light, dark, width=1)
    elif mark == "bow":
        for side in (-1, 1):
            solid(c, [(cx, cy - r * 0.6), (cx + side * r * 0.5, cy - r * 0.85), (cx + side * r * 0.5, cy - r * 0.35)],
                  light, dark, width=1)
    elif mark == "glasses":
        for side in (-1, 1):
            c.circle(cx + side * r * 0.24, cy + r * 0.02, r * 0.18, outline=palette.INK + (255,), width=max(1.0, r * 0.07))
        c.line([(cx - r * 0.06, cy), (cx + r * 0.06, cy)], palette.INK + (255,), max(1.0, r * 0.07))
    elif mark == "band":
        solid(c, rect_pts(cx - r * 0.58, cy - r * 0.42, cx + r * 0.58, cy - r * 0.26), light, dark, width=1)
    elif mark == "flower":
        for k in range(5):
            a = math.radians(k * 72 - 90)
            c.circle(cx + r * 0.42 + r * 0.16 * math.cos(a), cy - r * 0.5 + r * 0.16 * math.sin(a), r * 0.12,
                     fill=light + (255,), outline=dark + (255,), width=0.8)
        c.circle(cx + r * 0.42, cy - r * 0.5, r * 0.08, fill=palette.GOLD + (255,))
    elif mark == "star":
        draw_star(c, cx, cy - r * 0.62, r * 0.3, palette.GOLD)
    elif mark == "hat":
        solid(c, rect_pts(cx - r * 0.75, cy - r * 0.42, cx + r * 0.75, cy - r * 0.3), light, dark, width=1)
        solid(c, rect_pts(cx - r * 0.4, cy - r * 0.92, cx + r * 0.4, cy - r * 0.4), light, dark, width=1)
    elif mark == "beard":
        solid(c, [(cx - r * 0.5, cy + r * 0.2), (cx + r * 0.5, cy + r * 0.2), (cx + r * 0.3, cy + r * 0.72),
                  (cx, cy + r * 0.82), (cx - r * 0.3, cy + r * 0.72)], light, dark, width=1)
    c.circle(cx, cy, r, outline=palette.with_alpha(palette.INK, 230), width=max(1.0, r * 0.06))
    c.highlight(back, width=max(0.8, r * 0.05), alpha=120)
