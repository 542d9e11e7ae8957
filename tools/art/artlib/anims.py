"""Animated pieces: armature exports (and one skeleton) of short frame
sequences, one sequence per movement name the screens play, with the
lengths and looping the screens expect.

An armature export is written the way the engine's armature player reads it:
"armature_data" (name, content_size), "animation_data" (movements with "lp",
"dr" and "frames"), "frame_rate" and "config_file_path" naming the sheet of
the frames, which sits beside the export ("<export name>0.plist/png").
"""
import json
import math
import os
import random

from . import icons, jewels, palette
from .canvas import Canvas, regular_polygon
from .sheet import Sheet


def ease_out(t):
    return 1 - (1 - t) ** 3


def burst(c, cx, cy, t, colour, radius, rays=10, seed=1, sparks=14, ring=True):
    """A flash with a ring, rays and sparks flying out; t runs 0..1 and it fades to nothing."""
    rng = random.Random(seed)
    fade = max(0.0, 1 - t) ** 1.2
    if t < 0.35:
        k = t / 0.35
        m = c.shape_mask("ellipse", cx - radius * 0.35 * (0.4 + k), cy - radius * 0.35 * (0.4 + k),
                         cx + radius * 0.35 * (0.4 + k), cy + radius * 0.35 * (0.4 + k))
        c.glow(m, (255, 255, 255, int(255 * (1 - k))), radius * 0.12)
    if ring:
        rr = radius * (0.2 + 0.8 * ease_out(t))
        c.circle(cx, cy, rr, outline=colour + (int(230 * fade),), width=max(1.0, radius * 0.09 * fade))
    for i in range(rays):
        a = math.radians(i * 360 / rays + rng.uniform(-8, 8))
        r0 = radius * (0.15 + 0.5 * ease_out(t))
        r1 = r0 + radius * 0.35 * fade
        c.line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + r1 * math.cos(a), cy + r1 * math.sin(a))],
               palette.mix(colour, palette.WHITE, 0.5) + (int(220 * fade),), max(0.8, radius * 0.05 * fade))
    for i in range(sparks):
        a = rng.uniform(0, 2 * math.pi)
        d = radius * rng.uniform(0.3, 1.0) * ease_out(t)
        size = radius * rng.uniform(0.05, 0.1) * fade
        if size > 0.3:
            jewels.twinkle(c, cx + d * math.cos(a), cy + d * math.sin(a), size * 2, int(255 * fade))


class Movement:
    def __init__(self, name, seconds, loop, draw, frames=None, size=None):
        self.name = name
        self.seconds = seconds
        self.loop = loop
        self.draw = draw      # draw(canvas, t, index) with t in 0..1
        self.frames = frames  # frame names of another movement to reuse, else drawn
        self.size = size      # frame size when it differs from the armature's


class Armature:
    def __init__(self, name, path, content, frame_size, fps, movements):
        self.name = name
        self.path = path  # export file below the assets' resolution folder
        self.content = content
        self.frame_size = frame_size
        self.fps = fps
        self.movements = movements

    def write(self, out_dir, scale):
        base = os.path.splitext(self.path)[0]
        sheet = Sheet(base + "0", texture_suffix=".png")
        mov_data = []
        drawn = {}
        for m in self.movements:
            count = max(1, int(round(m.seconds * self.fps)))
            if m.frames:
                names = drawn[m.frames][:]
                names += [names[-1]] * max(0, count - len(names))
            else:
                names = []
                size = m.size or self.frame_size
                for i in range(count):
                    t = i / count if m.loop else (i / (count - 1) if count > 1 else 1.0)
                    c = Canvas(size[0], size[1], scale)
                    m.draw(c, t, i)
                    name = "%s/%s_%02d.png" % (self.name, m.name, i)
                    sheet.add(name, c.image())
                    names.append(name)
            drawn[m.name] = names
            mov_data.append({"name": m.name, "lp": m.loop, "dr": len(names), "frames": names})
        sheet.save(out_dir)
        export = {
            "armature_data": [{"name": self.name, "content_size": list(self.content)}],
            "animation_data": [{"name": self.name, "mov_data": mov_data}],
            "frame_rate": self.fps,
            "config_file_path": [os.path.basename(base) + "0.plist"],
            "config_png_path": [os.path.basename(base) + "0.png"],
        }
        with open(os.path.join(out_dir, self.path), "w", encoding="utf-8") as fh:
            json.dump(export, fh, indent=1, ensure_ascii=False)
            fh.write("\n")


# --- the movements --------------------------------------------------------

