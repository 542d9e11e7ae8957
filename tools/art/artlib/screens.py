"""The dialogs' and screens' sheets and backgrounds: the continue alert, the
reward dialogs (daily bonus, lucky wheel and spin box, level-up box, gift
boxes, free prop), the record holder's dialogs, the rating dialog, the
settings and the privacy consent, the level badge, the home background.
Sizes are the ones the layouts were built on (assets/placeholder-sizes)."""
import math

from . import icons, palette, ui
from .canvas import Canvas, star, text_width
from .sheet import Sheet
from .words import LANGUAGE_MARKS, LANGUAGE_NAMES, WORDS

# Every suffix a language-fitted picture is looked up by, "Zh" being the
# fallback of the two Chinese languages.
SUFFIXES = ui.LANGUAGES + ["Zh"]


def words_of(key, lang):
    return WORDS[key]["Zh_si" if lang == "Zh" else lang]


# --- pictures of words ----------------------------------------------------

def words(scale, text, w, h, style="cream", align="center", size=None):
    """Text fitted into a w x h picture, one line per line break: cream with an
    ink stroke, or a gold gradient for titles, or sky blue for links."""
    lines = text.split("\n")
    c = Canvas(w, h, scale)
    line_h = h / len(lines)
    base = size or line_h * 0.66
    # One size for every line: the widest one sets it.
    fit = min(base * (w - 6) / max(1.0, text_width(line, base) + base * 0.24) for line in lines)
    fit = min(base, fit)
    for i, line in enumerate(lines):
        cy = line_h * (i + 0.5)
        tw = text_width(line, fit)
        cx = {"center": w / 2, "left": 3 + tw / 2 + fit * 0.1, "right": w - 3 - tw / 2 - fit * 0.1}[align]
        if style == "gold":
            m = c.text_mask(cx, cy, line, fit, stroke_width=fit * 0.14)
            c.shadow(m, blur=1.0)
            c.fill_mask(m, palette.INK + (255,))
            inner = c.text_mask(cx, cy, line, fit)
            c.gradient_mask(inner, palette.GOLD_LIGHT, palette.GOLD, angle=90)
        elif style == "link":
            c.text(cx, cy, line, fit, palette.mix(palette.SKY, palette.WHITE, 0.35) + (255,), stroke=palette.INK,
                   stroke_width=max(0.8, fit * 0.08))
            c.line([(cx - tw / 2, cy + fit * 0.58), (cx + tw / 2, cy + fit * 0.58)],
                   palette.mix(palette.SKY, palette.WHITE, 0.35) + (255,), max(0.8, fit * 0.07))
        else:
            colour = palette.GREY if style == "grey" else palette.CREAM
            c.text(cx, cy, line, fit, colour + (255,), stroke=palette.INK, stroke_width=max(0.8, fit * 0.09))
    return c.image()


def fitted(sheet, prefix, key, w, h, scale, style="cream", align="center", sizes=None):
    """A language-fitted picture: one frame per suffix ("PREFIX_En.png" ...)."""
    for lang in SUFFIXES:
        pw, ph = (sizes or {}).get(lang, (w, h))
        sheet.add("%s_%s.png" % (prefix, lang), words(scale, words_of(key, lang), pw, ph, style, align))


def caption_button(scale, w, h, key, lang, colour="green"):
    """A pill button with its caption (the rating dialog's, whose pictures carry their words)."""
    c = Canvas(w, h, scale)
    top, bottom, rim = ui.BUTTON_COLOURS[colour]
    ui.pill(c, 2, 2, w - 3, h - 4, top, bottom, rim)
    text = words_of(key, lang)
    size = min(h * 0.5, h * 0.5 * (w - 16) / max(1.0, text_width(text, h * 0.5)))
    c.text(w / 2, h / 2 - 1, text, size, (palette.GREY if colour == "grey" else palette.CREAM) + (255,),
           stroke=palette.INK, stroke_width=max(0.8, size * 0.09))
    return c.image()


# --- pieces -------------------------------------------------------------

def plate(scale, w, h, colour=palette.INDIGO, rim=palette.PANEL_LIGHT, radius=None, sunk=False, lit=False):
    """A flat plate or a sunk well with rounded corners."""
    c = Canvas(w, h, scale)
    r = radius if radius is not None else min(w, h) * 0.25
    m = c.shape_mask("rounded", 1.5, 1.5, w - 1.5, h - 1.5, r)
    if not sunk:
        c.shadow(m, blur=1.2, offset=(1, 1.6))
    c.gradient_mask(m, palette.mix(colour, palette.WHITE, 0.12), palette.mix(colour, palette.SHADE, 0.25), angle=80)
    if sunk:
        c.inner_shadow(m, alpha=130)
    else:
        c.highlight(m, width=1.2, alpha=90)
    if lit:
        c.glow(m, palette.GOLD + (150,), 1.5)
    c.rounded(1.5, 1.5, w - 1.5, h - 1.5, r, outline=rim + (255,), width=1.6)
    return c.image()


def round_icon_button(scale, size, face, draw, *args, **kw):
    c = Canvas(size, size, scale)
    top, bottom, rim = ui.BUTTON_COLOURS[face]
    r = size / 2 - 4
    m = c.shape_mask("ellipse", size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r)
    c.shadow(m, blur=1.6)
    c.gradient_mask(m, top, bottom, angle=70)
    c.circle(size / 2, size / 2, r, outline=palette.WHITE + (255,), width=2.2)
    c.highlight(m, width=1.4, alpha=120)
    draw(c, size / 2, size / 2, r * 0.6, *args, **kw)
    return c.image()


def draw_crown(c, cx, cy, r):
    pts = [(cx - r, cy + r * 0.6), (cx - r, cy - r * 0.5), (cx - r * 0.5, cy), (cx, cy - r * 0.8),
           (cx + r * 0.5, cy), (cx + r, cy - r * 0.5), (cx + r, cy + r * 0.6)]
    icons.solid(c, pts, palette.GOLD_LIGHT, palette.GOLD_DARK)
    for x in (-0.5, 0, 0.5):
        c.circle(cx + r * x, cy + r * 0.3, r * 0.12, fill=palette.RED + (255,))


def draw_coins(c, cx, cy, r, count=3, grey=False):
    """A little pile of coins, more of them for bigger prizes."""
    spots = [(0, 0.25), (-0.5, 0.4), (0.5, 0.4), (-0.25, -0.15), (0.25, -0.15), (0, -0.55), (-0.7, -0.05), (0.7, -0.05)]
    k = r * (0.62 if count > 3 else 0.72)
    for dx, dy in reversed(spots[:count]):
        icons.draw_coin(c, cx + dx * r, cy + dy * r, k * 0.62, grey=grey)


def tick_button(scale, w, h):
    """A save button: the green pill with a white tick (the button carries no words)."""
    c = Canvas(w, h, scale)
    top, bottom, rim = ui.BUTTON_COLOURS["green"]
    ui.pill(c, 3, 3, w - 4, h - 5, top, bottom, rim)
    draw_tick(c, w / 2, h / 2 - 1, h * 0.28, palette.WHITE)
    return c.image()


def draw_tick(c, cx, cy, r, colour=palette.GREEN):
    pts = [(cx - r * 0.8, cy), (cx - r * 0.2, cy + r * 0.6), (cx + r * 0.85, cy - r * 0.6)]
    c.line(pts, palette.INK + (230,), r * 0.5)
    c.line(pts, colour + (255,), r * 0.32)


