"""What is drawn, under the names the game asks for: every sheet with its
frames, the whole-texture pictures, and their sizes in points."""
from . import board, icons, jewels, palette, screens, texts, ui
from .canvas import Canvas

DIGITS = "0123456789,"


def digits(sheet, prefix, style, extra="", scale=1.0):
    for ch in DIGITS + extra:
        sheet.add("%s%s.png" % (prefix, ch), ui.digit(scale, ch, style))


def icon_on(scale, size, draw, *args, **kw):
    c = Canvas(size, size, scale)
    draw(c, size / 2, size / 2, size * 0.38, *args, **kw)
    return c.image()


def slashed(draw):
    def both(c, cx, cy, r, **kw):
        draw(c, cx, cy, r, **kw)
        icons.draw_slash(c, cx, cy, r)
    return both


def language_frames(sheet, prefix, key, size, scale, gradient=None, min_w=0):
    for lang in ui.LANGUAGES:
        sheet.add("%s_%s.png" % (prefix, lang),
                  ui.caption_image(scale, texts.CAPTIONS[key][lang], size, gradient=gradient, min_w=min_w))


def sheets(scale):
    """(sheet name, {frame name: picture}) in the order they are written."""
    from .sheet import Sheet

    game = Sheet("GameLayer/GameLayer")
    for v in range(1, 7):
        game.add("GameLayer/jewel%d.png" % v, jewels.jewel(v, scale))
    game.add("GameLayer/jewelBox.png", board.tile(scale))
    game.add("GameLayer/jewelShadow.png", board.flash(scale))
    game.add("GameLayer/directionLight.png", board.direction_light(scale))
    game.add("GameLayer/rotateCircle.png", board.rotate_circle(scale))
    game.add("GameLayer/giftBox.png", board.gift_button(scale))
    game.add("GameLayer/giftBoxPoint.png", board.badge_dot(scale))
    game.add("GameLayer/magicJewelProgressBG.png", board.ring(scale, "bg"))
    game.add("GameLayer/magicJewelProgress.png", board.ring(scale, "progress"))
    game.add("GameLayer/magicJewelCircleProgress.png", board.ring(scale, "circle"))
    game.add("GameLayer/magicJewelCircleProgressUp.png", board.ring(scale, "up"))
    digits(game, "GameLayer/number/score", "score", scale=scale)
    digits(game, "GameLayer/number/scoreSM", "scoreSM", extra="A", scale=scale)

    top = Sheet("GameLayer/TopInforLayer")
    top.add("TopInforLayer/paused.png", pause_button(scale))
    praise_colours = {"good": (palette.GOLD_LIGHT, palette.GOLD), "cool": ((160, 230, 255), palette.SKY),
                      "excellent": ((190, 255, 200), palette.GREEN), "amazing": ((255, 210, 240), (255, 90, 200)),
                      "fantastic": ((255, 236, 150), (255, 120, 40)), "unbelievable": ((240, 200, 255), (170, 64, 236))}
    for key, word in texts.PRAISE.items():
        top.add("TopInforLayer/%s_En.png" % key, ui.caption_image(scale, word, 44, gradient=praise_colours[key]))
    language_frames(top, "TopInforLayer/comboText", "combo", 26, scale, gradient=(palette.GOLD_LIGHT, (255, 130, 40)))
    language_frames(top, "TopInforLayer/lastBonus", "lastBonus", 36, scale, gradient=(palette.GOLD_LIGHT, palette.GOLD))

    bottom = Sheet("GameLayer/BottomLayer")
    bottom.add("BottomLayer/hammer.png", board.prop_button(scale, "hammer"))
    bottom.add("BottomLayer/hammerSelected.png", board.prop_button(scale, "hammer", "selected"))
    bottom.add("BottomLayer/hammerTips.png", board.hammer_tips(scale))
    bottom.add("BottomLayer/recycled.png", board.prop_button(scale, "recycle"))
    bottom.add("BottomLayer/recycledBg.png", board.prop_button(scale, "background"))
    bottom.add("BottomLayer/revoke.png", board.prop_button(scale, "undo"))
    bottom.add("BottomLayer/revokeUnable.png", board.prop_button(scale, "undo", "disabled"))

    gold = Sheet("GameLayer/goldNumer")
    digits(gold, "goldNumer/gold", "gold", scale=scale)
    combo = Sheet("GameLayer/comboNumber")
    digits(combo, "comboNumber/combo", "combo", extra="X", scale=scale)
    price = Sheet("GameLayer/recycledPrice")
    digits(price, "recycledPrice/recyPrice", "price", scale=scale)
    menu_num = Sheet("MainMenu/MainMenuNum")
    digits(menu_num, "MainMenuNum/score", "menuScore", scale=scale)
    digits(menu_num, "MainMenuNum/gold", "menuGold", scale=scale)

    common = Sheet("MainMenu/CommonResources")
    common.add("CommonResources/close.png", ui.close_button(scale))
    common.add("CommonResources/menuBGNormal.png", ui.round_button(scale, 84, "purple"))
    common.add("CommonResources/menuBGSelected.png", ui.round_button(scale, 84, "grey"))
    common.add("CommonResources/BGSoundOn.png", icon_on(scale, 54, icons.draw_note))
    common.add("CommonResources/BGSoundOff.png", icon_on(scale, 54, slashed(icons.draw_note)))
    common.add("CommonResources/soundEffectOn.png", icon_on(scale, 54, icons.draw_speaker))
    common.add("CommonResources/soundEffectOff.png", icon_on(scale, 54, slashed(icons.draw_speaker)))
    common.add("CommonResources/home.png", icon_on(scale, 54, icons.draw_house))
    common.add("CommonResources/backIcon.png", icon_on(scale, 44, icons.draw_chevron))
    common.add("CommonResources/arrow.png", icon_on(scale, 48, icons.draw_arrow_down))
    common.add("CommonResources/greenButtonBigBG.png", ui.button(scale, 230, 72, "green"))
    common.add("CommonResources/greenButtonBG.png", ui.button(scale, 170, 60, "green"))
    common.add("CommonResources/buttonBg.png", ui.button(scale, 170, 60, "gold"))
    common.add("CommonResources/gold.png", ui.coin(scale, 30))
    common.add("CommonResources/goldBig.png", ui.coin(scale, 46))
    common.add("CommonResources/highScoreCup.png", icon_on(scale, 32, icons.draw_cup))
    common.add("CommonResources/hands.png", board.hand(scale))
    common.add("CommonResources/questionMark.png", board.question_mark(scale))
    common.add("CommonResources/loading.png", ui.spinner(scale))
    common.add("CommonResources/titleBG.png", ui.ribbon(scale))
    common.add("CommonResources/triangleStar.png", icon_on(scale, 26, icons.draw_star))
    common.add("CommonResources/cursor.png", ui.cursor(scale))
    common.add("CommonResources/editBox.png", ui.field(scale))
    common.add("CommonResources/videoIcon.png", icon_on(scale, 44, icons.draw_video))
    common.add("CommonResources/videoIcon_Normal.png",
               icon_on(scale, 44, icons.draw_video, colour=palette.WHITE, back=palette.GREY))
    for i in range(1, 10):
        common.add("CommonResources/HRSmIcon%d.png" % i, icon_on(scale, 42, icons.draw_holder, i))
    language_frames(common, "CommonResources/reward", "reward", 24, scale)

    choose = Sheet("MainMenu/ChooseIconLayer")
    for i in range(1, 10):
        choose.add("ChooseIconLayer/HRIcon%d.png" % i, icon_on(scale, 92, icons.draw_holder, i))
    choose.add("ChooseIconLayer/selectedIcon.png", selected_ring(scale))
    choose.add("ChooseIconLayer/saveNameBg.png", screens.tick_button(scale, 170, 60))
    screens.choose_icon_frames(choose, scale)

    pause = Sheet("GameLayer/PauseLayer")
    language_frames(pause, "PauseLayer/pause", "pause", 34, scale, gradient=(palette.GOLD_LIGHT, palette.GOLD))
    language_frames(pause, "PauseLayer/restart", "restart", 26, scale)

    return [game, top, bottom, gold, combo, price, menu_num, common, choose, pause] + screens.sheets(scale)