def merge_flash(c, t, i):
    w, h = c.width, c.height
    burst(c, w / 2, h / 2, t, palette.GOLD_LIGHT, w * 0.45, rays=8, seed=3, sparks=10)


def big_bang(c, t, i):
    w, h = c.width, c.height
    cx, cy = w / 2, h / 2
    fade = max(0.0, 1 - t)
    # The largest jewels go off: a white core, a blue-white shock ring, shards.
    if t < 0.5:
        k = t / 0.5
        m = c.shape_mask("ellipse", cx - w * 0.3 * k, cy - w * 0.3 * k, cx + w * 0.3 * k, cy + w * 0.3 * k)
        c.glow(m, (220, 240, 255, int(255 * (1 - k))), w * 0.06)
    burst(c, cx, cy, t, palette.JEWEL[7]["base"], w * 0.46, rays=16, seed=7, sparks=24)
    rng = random.Random(11)
    for k in range(9):
        a = rng.uniform(0, 2 * math.pi)
        d = w * 0.42 * ease_out(t) * rng.uniform(0.6, 1.0)
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        s = w * 0.035 * (0.4 + fade)
        c.polygon(regular_polygon(x, y, s, 3, rotation=rng.uniform(0, 360) + t * 400),
                  palette.JEWEL[7]["light"] + (int(255 * fade),))


def blank(c, t, i):
    pass


def diamond_wait(c, t, i):
    """The largest jewel at rest: its stone, a breathing glow and a turning sparkle."""
    w, h = c.width, c.height
    cx, cy = w / 2, h / 2
    pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t)
    m = c.shape_mask("ellipse", cx - w * 0.34, cy - w * 0.34, cx + w * 0.34, cy + w * 0.34)
    c.glow(m, (190, 235, 255, int(90 + 90 * pulse)), w * 0.06)
    jewels.draw_gem(c, 7, cx, cy, jewels.JEWEL_SIZE * 0.43, glow=False)
    a = 2 * math.pi * t
    jewels.twinkle(c, cx + w * 0.22 * math.cos(a), cy - w * 0.05 + w * 0.18 * math.sin(a), 5 + 3 * pulse, 240)


def magic_full(c, t, i):
    w, h = c.width, c.height
    cx, cy = w / 2, h / 2
    pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t)
    m = c.shape_mask("ellipse", cx - w * 0.34, cy - w * 0.34, cx + w * 0.34, cy + w * 0.34)
    c.glow(m, palette.JEWEL[8]["base"] + (int(80 + 100 * pulse),), w * 0.06)
    jewels.draw_orb(c, cx, cy, jewels.JEWEL_SIZE * 0.43, glow=False, phase=360 * t)


def magic_bomb(c, t, i):
    w, h = c.width, c.height
    for k, colour in enumerate([(255, 80, 80), (255, 210, 60), (70, 200, 255), (190, 90, 255)]):
        tt = max(0.0, min(1.0, t * 1.2 - k * 0.06))
        burst(c, w / 2, h / 2, tt, colour, w * (0.3 + 0.05 * k), rays=6, seed=20 + k, sparks=6, ring=True)


def magic_get(c, t, i):
    w, h = c.width, c.height
    cx, cy = w / 2, h / 2
    rng = random.Random(5)
    fade = 1 - t
    for k in range(12):
        a = rng.uniform(0, 2 * math.pi)
        d = w * 0.45 * (1 - ease_out(t)) + 4
        jewels.twinkle(c, cx + d * math.cos(a), cy + d * math.sin(a), 4 + 3 * fade, int(255 * min(1, fade * 2)))
    if t > 0.6:
        k = (t - 0.6) / 0.4
        m = c.shape_mask("ellipse", cx - 14 * k - 4, cy - 14 * k - 4, cx + 14 * k + 4, cy + 14 * k + 4)
        c.glow(m, palette.JEWEL[8]["light"] + (int(255 * (1 - k)),), 4)


def hammer_hit(value):
    col = palette.JEWEL[value]

    def draw(c, t, i):
        w, h = c.width, c.height
        cx, cy = w / 2, h / 2 + 8
        # The hammer swings down onto the stone (first third), then the stone flies apart.
        if t < 0.45:
            k = min(1.0, t / 0.3)
            icons.draw_hammer(c, cx + 16, cy - 30, 26, tilt=-70 + 70 * k)
        if t >= 0.3:
            k = (t - 0.3) / 0.7
            fade = max(0.0, 1 - k)
            rng = random.Random(value * 17)
            for s in range(10):
                a = rng.uniform(0, 2 * math.pi)
                d = w * 0.42 * ease_out(k) * rng.uniform(0.5, 1.0)
                x = cx + d * math.cos(a)
                y = cy + d * math.sin(a) + 30 * k * k
                size = rng.uniform(4, 8) * (0.5 + fade * 0.5)
                c.polygon(regular_polygon(x, y, size, 3, rotation=rng.uniform(0, 360) + 300 * k),
                          col["base"] + (int(255 * fade),), outline=col["dark"] + (int(200 * fade),), width=0.8)
            if k < 0.4:
                m = c.shape_mask("ellipse", cx - 22, cy - 22, cx + 22, cy + 22)
                c.glow(m, (255, 255, 255, int(255 * (1 - k / 0.4))), 6)
    return draw


