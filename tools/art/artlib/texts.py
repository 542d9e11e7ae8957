"""Texts of the pictures that carry words. The localized-string table of the
game holds only the host's messages, so these are our own, one per language
suffix of the frame names (see ui.LANGUAGES)."""

CAPTIONS = {
    "combo": {"En": "Combo", "Zh_si": "连击", "Zh_tr": "連擊", "Ru": "Комбо", "Vi": "Liên hoàn", "Pt": "Combo",
              "De": "Kombo"},
    "lastBonus": {"En": "Final Bonus", "Zh_si": "最终奖励", "Zh_tr": "最終獎勵", "Ru": "Финальный бонус",
                  "Vi": "Thưởng cuối", "Pt": "Bônus final", "De": "Schlussbonus"},
    "reward": {"En": "Reward", "Zh_si": "奖励", "Zh_tr": "獎勵", "Ru": "Награда", "Vi": "Phần thưởng",
               "Pt": "Prêmio", "De": "Belohnung"},
    "pause": {"En": "Paused", "Zh_si": "暂停", "Zh_tr": "暫停", "Ru": "Пауза", "Vi": "Tạm dừng", "Pt": "Pausa",
              "De": "Pause"},
    "restart": {"En": "Play Again", "Zh_si": "重新开始", "Zh_tr": "重新開始", "Ru": "Заново", "Vi": "Chơi lại",
                "Pt": "Jogar de novo", "De": "Neues Spiel"},
}

# The praise words of a good move; the game shows the English ones only.
PRAISE = {
    "good": "Good!",
    "cool": "Cool!",
    "excellent": "Excellent!",
    "amazing": "Amazing!",
    "fantastic": "Fantastic!",
    "unbelievable": "Unbelievable!",
}