def rays(scale, size, colour=palette.GOLD_LIGHT, count=12, alpha=150, core=True):
    """A soft burst of light behind a prize."""
    c = Canvas(size, size, scale)
    cx = cy = size / 2
    for i in range(count):
        a = math.radians(i * 360 / count)
        w = math.pi / count * 0.55
        pts = [(cx, cy), (cx + size * 0.5 * math.cos(a - w), cy + size * 0.5 * math.sin(a - w)),
               (cx + size * 0.5 * math.cos(a + w), cy + size * 0.5 * math.sin(a + w))]
        c.polygon(pts, colour + (alpha,))
    if core:
        m = c.shape_mask("ellipse", cx - size * 0.3, cy - size * 0.3, cx + size * 0.3, cy + size * 0.3)
        c.glow(m, colour + (200,), size * 0.08)
    return one_colour(c.image(), colour)


def one_colour(img, colour):
    """A picture of one colour: every pixel, the clear ones too, carries it, so that a scaled
    picture's edges blend toward the colour rather than toward black."""
    from PIL import Image
    out = Image.new("RGBA", img.size, colour + (255,))
    out.putalpha(img.getchannel("A"))
    return out


def glow_ring(scale, size, colour=palette.GOLD_LIGHT):
    c = Canvas(size, size, scale)
    m = c.shape_mask("ellipse", 8, 8, size - 8, size - 8)
    inner = c.shape_mask("ellipse", 14, 14, size - 14, size - 14)
    from PIL import ImageChops
    c.glow(ImageChops.subtract(m, inner), colour + (255,), 3, strength=1.4)
    c.circle(size / 2, size / 2, size / 2 - 11, outline=colour + (230,), width=3)
    return one_colour(c.image(), colour)


def gift_picture(scale, w, h, box=palette.RED, ribbon=palette.GOLD, grey=False, open_=False, coins=False):
    c = Canvas(w, h, scale)
    r = min(w, h) * 0.42
    if open_:
        # The lid floats above the open box, coins shining out of it.
        if coins and not grey:
            m = c.shape_mask("ellipse", w / 2 - r * 0.8, h / 2 - r * 0.7, w / 2 + r * 0.8, h / 2 + r * 0.3)
            c.glow(m, palette.GOLD_LIGHT + (200,), r * 0.2)
        icons.draw_gift(c, w / 2, h / 2 + r * 0.15, r * 0.9, box, ribbon, lid_lift=r * 0.45, grey=grey)
    else:
        icons.draw_gift(c, w / 2, h / 2 + r * 0.12, r * 0.95, box, ribbon, grey=grey)
    return c.image()


def badge_text(scale, w, h, text, colour=palette.RED):
    c = Canvas(w, h, scale)
    top = palette.mix(colour, palette.WHITE, 0.25)
    ui.pill(c, 1.5, 1.5, w - 2.5, h - 3, top, palette.mix(colour, palette.SHADE, 0.35), palette.WHITE)
    c.text(w / 2, h / 2 - 0.5, text, h * 0.52, palette.WHITE + (255,), stroke=palette.INK,
           stroke_width=max(0.8, h * 0.05), max_width=w - 8)
    return c.image()