def bonus_pop(c, t, i):
    w, h = c.width, c.height
    burst(c, w / 2, h / 2, t, palette.GOLD, w * 0.42, rays=12, seed=9, sparks=12)


def diamond_bonus(c, t, i):
    """The end-of-game bonus over the board: turning golden rays round a bright core."""
    w, h = c.width, c.height
    cx, cy = w / 2, h / 2
    appear = min(1.0, t / 0.15)
    fade = min(1.0, (1 - t) / 0.25)
    alpha = max(0.0, min(appear, fade))
    for k in range(12):
        a0 = math.radians(k * 30 + t * 90)
        pts = [(cx, cy), (cx + w * 0.48 * math.cos(a0 - 0.09), cy + w * 0.48 * math.sin(a0 - 0.09)),
               (cx + w * 0.48 * math.cos(a0 + 0.09), cy + w * 0.48 * math.sin(a0 + 0.09))]
        c.polygon(pts, palette.GOLD_LIGHT + (int(110 * alpha),))
    m = c.shape_mask("ellipse", cx - w * 0.16, cy - w * 0.16, cx + w * 0.16, cy + w * 0.16)
    c.glow(m, (255, 250, 220, int(255 * alpha)), w * 0.05)
    rng = random.Random(2)
    for k in range(16):
        a = rng.uniform(0, 2 * math.pi)
        d = w * rng.uniform(0.15, 0.45)
        tw = 0.5 + 0.5 * math.sin(2 * math.pi * (t * 3 + rng.random()))
        jewels.twinkle(c, cx + d * math.cos(a), cy + d * math.sin(a), 3 + 5 * tw, int(255 * alpha))


def recycle_bin(c, t, i):
    """Frames 0-9 open the lid; the rest close it again over a puff."""
    w, h = c.width, c.height
    if i <= 9:
        lid = 75 * ease_out(i / 9)
    else:
        lid = 75 * max(0.0, 1 - (i - 9) / 4)
    icons.draw_bin(c, w / 2, h / 2 + 8, w * 0.36, lid_angle=lid)
    if i >= 11:
        k = (i - 11) / 5
        for s in range(5):
            a = math.radians(-90 + (s - 2) * 28)
            d = 10 + 22 * k
            c.circle(w / 2 + d * math.cos(a), h / 2 - 10 + d * math.sin(a), 4 * (1 - k) + 1,
                     fill=(255, 255, 255, int(200 * (1 - k))))


def new_record(c, t, i):
    """Confetti and sparkles bursting down from the top of the screen."""
    w, h = c.width, c.height
    rng = random.Random(4)
    fade = min(1.0, (1 - t) / 0.3)
    colours = [palette.RED, palette.GOLD, palette.GREEN, palette.SKY, (190, 90, 255)]
    for k in range(60):
        x0 = rng.uniform(0.1, 0.9) * w
        vy = rng.uniform(0.4, 1.0)
        y = h * 0.05 + h * 0.95 * vy * ease_out(t) + 20 * math.sin(rng.uniform(0, 6) + t * 8)
        x = x0 + 18 * math.sin(rng.uniform(0, 6) + t * 5)
        col = colours[k % len(colours)]
        s = rng.uniform(3, 6)
        if k % 3 == 0:
            jewels.twinkle(c, x, y, s * 1.6, int(255 * fade))
        else:
            c.polygon([(x - s, y - s / 2), (x + s, y - s / 3), (x + s * 0.8, y + s / 2), (x - s * 0.9, y + s / 3)],
                      col + (int(255 * fade),))


def level_up(c, t, i):
    w, h = c.width, c.height
    burst(c, w / 2, h / 2, t, palette.GOLD, w * 0.45, rays=14, seed=13, sparks=16)
    if t < 0.6:
        icons.draw_star(c, w / 2, h / 2, w * 0.16 * (0.6 + 0.4 * math.sin(math.pi * t / 0.6)), palette.GOLD)