def pictures(scale):
    """Whole-texture pictures by the name the game loads them by ("x.pvr.ccz" reads "x.png")."""
    return {
        "GameLayer/pauseBackground.png": ui.panel(scale, 376, 362),
        **screens.pictures(scale),
    }


def pause_button(scale, size=50):
    c = Canvas(size, size, scale)
    r = size / 2 - 4
    m = c.shape_mask("ellipse", size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r)
    c.shadow(m, blur=1.4)
    c.gradient_mask(m, palette.PANEL_LIGHT, palette.PANEL_DARK, angle=60)
    c.circle(size / 2, size / 2, r, outline=palette.GOLD + (255,), width=2)
    c.highlight(m, width=1.2, alpha=110)
    for x in (-6, 6):
        c.rounded(size / 2 + x - 3.5, size / 2 - 9, size / 2 + x + 3.5, size / 2 + 9, 2, fill=palette.CREAM + (255,),
                  outline=palette.INK + (200,), width=1)
    return c.image()


def selected_ring(scale, size=100):
    c = Canvas(size, size, scale)
    m = c.shape_mask("ellipse", 5, 5, size - 5, size - 5)
    c.glow(m, palette.GOLD + (200,), 2)
    c.circle(size / 2, size / 2, size / 2 - 5, outline=palette.GOLD_LIGHT + (255,), width=4)
    c.circle(size - 22, size - 22, 12, fill=palette.GREEN + (255,), outline=palette.WHITE + (255,), width=2)
    c.line([(size - 28, size - 22), (size - 23, size - 17), (size - 16, size - 27)], palette.WHITE + (255,), 2.6)
    return c.image()