def bar(scale, w, h, fill=None):
    """A progress groove, or the filling laid in it."""
    c = Canvas(w, h, scale)
    r = h / 2 - 1
    m = c.shape_mask("rounded", 1, 1, w - 1, h - 1, r)
    if fill is None:
        c.fill_mask(m, palette.PANEL_DARK + (255,))
        c.inner_shadow(m, alpha=150)
        c.rounded(1, 1, w - 1, h - 1, r, outline=palette.GOLD_DARK + (255,), width=1.4)
    else:
        c.gradient_mask(m, palette.mix(fill, palette.WHITE, 0.35), palette.mix(fill, palette.SHADE, 0.25), angle=90)
        shine = c.shape_mask("rounded", 3, 2, w - 3, h / 2, max(1, r - 2))
        c.fill_mask(shine.point(lambda v: v * 80 // 255), palette.WHITE)
    return c.image()


def line_picture(scale, w, h, colour=palette.GOLD):
    c = Canvas(w, h, scale)
    for i in range(12):
        t = i / 11
        a = int(255 * math.sin(math.pi * t))
        c.rounded(w * t * 0.92, 0, w * t * 0.92 + w * 0.08 + 1, h, h / 2, fill=colour + (a,))
    return c.image()


def digit_set(sheet, prefix, style, scale, chars="0123456789", shown=None):
    for ch in chars:
        sheet.add("%s%s.png" % (prefix, ch), ui.digit(scale, ch, style, shown=(shown or {}).get(ch)))


# --- sheets -------------------------------------------------------------

def alert_sheet(scale):
    s = Sheet("GameLayer/AlertLayer")
    fitted(s, "AlertLayer/continue", "continue", 260, 46, scale, "gold")
    # The captions sit on the lower part of their round buttons (right and bottom edges 6 in).
    fitted(s, "AlertLayer/freeVideo", "freeVideo", 62, 20, scale)
    fitted(s, "AlertLayer/vipFree", "vipFree", 62, 20, scale)
    s.add("AlertLayer/watchVideoButton.png", round_icon_button(scale, 72, "blue", icons.draw_video,
                                                               colour=palette.WHITE, back=palette.SKY_DARK))
    s.add("AlertLayer/vipButton.png", round_icon_button(scale, 72, "purple", draw_crown))
    s.add("AlertLayer/goldButton.png", round_icon_button(scale, 72, "gold", lambda c, x, y, r: draw_coins(c, x, y, r, 3)))
    return [s]


def gameover_sheet(scale):
    s = Sheet("GameLayer/GameoverLayer")
    digit_set(s, "GameoverLayer/number/S", "gameScore", scale, "0123456789,")
    digit_set(s, "GameoverLayer/number/B", "gameBest", scale, "0123456789,")
    digit_set(s, "GameoverLayer/reward", "gameReward", scale, "0123456789,")
    fitted(s, "GameoverLayer/cool", "cool", 120, 34, scale, "gold")
    fitted(s, "GameoverLayer/newRecord", "newRecord", 170, 34, scale, "gold")
    fitted(s, "GameoverLayer/best", "best", 50, 22, scale)
    fitted(s, "GameoverLayer/gm_reward", "gmReward", 64, 22, scale)
    fitted(s, "GameoverLayer/open", "open", 48, 20, scale)
    c = Canvas(28, 28, scale)
    icons.draw_cup(c, 14, 14, 12)
    s.add("GameoverLayer/bestIcon.png", c.image())
    s.add("GameoverLayer/splitLine.png", line_picture(scale, 260, 2, palette.PANEL_LIGHT))
    s.add("GameoverLayer/btnIcon.png", ui.round_button(scale, 72, "purple"))
    for name, size, draw in (("backHome", 34, icons.draw_house), ("gm_rate", 34, icons.draw_star),
                             ("gm_replay", 40, draw_replay)):
        c = Canvas(size, size, scale)
        draw(c, size / 2, size / 2, size * 0.42)
        s.add("GameoverLayer/%s.png" % name, c.image())
    s.add("GameoverLayer/doubleRewardBG.png", plate(scale, 200, 100, palette.PANEL_DARK, palette.GOLD, radius=18, sunk=True))
    c = Canvas(76, 40, scale)
    draw_coins(c, 24, 21, 15, 3)
    c.text(56, 20, "\u00d72", 18, palette.GOLD_LIGHT + (255,), stroke=palette.INK, stroke_width=2)
    s.add("GameoverLayer/doubleGold.png", c.image())
    c = Canvas(56, 56, scale)
    draw_wheel(c, 28, 28, 26)
    s.add("GameoverLayer/spinIcon.png", c.image())
    c = Canvas(14, 22, scale)
    icons.solid(c, [(7, 1.5), (12.5, 14), (7, 20.5), (1.5, 14)], palette.mix(palette.RED, palette.WHITE, 0.2),
                palette.RED_DARK, width=0.8, shadow=False)
    s.add("GameoverLayer/pointer.png", c.image())
    c = Canvas(30, 22, scale)
    icons.draw_video(c, 15, 11, 10, colour=palette.WHITE, back=palette.SKY_DARK)
    s.add("GameoverLayer/videoIcon.png", c.image())
    return [s]


def draw_replay(c, cx, cy, r):
    """A round arrow coming back on itself: play again."""
    pts = [(cx + r * 0.7 * math.cos(math.radians(a)), cy + r * 0.7 * math.sin(math.radians(a))) for a in range(-60, 241, 15)]
    c.line(pts, palette.INK + (230,), r * 0.42)
    c.line(pts, palette.CREAM + (255,), r * 0.26)
    x, y = pts[0]
    icons.solid(c, [(x - r * 0.45, y - r * 0.1), (x + r * 0.35, y - r * 0.35), (x + r * 0.15, y + r * 0.45)],
                palette.CREAM, palette.GREY, width=1, shadow=False)


def prop_video_sheet(scale):
    s = Sheet("GameLayer/PropVideoLayer")
    c = Canvas(100, 100, scale)
    m = c.shape_mask("ellipse", 6, 6, 94, 94)
    c.glow(m, palette.SKY + (160,), 3)
    c.gradient_mask(m, palette.PANEL_LIGHT, palette.PANEL_DARK, angle=60)
    c.circle(50, 50, 44, outline=palette.GOLD + (255,), width=2.6)
    icons.draw_bin(c, 50, 53, 28)
    s.add("PropVideoLayer/video_trash.png", c.image())
    fitted(s, "PropVideoLayer/video_GetFree", "getFree", 260, 60, scale)
    fitted(s, "PropVideoLayer/OK", "ok", 60, 30, scale)
    return [s]


def user_name_sheet(scale):
    s = Sheet("GameLayer/UserNameLayer")
    fitted(s, "UserNameLayer/newBest", "newBest", 200, 40, scale, "gold")
    fitted(s, "UserNameLayer/wonderful", "wonderful", 190, 25, scale)
    s.add("UserNameLayer/scoreBG.png", plate(scale, 190, 50, palette.PANEL_DARK, palette.GOLD_DARK, sunk=True))
    s.add("UserNameLayer/saveBG.png", tick_button(scale, 70, 45))
    return [s]


def video_gift_sheet(scale):
    s = Sheet("GameLayer/VideoGiftLayer")
    fitted(s, "VideoGiftLayer/pickGiftBox", "pickGiftBox", 250, 38, scale, "gold")
    fitted(s, "VideoGiftLayer/coinsGift", "coinsGift", 250, 36, scale, "gold")
    fitted(s, "VideoGiftLayer/getCoins", "getCoins", 200, 28, scale)
    fitted(s, "VideoGiftLayer/didGetCoins", "didGetCoins", 210, 28, scale)
    fitted(s, "VideoGiftLayer/moreBox", "moreBox", 220, 24, scale)
    fitted(s, "VideoGiftLayer/Congratulations", "congratulations", 230, 24, scale, "gold")
    fitted(s, "VideoGiftLayer/watch", "watch", 80, 24, scale)
    s.add("VideoGiftLayer/giftBox.png", gift_picture(scale, 88, 88))
    s.add("VideoGiftLayer/giftBoxSm.png", gift_picture(scale, 44, 40))
    s.add("VideoGiftLayer/giftBoxSmGray.png", gift_picture(scale, 44, 40, grey=True))
    s.add("VideoGiftLayer/giftMid.png", gift_picture(scale, 56, 52, box=(170, 64, 236)))
    s.add("VideoGiftLayer/giftMidGray.png", gift_picture(scale, 56, 52, box=(170, 64, 236), grey=True))
    s.add("VideoGiftLayer/line.png", line_picture(scale, 340, 4))
    s.add("VideoGiftLayer/progressBG.png", bar(scale, 330, 20))
    s.add("VideoGiftLayer/progress.png", bar(scale, 326, 16, palette.GOLD))
    s.add("VideoGiftLayer/lineLight.png", rays(scale, 90))
    s.add("VideoGiftLayer/lineLightSm.png", rays(scale, 70))
    s.add("VideoGiftLayer/goldBG.png", plate(scale, 60, 22, palette.PANEL_DARK, palette.GOLD_DARK, radius=10, sunk=True))
    s.add("VideoGiftLayer/videoBG.png", ui.button(scale, 200, 56, "blue"))
    c = Canvas(34, 24, scale)
    icons.draw_video(c, 17, 12, 11, colour=palette.WHITE, back=palette.SKY_DARK)
    s.add("VideoGiftLayer/videoIcon.png", c.image())
    digit_set(s, "VideoGiftLayer/number/", "giftGold", scale)
    digit_set(s, "VideoGiftLayer/number/sm", "giftGoldSm", scale)
    return [s]


DAY_CELL = {"collected": (palette.GREY, palette.GREY_DARK), "collecting": (palette.GOLD_LIGHT, palette.GOLD),
            "collectWait": (palette.PANEL_LIGHT, palette.PANEL)}


def day_cell(scale, w, h, state):
    c = Canvas(w, h, scale)
    rim, face = DAY_CELL[state]
    m = c.shape_mask("rounded", 3, 3, w - 4, h - 5, 12)
    if state == "collecting":
        c.glow(m, palette.GOLD + (220,), 3)
    c.shadow(m, blur=1.4)
    c.gradient_mask(m, palette.mix(face, palette.WHITE, 0.15), palette.mix(face, palette.SHADE, 0.45), angle=80)
    band = c.shape_mask("rounded", 6, 6, w - 7, 26, 8)
    c.fill_mask(band.point(lambda v: v * 110 // 255), palette.SHADE)
    c.rounded(3, 3, w - 4, h - 5, 12, outline=rim + (255,), width=2.4)
    c.highlight(m, width=1.3, alpha=100)
    return c.image()


def daily_bonus_sheet(scale):
    s = Sheet("MainMenu/DailyBonusLayer")
    for state in DAY_CELL:
        s.add("DailyBonusLayer/%s.png" % state, day_cell(scale, 88, 105, state))
    s.add("DailyBonusLayer/collecting7.png", day_cell(scale, 188, 105, "collecting"))
    s.add("DailyBonusLayer/collectWait7.png", day_cell(scale, 188, 105, "collectWait"))
    c = Canvas(10, 18, scale)
    icons.solid(c, [(1.5, 1.5), (9, 9), (1.5, 16.5)], palette.GOLD_LIGHT, palette.GOLD_DARK, width=0.8, shadow=False)
    s.add("DailyBonusLayer/directionArrow.png", c.image())
    fitted(s, "DailyBonusLayer/dayText", "dayText", 38, 16, scale, sizes={"Zh": (50, 20), "Zh_si": (50, 20),
                                                                           "Zh_tr": (50, 20)})
    for name, grey in (("giftCoins", False), ("giftCoinsGray", True)):
        c = Canvas(56, 44, scale)
        draw_coins(c, 28, 24, 18, 5, grey=grey)
        s.add("DailyBonusLayer/%s.png" % name, c.image())
    for n, box, w, h in ((3, palette.SKY, 62, 56), (6, (170, 64, 236), 62, 56), (7, palette.RED, 80, 62)):
        s.add("DailyBonusLayer/giftBox%d.png" % n, gift_picture(scale, w, h, box=box))
        s.add("DailyBonusLayer/giftBox%d_Open.png" % n, gift_picture(scale, w, h, box=box, open_=True, coins=True))
    s.add("DailyBonusLayer/giftBox3_OpenGray.png", gift_picture(scale, 62, 56, box=palette.SKY, open_=True, grey=True))
    c = Canvas(32, 25, scale)
    draw_tick(c, 16, 13, 12)
    s.add("DailyBonusLayer/rightIcon.png", c.image())
    s.add("DailyBonusLayer/light.png", rays(scale, 80))
    s.add("DailyBonusLayer/rewardsRedBg.png", plate(scale, 68, 20, palette.RED_DARK, palette.RED, radius=9))
    s.add("DailyBonusLayer/rewardsBlueBg.png", plate(scale, 68, 20, palette.SKY_DARK, palette.SKY, radius=9))
    s.add("DailyBonusLayer/giftIcon.png", gift_picture(scale, 50, 44))
    # In English and Russian the day's number stands inside the title, about 62 points in:
    # the words before and after it leave it room. In the other languages it follows the title.
    for lang in SUFFIXES:
        w, h = (150, 38) if lang == "Zh" else (188, 38)
        split = {"En": ("Day", "Bonus", 50, 76), "Ru": ("День", "бонус", 54, 80)}.get(lang)
        if split:
            before, after, end, start = split
            text = Canvas(w, h, scale).image()
            text.paste(words(scale, before, end, h, "gold", size=22), (0, 0))
            text.paste(words(scale, after, w - start, h, "gold", size=22), (round(start * scale), 0))
        else:
            text = words(scale, words_of("dailyTitle", lang), w, h, "gold")
        s.add("DailyBonusLayer/title_%s.png" % lang, text)
    fitted(s, "DailyBonusLayer/everyDay", "everyDay", 262, 21, scale, sizes={"Zh": (200, 21)})
    s.add("DailyBonusLayer/collectButton.png", ui.button(scale, 250, 69, "green"))
    s.add("DailyBonusLayer/collectedButton.png", ui.button(scale, 250, 69, "grey"))
    fitted(s, "DailyBonusLayer/claim", "claim", 94, 31, scale, sizes={"Zh": (80, 31)})
    c = Canvas(94, 31, scale)
    # The retry mark: a round arrow beside its cloud is the bottom slot's "try again".
    for k, col in ((0.34, palette.INK + (230,)), (0.2, palette.CREAM + (255,))):
        c.arc(47, 15.5, 10, 40, 330, col, 31 * k * 0.5)
    icons.solid(c, [(53, 4), (62, 10), (52, 14)], palette.CREAM, palette.GREY, width=0.8, shadow=False)
    s.add("DailyBonusLayer/retryIcon.png", c.image())
    c = Canvas(50, 50, scale)
    draw_coins(c, 25, 26, 18, 3)
    s.add("DailyBonusLayer/collectIcon.png", c.image())
    c = Canvas(56, 31, scale)
    cloud = c.shape_mask("ellipse", 6, 12, 26, 29)
    for box in ((16, 3, 40, 27), (30, 10, 52, 29), (12, 18, 46, 29)):
        m = c.shape_mask("ellipse", *box)
        from PIL import ImageChops
        cloud = ImageChops.lighter(cloud, m)
    c.shadow(cloud, blur=1.0)
    c.gradient_mask(cloud, palette.WHITE, palette.GREY, angle=80)
    c.highlight(cloud, width=0.8, alpha=120)
    s.add("DailyBonusLayer/cloud.png", c.image())
    s.add("DailyBonusLayer/doubleBadge.png", badge_text(scale, 38, 25, "\u00d72"))
    c = Canvas(225, 225, scale)
    c.img.alpha_composite(rays(scale * 4, 225, alpha=110).resize(c.img.size))
    draw_coins(c, 112, 130, 70, 8)
    s.add("DailyBonusLayer/doubleRewards.png", c.image())
    s.add("DailyBonusLayer/doubleLight.png", rays(scale, 188, count=16))
    fitted(s, "DailyBonusLayer/doubleText", "doubleText", 188, 38, scale, "gold", sizes={"Zh": (150, 38)})
    digit_set(s, "DailyBonusLayer/number/TNum", "dayTitle", scale)
    digit_set(s, "DailyBonusLayer/number/day", "dayCount", scale, "0123456789X")
    digit_set(s, "DailyBonusLayer/number/time", "countdown", scale, "0123456789.", shown={".": ":"})
    return [s]


def gdpr_sheet(scale):
    s = Sheet("MainMenu/GDPRLayer")
    s.add("GDPRLayer/acceptBtn.png", ui.button(scale, 200, 56, "green"))
    fitted(s, "GDPRLayer/note", "note", 300, 40, scale, "gold")
    fitted(s, "GDPRLayer/toContinue", "toContinue", 320, 70, scale)
    fitted(s, "GDPRLayer/termsServices", "terms", 180, 22, scale, "link")
    fitted(s, "GDPRLayer/privacy", "privacy", 140, 22, scale, "link")
    fitted(s, "GDPRLayer/accept", "accept", 90, 26, scale)
    return [s]


def rating_sheets(scale):
    """One sheet per language, the same frame names in each (the plain one is English)."""
    out = []
    for lang, name in [("En", "MainMenu/GoogleRateLayer")] + [(l, "MainMenu/GoogleRateLayer_" + l)
                                                             for l in ui.LANGUAGES if l != "En"]:
        s = Sheet(name)
        w = lambda key, pw, ph, style="cream": words(scale, words_of(key, lang), pw, ph, style, align="left")
        s.add("GoogleRateLayer/content_click_1.png", w("rateLine1", 320, 30, "gold"))
        s.add("GoogleRateLayer/content_click_2.png", w("rateLine2", 320, 60))
        s.add("GoogleRateLayer/content_click_3.png", w("rateLine3", 320, 30))
        for i in range(1, 6):
            s.add("GoogleRateLayer/title_%d.png" % i, words(scale, words_of("title%d" % i, lang), 250, 40, "gold"))
        s.add("GoogleRateLayer/content_google_1.png", w("google1", 330, 40, "gold"))
        s.add("GoogleRateLayer/content_google_2.png", w("google2", 330, 60))
        c = Canvas(250, 40, scale)
        for i in range(5):
            icons.draw_star(c, 45 + 40 * i, 20, 15)
        s.add("GoogleRateLayer/content_google_3.png", c.image())
        s.add("GoogleRateLayer/title_feed.png", w("titleFeed", 250, 36, "gold"))
        for i in range(1, 7):
            s.add("GoogleRateLayer/feeditem_%d.png" % i, w("feed%d" % i, 260, 28))
        s.add("GoogleRateLayer/feedback.png", words(scale, words_of("feedback", lang), 300, 120, "gold"))
        s.add("GoogleRateLayer/button_close.png", caption_button(scale, 60, 30, "later", lang, "purple"))
        s.add("GoogleRateLayer/button_cancle.png", caption_button(scale, 60, 30, "noThanks", lang, "purple"))
        s.add("GoogleRateLayer/button_rate.png", caption_button(scale, 80, 30, "rate", lang))
        s.add("GoogleRateLayer/button_rate_disable.png", caption_button(scale, 80, 30, "rate", lang, "grey"))
        s.add("GoogleRateLayer/button_rategoogle.png", caption_button(scale, 200, 36, "rateStore", lang))
        s.add("GoogleRateLayer/button_submit.png", caption_button(scale, 80, 30, "submit", lang))
        s.add("GoogleRateLayer/button_done.png", caption_button(scale, 60, 30, "done", lang))
        out.append(s)
    return out


def rate_us_sheet(scale):
    s = Sheet("MainMenu/RateUsLayer")
    for name, colour in (("star_none", palette.GREY), ("star_red", palette.GOLD)):
        c = Canvas(50, 50, scale)
        icons.draw_star(c, 25, 26, 22, colour, inner=0.5)
        s.add("RateUsLayer/%s.png" % name, c.image())
    c = Canvas(40, 40, scale)
    icons.draw_arrow_down(c, 20, 20, 16)
    s.add("RateUsLayer/arrow.png", c.image().rotate(-35, resample=3))
    for name, ticked in (("nochoose_icon", False), ("choose_icon", True)):
        c = Canvas(36, 36, scale)
        m = c.shape_mask("rounded", 3, 3, 32, 32, 6)
        c.fill_mask(m, palette.CREAM + (255,))
        c.inner_shadow(m, alpha=110)
        c.rounded(3, 3, 32, 32, 6, outline=palette.GOLD_DARK + (255,), width=2)
        if ticked:
            draw_tick(c, 18, 17, 12)
        s.add("RateUsLayer/%s.png" % name, c.image())
    return [s]


def draw_wheel(c, cx, cy, r, grey=False):
    sectors = [palette.RED, palette.GOLD, palette.SKY, palette.GREEN, (170, 64, 236), palette.GOLD,
               (255, 120, 40), (40, 170, 170)]
    rim = c.shape_mask("ellipse", cx - r, cy - r, cx + r, cy + r)
    c.shadow(rim, blur=2.5)
    c.gradient_mask(rim, icons.greyed(palette.GOLD_LIGHT, grey), icons.greyed(palette.GOLD_DARK, grey), angle=60)
    ri = r * 0.88
    for i, colour in enumerate(sectors):
        # Sector i runs from 45 i to 45 (i + 1) degrees clockwise from twelve o'clock.
        a0, a1 = math.radians(i * 45 - 90), math.radians((i + 1) * 45 - 90)
        pts = [(cx, cy)] + [(cx + ri * math.cos(a0 + (a1 - a0) * k / 12), cy + ri * math.sin(a0 + (a1 - a0) * k / 12))
                            for k in range(13)]
        base = icons.greyed(colour, grey)
        m = c.shape_mask("polygon", pts)
        c.radial_mask(m, cx, cy, ri, palette.mix(base, palette.WHITE, 0.35), palette.mix(base, palette.SHADE, 0.2))
    for i in range(8):
        a = math.radians(i * 45 - 90)
        c.line([(cx, cy), (cx + ri * math.cos(a), cy + ri * math.sin(a))], icons.greyed(palette.GOLD_LIGHT, grey) + (255,),
               r * 0.02)
    c.circle(cx, cy, ri, outline=palette.INK + (200,), width=r * 0.02)
    for i in range(16):
        a = math.radians(i * 22.5 - 90)
        lit = (i % 2 == 0) and not grey
        c.circle(cx + r * 0.94 * math.cos(a), cy + r * 0.94 * math.sin(a), r * 0.035,
                 fill=(palette.WHITE if lit else icons.greyed(palette.GOLD_DARK, grey)) + (255,))
    c.circle(cx, cy, r, outline=palette.INK + (230,), width=r * 0.02)
    c.highlight(rim, width=r * 0.02, alpha=120)


def lucky_spin_sheet(scale):
    s = Sheet("MainMenu/LuckySpinLayer")
    fitted(s, "LuckySpinLayer/luckyGifts", "luckyGifts", 200, 40, scale, "gold")
    fitted(s, "LuckySpinLayer/luckySpin", "luckySpin", 150, 31, scale, "gold", sizes={"Zh": (120, 31)})
    fitted(s, "LuckySpinLayer/spin", "spin", 70, 30, scale, sizes={"Zh": (60, 29)})
    fitted(s, "LuckySpinLayer/spinAgain", "spinAgain", 120, 30, scale)
    fitted(s, "LuckySpinLayer/ok", "ok", 50, 30, scale)
    fitted(s, "LuckySpinLayer/claim", "claim", 81, 29, scale, sizes={"Zh": (60, 29)})
    s.add("LuckySpinLayer/normalBG.png", plate(scale, 90, 90, palette.PANEL, palette.PANEL_LIGHT, radius=14))
    s.add("LuckySpinLayer/selectedBG.png", plate(scale, 96, 96, palette.mix(palette.GOLD, palette.PANEL, 0.5),
                                                 palette.GOLD_LIGHT, radius=15, lit=True))
    for i in range(1, 9):
        c = Canvas(50, 40, scale)
        draw_coins(c, 25, 22, 14, min(8, i))
        s.add("LuckySpinLayer/bonusItem%d.png" % i, c.image())
        c = Canvas(100, 100, scale)
        c.img.alpha_composite(rays(scale * 4, 100, alpha=90, core=False).resize(c.img.size))
        draw_coins(c, 50, 54, 34, min(8, i + 1))
        s.add("LuckySpinLayer/bigItem%d.png" % i, c.image())
    c = Canvas(44, 69, scale)
    # The pointer's hub sits at 36 % of its height from the bottom; its tip points up.
    hub = 69 * 0.64
    icons.solid(c, [(22, 2), (36, hub), (8, hub)], palette.mix(palette.RED, palette.WHITE, 0.2), palette.RED_DARK,
                width=1.4)
    m = c.shape_mask("ellipse", 22 - 17, hub - 17, 22 + 17, hub + 17)
    c.shadow(m, blur=1.4)
    c.gradient_mask(m, palette.GOLD_LIGHT, palette.GOLD_DARK, angle=60)
    c.circle(22, hub, 17, outline=palette.INK + (230,), width=1.4)
    c.circle(22, hub, 8, fill=palette.RED + (255,), outline=palette.WHITE + (255,), width=1.6)
    c.highlight(m, width=1.2, alpha=120)
    s.add("LuckySpinLayer/spinPointer.png", c.image())
    s.add("LuckySpinLayer/circleLight.png", glow_ring(scale, 90))
    digit_set(s, "LuckySpinLayer/gold/", "spinGold", scale)
    digit_set(s, "LuckySpinLayer/bounsNum/", "wheelPrize", scale)
    digit_set(s, "LuckySpinLayer/time/", "spinTime", scale, "0123456789X", shown={"X": ":"})
    digit_set(s, "LuckySpinLayer/goldSpin/", "spinPrice", scale)
    return [s]


def mystery_box_sheet(scale):
    s = Sheet("MainMenu/MysteryBoxLayer")
    s.add("MysteryBoxLayer/yellowLightBig.png", rays(scale, 120, count=16))
    s.add("MysteryBoxLayer/yellowLight.png", rays(scale, 120, count=10, alpha=110))
    s.add("MysteryBoxLayer/claimBG.png", ui.button(scale, 206, 69, "green"))
    fitted(s, "MysteryBoxLayer/open", "open", 90, 34, scale)
    fitted(s, "MysteryBoxLayer/claim", "claim", 96, 34, scale)
    fitted(s, "MysteryBoxLayer/claimX2", "claimX2", 110, 34, scale)
    s.add("MysteryBoxLayer/productBG.png", plate(scale, 160, 200, palette.PANEL, palette.GOLD, radius=18, lit=True))
    c = Canvas(160, 200, scale)
    c.img.alpha_composite(plate(scale * 4, 160, 200, palette.PANEL_DARK, palette.GOLD_DARK, radius=18).resize(c.img.size))
    for i in range(5):
        for j in range(6):
            icons.draw_star(c, 28 + 26 * i, 30 + 28 * j, 6, palette.mix(palette.PANEL_LIGHT, palette.GOLD, 0.3))
    c.text(80, 100, "?", 70, palette.GOLD_LIGHT + (255,), stroke=palette.INK, stroke_width=5)
    s.add("MysteryBoxLayer/productBack.png", c.image())
    c = Canvas(60, 60, scale)
    draw_coins(c, 30, 32, 22, 5)
    s.add("MysteryBoxLayer/gold.png", c.image())
    digit_set(s, "MysteryBoxLayer/Number/", "boxGold", scale)
    return [s]


def flag_badge(scale, lang, size=40):
    """The language chooser's round badge for a language: its mark on a coloured disc."""
    colours = {"En": palette.SKY_DARK, "Zh_si": palette.RED, "Zh_tr": palette.RED_DARK, "Zh": palette.RED,
               "Ru": (60, 80, 200), "Vi": (200, 40, 40), "Pt": palette.GREEN_DARK, "De": palette.GOLD_DARK}
    c = Canvas(size, size, scale)
    r = size / 2 - 2
    m = c.shape_mask("ellipse", 2, 2, size - 2, size - 2)
    c.shadow(m, blur=1.0)
    col = colours[lang]
    c.gradient_mask(m, palette.mix(col, palette.WHITE, 0.35), palette.mix(col, palette.SHADE, 0.3), angle=60)
    c.circle(size / 2, size / 2, r, outline=palette.WHITE + (255,), width=1.8)
    mark = LANGUAGE_MARKS["Zh_si" if lang == "Zh" else lang]
    c.text(size / 2, size / 2, mark, size * 0.4, palette.WHITE + (255,), stroke=palette.INK, stroke_width=1,
           max_width=size - 10)
    return c.image()


def draw_bell(c, cx, cy, r, colour=palette.CREAM):
    body = [(cx - r * 0.7, cy + r * 0.5), (cx - r * 0.5, cy - r * 0.3), (cx - r * 0.25, cy - r * 0.7),
            (cx + r * 0.25, cy - r * 0.7), (cx + r * 0.5, cy - r * 0.3), (cx + r * 0.7, cy + r * 0.5)]
    icons.solid(c, body, colour, palette.mix(colour, palette.GREY_DARK, 0.5))
    c.circle(cx, cy + r * 0.68, r * 0.16, fill=colour + (255,), outline=palette.INK + (220,), width=1)


def draw_mail(c, cx, cy, r):
    icons.solid(c, icons.rect_pts(cx - r * 0.9, cy - r * 0.6, cx + r * 0.9, cy + r * 0.6), palette.CREAM, palette.GREY)
    c.line([(cx - r * 0.85, cy - r * 0.55), (cx, cy + r * 0.1), (cx + r * 0.85, cy - r * 0.55)], palette.INK + (220,),
           r * 0.12)


def draw_book(c, cx, cy, r):
    for side in (-1, 1):
        page = [(cx, cy - r * 0.5), (cx + side * r * 0.9, cy - r * 0.7), (cx + side * r * 0.9, cy + r * 0.6),
                (cx, cy + r * 0.75)]
        icons.solid(c, page, palette.CREAM, palette.mix(palette.CREAM, palette.GREY, 0.5), width=1)
    for k in (-0.25, 0.05, 0.35):
        c.line([(cx - r * 0.7, cy + r * k - r * 0.1), (cx - r * 0.15, cy + r * k)], palette.GREY_DARK + (255,), r * 0.08)


def draw_question(c, cx, cy, r):
    m = c.shape_mask("ellipse", cx - r, cy - r, cx + r, cy + r)
    c.gradient_mask(m, palette.mix(palette.SKY, palette.WHITE, 0.3), palette.SKY_DARK, angle=60)
    c.circle(cx, cy, r, outline=palette.WHITE + (255,), width=1.4)
    c.text(cx, cy, "?", r * 1.3, palette.WHITE + (255,), stroke=palette.INK, stroke_width=1, shadow=False)


def setting_sheet(scale):
    s = Sheet("MainMenu/SettingLayer")
    c = Canvas(44, 44, scale)
    draw_bell(c, 22, 22, 15)
    s.add("SettingLayer/noticeOn.png", c.image())
    c = Canvas(44, 44, scale)
    draw_bell(c, 22, 22, 15, palette.GREY)
    icons.draw_slash(c, 22, 22, 15)
    s.add("SettingLayer/noticeOff.png", c.image())
    s.add("SettingLayer/settingMenuBG.png", plate(scale, 300, 56, palette.PANEL, palette.PANEL_LIGHT, radius=16))
    for name, draw in (("contactUsIcon", draw_mail), ("howToPlayIcon", draw_book), ("helpIcon", draw_question)):
        c = Canvas(40, 40, scale)
        draw(c, 20, 20, 15)
        s.add("SettingLayer/%s.png" % name, c.image())
    fitted(s, "SettingLayer/settingTitle", "settingTitle", 150, 34, scale, "gold")
    fitted(s, "SettingLayer/languageTitle", "languageTitle", 160, 34, scale, "gold")
    fitted(s, "SettingLayer/LanguageSM", "languageTitle", 120, 26, scale, align="left")
    fitted(s, "SettingLayer/contactUs", "contactUs", 124, 26, scale, align="left")
    fitted(s, "SettingLayer/howToPlay", "howToPlay", 128, 26, scale, align="left")
    fitted(s, "SettingLayer/help", "help", 80, 26, scale, align="left")
    fitted(s, "SettingLayer/termsOfServices", "terms", 160, 18, scale, "link")
    fitted(s, "SettingLayer/privacy", "privacy", 120, 18, scale, "link")
    s.add("SettingLayer/Languageline.png", line_picture(scale, 330, 2, palette.PANEL_LIGHT))
    c = Canvas(30, 24, scale)
    draw_tick(c, 15, 12, 11)
    s.add("SettingLayer/choosed.png", c.image())
    for lang in SUFFIXES:
        s.add("SettingLayer/country_%s.png" % lang, flag_badge(scale, lang))
    for lang in ui.LANGUAGES:
        s.add("SettingLayer/countryText_%s.png" % lang, words(scale, LANGUAGE_NAMES[lang], 150, 24, align="left"))
    return [s]


def level_sheet(scale):
    s = Sheet("MainMenu/LevelProgress")
    c = Canvas(190, 170, scale)
    # The badge: a gold-rimmed shield with a ribbon band for the level.
    shield = [(95, 6), (176, 30), (168, 110), (95, 164), (22, 110), (14, 30)]
    icons.solid(c, shield, palette.PANEL_LIGHT, palette.PANEL_DARK, outline=palette.GOLD_DARK, width=3)
    inner = [(95, 18), (164, 38), (157, 104), (95, 150), (33, 104), (26, 38)]
    m = c.shape_mask("polygon", inner)
    c.fill_mask(m.point(lambda v: v * 90 // 255), palette.SHADE)
    c.inner_shadow(m, alpha=110)
    # Three small stars low on the shield, clear of the level's number and the gift at its middle.
    for i in range(3):
        icons.draw_star(c, 75 + 20 * i, 132 + (4 if i == 1 else 0), 6 if i == 1 else 5)
    s.add("LevelProgress/levelBg.png", c.image())
    c = Canvas(60, 56, scale)
    icons.draw_gift(c, 30, 31, 22, palette.RED, palette.GOLD)
    s.add("LevelProgress/box.png", c.image())
    s.add("LevelProgress/main_LevelProgress.png", bar(scale, 150, 14, palette.GREEN))
    digit_set(s, "LevelProgress/Level/", "level", scale, "0123456789L", shown={"L": "Lv"})
    return [s]


def records_sheet(scale):
    s = Sheet("MainMenu/HistoryRecordLayer")
    fitted(s, "HistoryRecordLayer/myRecord", "myRecord", 200, 40, scale, "gold")
    fitted(s, "HistoryRecordLayer/stats", "stats", 120, 30, scale, "gold")
    for key in ("score", "merged", "combo", "explosion"):
        fitted(s, "HistoryRecordLayer/" + key, key, 100, 24, scale, align="left")
    # The table's rims above and below the rows, the row plate and the three cups.
    for name, flip in (("tableTop", False), ("tableBottom", True)):
        c = Canvas(434, 14, scale)
        y0, y1 = (2, 14) if not flip else (0, 12)
        c.rounded(2, y0 - (0 if not flip else 8), 432, y1 + (8 if not flip else 0), 8, fill=palette.GOLD_DARK + (255,))
        c.rounded(4, y0 + 2 - (0 if not flip else 8), 430, y1 + (8 if not flip else 0) - 2, 6,
                  fill=palette.mix(palette.GOLD, palette.GOLD_DARK, 0.3) + (255,))
        img = c.image()
        s.add("HistoryRecordLayer/%s.png" % name, img)
    s.add("HistoryRecordLayer/cellBG.png", plate(scale, 428, 61, palette.PANEL, palette.PANEL_LIGHT, radius=14))
    for i, colours in ((1, (palette.GOLD_LIGHT, palette.GOLD_DARK)), (2, ((236, 240, 250), (130, 136, 160))),
                       (3, ((255, 200, 150), (160, 90, 40)))):
        c = Canvas(42, 40, scale)
        icons.draw_cup(c, 21, 21, 17, colours)
        c.text(21, 18, str(i), 11, palette.INK + (255,), shadow=False)
        s.add("HistoryRecordLayer/cup%d.png" % i, c.image())
    s.add("HistoryRecordLayer/detailsBG.png", plate(scale, 340, 44, palette.PANEL_DARK, palette.GOLD_DARK, radius=12, sunk=True))
    s.add("HistoryRecordLayer/detailsBGGray.png", plate(scale, 340, 38, palette.mix(palette.PANEL_DARK, palette.GREY_DARK, 0.4),
                                                        palette.GREY_DARK, radius=11, sunk=True))
    digit_set(s, "HistoryRecordLayer/number/R", "recordScore", scale)
    digit_set(s, "HistoryRecordLayer/number/S", "recordStat", scale, "0123456789,")
    return [s]


def choose_icon_frames(sheet, scale):
    fitted(sheet, "ChooseIconLayer/selected", "chooseIcon", 190, 40, scale, "gold")


def home_frames(scale):
    s = Sheet("MainMenu/MainMenuLayer")
    fitted(s, "MainMenuLayer/myRewords", "myRecord", 140, 28, scale)
    s.add("MainMenuLayer/logo.png", logo(scale))
    s.add("MainMenuLayer/startGame.png", ui.button(scale, 250, 96, "green"))
    c = Canvas(150, 60, scale)
    icons.solid(c, [(58, 8), (98, 30), (58, 52)], palette.WHITE, palette.CREAM, width=2)
    for x, y, k in ((36, 18, 7), (116, 42, 6), (120, 14, 4)):
        icons.draw_star(c, x, y, k, palette.GOLD_LIGHT)
    s.add("MainMenuLayer/startGameIcon.png", c.image())
    # The records button's plate: the best holder's icon, the title and the score stand on it.
    s.add("MainMenuLayer/recordBg.png", plate(scale, 300, 100, palette.PANEL, palette.GOLD, radius=22))
    s.add("MainMenuLayer/itemBG.png", ui.round_button(scale, 80, "purple"))
    c = Canvas(50, 50, scale)
    draw_gear(c, 25, 25, 19)
    s.add("MainMenuLayer/gearIcon.png", c.image())
    s.add("MainMenuLayer/dailyBonusIcon.png", gift_picture(scale, 54, 54))
    c = Canvas(54, 54, scale)
    icons.draw_star(c, 27, 28, 22, palette.GOLD, inner=0.48)
    s.add("MainMenuLayer/reateUs.png", c.image())
    c = Canvas(62, 62, scale)
    draw_wheel(c, 31, 31, 29)
    s.add("MainMenuLayer/spinItem.png", c.image())
    c = Canvas(18, 34, scale)
    icons.solid(c, [(9, 2), (16, 22), (9, 32), (2, 22)], palette.mix(palette.RED, palette.WHITE, 0.2), palette.RED_DARK,
                width=1, shadow=False)
    s.add("MainMenuLayer/spinPointer.png", c.image())
    c = Canvas(22, 22, scale)
    m = c.shape_mask("ellipse", 2, 2, 20, 20)
    c.gradient_mask(m, palette.mix(palette.RED, palette.WHITE, 0.3), palette.RED_DARK, angle=60)
    c.circle(11, 11, 9, outline=palette.WHITE + (255,), width=1.6)
    s.add("MainMenuLayer/redPoint.png", c.image())
    return [s]


def draw_gear(c, cx, cy, r):
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        k = r if (i // 2) % 2 == 0 else r * 0.78
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    icons.solid(c, pts, palette.CREAM, palette.GREY)
    c.circle(cx, cy, r * 0.32, fill=palette.PANEL + (255,), outline=palette.INK + (220,), width=1.2)


def logo(scale, w=300, h=120):
    """The game's name in gold over a row of its jewels."""
    from . import jewels
    c = Canvas(w, h, scale)
    for i, v in enumerate((1, 3, 5, 4, 2)):
        stone = jewels.jewel(v, scale * 4).resize((int(30 * scale * 4), int(30 * scale * 4)))
        c.img.alpha_composite(stone, (int((60 + i * 40) * scale * 4), int(80 * scale * 4)))
    size = min(54.0, 54.0 * (w - 28) / text_width("Brillamond", 54))
    m = c.text_mask(w / 2, 46, "Brillamond", size, stroke_width=size * 0.13)
    c.shadow(m, blur=2.0, alpha=160)
    c.fill_mask(m, palette.INK + (255,))
    inner = c.text_mask(w / 2, 46, "Brillamond", size)
    c.gradient_mask(inner, palette.GOLD_LIGHT, (255, 150, 30), angle=90)
    c.highlight(inner, width=1.4, alpha=150)
    return c.image()


GUIDE_WORDS = [
    ("normalMerge", "normalMerge", 400, 70, "cream"), ("HigherMerge", "higherMerge", 400, 70, "cream"),
    ("guid_Cool", "guidCool", 200, 44, "gold"), ("guidPalyGameEnd", "guidEnd", 380, 70, "cream"),
    ("palyGameText", "play", 100, 30, "cream"), ("help", "guideHelp", 120, 36, "gold"),
    ("guidLevel", "guidLevel", 180, 36, "gold"), ("maxJewel", "maxJewel", 300, 60, "cream"),
    ("everyLevel", "everyLevel", 320, 80, "cream"), ("getMagicJewel", "getMagic", 300, 60, "gold"),
    ("useMagicJewel", "useMagic", 300, 60, "gold"), ("recycled", "recycledTitle", 300, 60, "gold"),
    ("recycledDes", "recycledDes", 320, 50, "cream"), ("hammers1", "hammers1", 300, 40, "cream"),
    ("hammers2", "hammers2", 300, 40, "cream"), ("revokeText", "revokeText", 300, 40, "cream"),
]


def guide_sheets(scale):
    """The guides' common sheet and one sheet of words per language (the same frame names in each)."""
    from . import board
    common = Sheet("MainMenu/GuideGameLayer")
    c = Canvas(44, 44, scale)
    m = c.shape_mask("ellipse", 6, 6, 38, 38)
    c.glow(m, palette.WHITE + (200,), 2.5)
    c.circle(22, 22, 14, outline=palette.WHITE + (255,), width=3)
    c.circle(22, 22, 6, fill=palette.WHITE + (230,))
    common.add("GuideGameLayer/tap.png", c.image())
    common.add("GuideGameLayer/whiteCircle.png", glow_ring(scale, 100, palette.WHITE))
    common.add("GuideGameLayer/titleBG.png", ui.ribbon(scale, 360, 90, palette.SKY_DARK))
    for name, kind in (("hammerBigIcon", "hammer"), ("revokeBigIcon", "undo"), ("recycledBigIcon", "recycle")):
        common.add("GuideGameLayer/%s.png" % name, board.prop_button(scale, kind, size=80))
    for name, colour in (("selectedCircle", palette.GOLD), ("normalCircle", palette.GREY_DARK)):
        c = Canvas(14, 14, scale)
        c.circle(7, 7, 5.5, fill=colour + (255,), outline=palette.INK + (200,), width=1)
        common.add("GuideGameLayer/%s.png" % name, c.image())
    digit_set(common, "GuideGameLayer/Level/", "guideLevel", scale)
    out = [common]
    for lang in ui.LANGUAGES:
        s = Sheet("MainMenu/GuideGameLayer_" + lang)
        for frame, key, w, h, style in GUIDE_WORDS:
            if frame == "everyLevel":
                s.add("GuideGameLayer/everyLevel.png", level_words(scale, lang, w, h))
            else:
                s.add("GuideGameLayer/%s.png" % frame, words(scale, words_of(key, lang), w, h, style))
        out.append(s)
    return out


# Where the level page's number lands on the first line of its explanation, in points from the
# picture's left edge (measured on the 480-wide screen class).
LEVEL_NUMBER_AT = {"Zh_si": 128, "Zh_tr": 128, "Ru": 220, "Vi": 132, "Pt": 174}


def level_words(scale, lang, w, h):
    """The level page's explanation: its first line leaves the level's number room between its parts."""
    first, second = words_of("everyLevel", lang).split("\n")
    before, after = first.split("|")
    slot = LEVEL_NUMBER_AT.get(lang, 167)
    c = Canvas(w, h, scale).image()
    size = h / 2 * 0.56
    c.paste(words(scale, before, slot - 14, h / 2, size=size, align="right"), (0, 0))
    if after:
        c.paste(words(scale, after, w - slot - 14, h / 2, size=size, align="left"), (round((slot + 14) * scale), 0))
    c.paste(words(scale, second, w, h / 2, size=size), (0, round(h / 2 * scale)))
    return c


def sheets(scale):
    out = []
    for make in (alert_sheet, gameover_sheet, prop_video_sheet, user_name_sheet, video_gift_sheet, daily_bonus_sheet,
                 gdpr_sheet, rating_sheets, rate_us_sheet, lucky_spin_sheet, mystery_box_sheet, setting_sheet,
                 level_sheet, records_sheet, home_frames, guide_sheets):
        out += make(scale)
    return out


# --- whole pictures -----------------------------------------------------

def night_sky(scale, w, h):
    """The home screen's background: the night gradient with faint stars and a glow low down."""
    import random
    c = Canvas(w, h, scale)
    m = c.shape_mask("rounded", 0, 0, w, h, 0)
    c.gradient_mask(m, (44, 32, 104), (14, 10, 36), angle=90)
    glow = c.shape_mask("ellipse", -w * 0.3, h * 0.62, w * 1.3, h * 1.25)
    c.glow(glow, palette.mix(palette.PANEL_LIGHT, palette.NIGHT, 0.4) + (90,), 40)
    rnd = random.Random(29)
    for _ in range(90):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.8)
        r = rnd.choice((0.6, 0.8, 1.0, 1.4))
        c.circle(x, y, r, fill=palette.WHITE + (rnd.randint(60, 200),))
    for _ in range(6):
        icons.draw_star(c, rnd.uniform(20, w - 20), rnd.uniform(20, h * 0.6), rnd.uniform(3, 5),
                        palette.GOLD_LIGHT)
    return c.image()


def splash(scale, w=480, h=720):
    """The splash picture: the night sky with the logo over a glow (written as a JPEG)."""
    c = Canvas(w, h, scale)
    c.img.alpha_composite(night_sky(scale * 4, w, h).resize(c.img.size))
    m = c.shape_mask("ellipse", w / 2 - 170, h * 0.42 - 110, w / 2 + 170, h * 0.42 + 110)
    c.glow(m, palette.PANEL_LIGHT + (110,), 30)
    c.img.alpha_composite(logo(scale * 4).resize((int(300 * scale * 4), int(120 * scale * 4))),
                          (int((w / 2 - 150) * scale * 4), int((h * 0.42 - 60) * scale * 4)))
    return c.image().convert("RGB")


def pictures(scale):
    panel = ui.panel
    grey_wheel = Canvas(312, 312, scale)
    draw_wheel(grey_wheel, 156, 154, 150, grey=True)
    wheel = Canvas(312, 312, scale)
    draw_wheel(wheel, 156, 154, 150)
    return {
        "GameLayer/AlertLayerBG.png": panel(scale, 480, 300, title_band=True),
        "GameLayer/LuckSpinBoxLayerBG.png": panel(scale, 400, 560, title_band=True),
        "GameLayer/RecycledVideoBG.png": panel(scale, 340, 320, title_band=True),
        "MainMenu/DailyBonusLayerBG.png": panel(scale, 425, 488, title_band=True),
        "MainMenu/GDPRLayerBG.png": panel(scale, 390, 380, title_band=True),
        "MainMenu/LuckySpinLayerBG.png": wheel.image(),
        "MainMenu/LuckySpinUnEnableBg.png": grey_wheel.image(),
        "MainMenu/RateStepOneBg.png": panel(scale, 425, 400),
        "MainMenu/RateStepTwoBg.png": panel(scale, 425, 512),
        "MainMenu/RateStepThreeBg.png": panel(scale, 425, 540),
        "MainMenu/RateStepFourBg.png": panel(scale, 425, 300),
        "MainMenu/SettingLayerBG.png": panel(scale, 388, 425, title_band=True),
        "MainMenu/SettingLayerBGBig.png": panel(scale, 390, 530, title_band=True),
        "MainMenu/MainMenuBG.png": night_sky(scale, 480, 800),
        "Android/Splash.jpg": splash(scale),
        "MainMenu/RecordDetailsLayerBG.png": panel(scale, 400, 390, title_band=True),
    }