def gift_prepare(c, t, i):
    w, h = c.width, c.height
    tilt = 6 * math.sin(2 * math.pi * t * 2)
    c2 = Canvas(w, h, c.scale)
    icons.draw_gift(c2, w / 2, h / 2 + 10, w * 0.32, palette.RED, palette.GOLD)
    img = c2.img.rotate(tilt, resample=3, center=(c2.img.width / 2, c2.img.height * 0.8))
    c.over(img)


def gift_open(c, t, i):
    w, h = c.width, c.height
    lift = w * 0.5 * ease_out(min(1.0, t / 0.4))
    if t > 0.25:
        rays(c, w / 2, h / 2 - 6, (t - 0.25) / 0.75, w)
    icons.draw_gift(c, w / 2, h / 2 + 10, w * 0.32, palette.RED, palette.GOLD, lid_lift=lift)


def gift_always(c, t, i):
    w, h = c.width, c.height
    rays(c, w / 2, h / 2 - 6, 1.0, w, turn=t)
    icons.draw_gift(c, w / 2, h / 2 + 10, w * 0.32, palette.RED, palette.GOLD, lid_lift=w * 0.5)


def rays(c, cx, cy, k, w, turn=0.0):
    for r in range(10):
        a = math.radians(r * 36 + turn * 36)
        pts = [(cx, cy), (cx + w * 0.5 * math.cos(a - 0.12), cy + w * 0.5 * math.sin(a - 0.12)),
               (cx + w * 0.5 * math.cos(a + 0.12), cy + w * 0.5 * math.sin(a + 0.12))]
        c.polygon(pts, palette.GOLD_LIGHT + (int(120 * min(1.0, k)),))


ARMATURES = [
    Armature("Jewel maker", "GameLayer/JewelParticle/JewelMaker/Jewel maker.ExportJson", (150, 150), (150, 150), 20,
             [Movement("Jewel maker", 0.75, False, merge_flash)]),
    Armature("BigBang", "GameLayer/JewelParticle/BigBang.ExportJson", (240, 240), (240, 240), 20,
             [Movement("BigBang", 1.05, False, big_bang),
              Movement("BigBangGuide", 1.8, True, None, frames="BigBang")]),
    Armature("BigBang_Wait", "GameLayer/JewelParticle/BigBang_Wait.ExportJson", (70, 70), (92, 92), 20,
             [Movement("BigBang_Wait", 1.5, True, diamond_wait)]),
    # The magic jewel's blast and its "collected" sparkle are larger than the jewel itself.
    Armature("MagicJewel", "GameLayer/JewelParticle/MagicJewel/MagicJewel.ExportJson", (70, 70), (92, 92), 20,
             [Movement("MagicJewel_full", 1.2, True, magic_full),
              Movement("MagicJewel_Bomb", 1.0, False, magic_bomb, size=(220, 220)),
              Movement("MagicJewel_get", 0.8, False, magic_get, size=(120, 120))]),
    Armature("HammerEliminate", "GameLayer/JewelParticle/HammerEliminate/HammerEliminate.ExportJson", (120, 120),
             (120, 130), 16, [Movement("JewelEliminate%d" % v, 0.7, False, hammer_hit(v)) for v in range(1, 9)]),
    Armature("DiamondBonusPop", "GameLayer/JewelParticle/DiamondBonusPop/DiamondBonusPop.ExportJson", (120, 120),
             (120, 120), 20, [Movement("DiamondBonusPop", 0.95, False, bonus_pop)]),
    Armature("DiamondBonus", "GameLayer/DiamondBonus/DiamondBonus.ExportJson", (280, 280), (280, 280), 12,
             [Movement("DiamondBonus", 2.6, False, diamond_bonus)]),
    Armature("recycled", "GameLayer/JewelParticle/Recycled/recycled.ExportJson", (84, 84), (90, 100), 20,
             [Movement("recycled", 0.8, False, recycle_bin)]),
    Armature("jewelwork_eff01", "GameLayer/JewelParticle/jewelwork_eff/jewelwork_eff01.ExportJson", (360, 260),
             (360, 260), 12, [Movement("jewelwork_eff01", 1.6, False, new_record)]),
    Armature("LevelUp", "MainMenu/Particle/LevelUp/LevelUp.ExportJson", (160, 160), (160, 160), 20,
             [Movement("LevelUp", 0.95, False, level_up)]),
    Armature("OpenGiftBox", "GameLayer/JewelParticle/OpenGiftBox/OpenGiftBox.ExportJson", (140, 140), (150, 150), 16,
             [Movement("PrepareOpen", 1.0, True, gift_prepare), Movement("Open", 0.9, False, gift_open),
              Movement("AlwaysOpening", 1.0, True, gift_always)]),
]

def write_all(out_dir, scale):
    written = []
    for a in ARMATURES:
        a.write(out_dir, scale)
        written.append(a.path)
    return written


# --- the level-up treasure box: a skeleton with an atlas ------------------

def box_frame(c, state, t):
    w, h = c.width, c.height
    cx, cy = w / 2, h / 2 + 20
    wood, wood_dark = (196, 112, 50), (110, 54, 20)
    if state == "standing":
        bob = 3 * math.sin(2 * math.pi * t)
        lid = 0.0
    elif state == "opening":
        bob = 0.0
        lid = ease_out(t)
    else:
        bob = 0.0
        lid = 1.0
    if lid > 0.2:
        rays(c, cx, cy - 30, lid, w, turn=t if state == "opened" else 0.0)
    body = icons.rect_pts(cx - 60, cy - 20 + bob, cx + 60, cy + 50 + bob)
    icons.solid(c, body, palette.mix(wood, palette.WHITE, 0.2), wood_dark, width=1.6)
    for x in (-40, 40):
        icons.solid(c, icons.rect_pts(cx + x - 7, cy - 20 + bob, cx + x + 7, cy + 50 + bob), palette.GOLD_LIGHT,
                    palette.GOLD_DARK, shadow=False)
    lock = icons.rect_pts(cx - 10, cy - 12 + bob, cx + 10, cy + 10 + bob)
    icons.solid(c, lock, palette.GOLD_LIGHT, palette.GOLD_DARK, shadow=False)
    hinge_y = cy - 20 + bob
    lift = 70 * lid
    lid_pts = [(cx - 64, hinge_y - lift * 0.3), (cx + 64, hinge_y - lift * 0.3), (cx + 58, hinge_y - 34 - lift),
               (cx - 58, hinge_y - 34 - lift)]
    icons.solid(c, lid_pts, palette.mix(wood, palette.WHITE, 0.3), wood_dark, width=1.6)
    if state != "standing":
        jewels.twinkle(c, cx - 30, cy - 60 - 30 * lid, 6 + 4 * lid, int(255 * lid))
        jewels.twinkle(c, cx + 28, cy - 70 - 20 * lid, 5 + 4 * lid, int(255 * lid))


def write_skeleton(out_dir, scale):
    base = "MainMenu/Particle/MysteryBox/mysteryBox"
    fps = 15
    states = [("mysteryBox_Standing", "standing", 1.0, True), ("mysteryBox_Opening", "opening", 0.8, False),
              ("mysteryBox_Opened", "opened", 1.0, True)]
    size = (220, 220)
    from .sheet import pack, trim
    entries = []
    animations = {}
    for anim, state, seconds, loop in states:
        count = int(round(seconds * fps))
        regions = []
        for i in range(count):
            t = i / count if loop else i / (count - 1)
            c = Canvas(size[0], size[1], scale)
            box_frame(c, state, t)
            img = c.image()
            part, (x0, y0, x1, y1) = trim(img)
            name = "%s_%02d" % (state, i)
            entries.append({"name": name, "img": part, "box": (x0, y0, x1, y1), "full": img.size})
            regions.append(name)
        animations[anim] = {"frames": regions, "fps": fps, "loop": loop}
    # Regions are stored upright: no quarter turns in this atlas.
    sheet_size = pack(entries, allow_turns=False)
    from PIL import Image
    page = Image.new("RGBA", sheet_size, (0, 0, 0, 0))
    lines = ["", os.path.basename(base) + ".png", "size: %d,%d" % sheet_size, "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for e in entries:
        x, y = e["pos"]
        page.paste(e["img"], (x, y))
        w, h = e["img"].size
        x0, y0, x1, y1 = e["box"]
        fw, fh = e["full"]
        lines += [e["name"], "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (fw, fh), "  offset: %d, %d" % (x0, fh - y1), "  index: -1"]
    os.makedirs(os.path.join(out_dir, os.path.dirname(base)), exist_ok=True)
    page.save(os.path.join(out_dir, base + ".png"), optimize=True)
    with open(os.path.join(out_dir, base + ".atlas"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    data = {"skeleton": {"width": size[0] * 1.0, "height": size[1] * 1.0, "images": "./",
                         "setup_frame": entries[0]["name"]},
            "bones": [{"name": "root"}], "slots": [{"name": "box", "bone": "root", "attachment": entries[0]["name"]}],
            "animations": {k: {"frames": v["frames"], "fps": v["fps"]} for k, v in animations.items()}}
    with open(os.path.join(out_dir, base + ".json"), "w", encoding="utf-8") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")
    return [base + ".json", base + ".atlas"]
