"""The words of the dialogs' pictures, one per language suffix of the frame
names. The localized-string table of the game holds only the host's messages,
so these are our own. "Zh" (the fallback of both Chinese languages) shows the
simplified text. A line break splits a picture into lines."""

_ORDER = ["En", "Zh_si", "Zh_tr", "Ru", "Vi", "Pt", "De"]


def _t(*texts):
    return dict(zip(_ORDER, texts))


WORDS = {
    # Continue alert.
    "continue": _t("Continue?", "继续游戏?", "繼續遊戲?", "Продолжить?", "Chơi tiếp?", "Continuar?", "Weiterspielen?"),
    "freeVideo": _t("Free", "免费", "免費", "Бесплатно", "Miễn phí", "Grátis", "Gratis"),
    "vipFree": _t("VIP Free", "VIP免费", "VIP免費", "VIP бесплатно", "VIP miễn phí", "VIP grátis", "VIP gratis"),
    # Icon chooser, name entry.
    "chooseIcon": _t("Choose Your Icon", "选择头像", "選擇頭像", "Выберите значок", "Chọn biểu tượng",
                     "Escolha seu ícone", "Wähle dein Symbol"),
    "newBest": _t("New Best Score!", "新纪录!", "新紀錄!", "Новый рекорд!", "Kỷ lục mới!", "Novo recorde!",
                  "Neuer Rekord!"),
    "wonderful": _t("Wonderful! Enter your name", "太棒了! 请输入名字", "太棒了! 請輸入名字", "Отлично! Введите имя",
                    "Tuyệt vời! Nhập tên bạn", "Incrível! Digite seu nome", "Super! Gib deinen Namen ein"),
    # Daily bonus.
    # The day's number is shown after these.
    "dailyTitle": _t("Bonus Day", "签到天数", "簽到天數", "Бонус, день", "Thưởng ngày", "Bônus do dia", "Bonus Tag"),
    "everyDay": _t("Come back every day for bigger rewards!", "每天回来, 奖励更丰厚!", "每天回來, 獎勵更豐厚!",
                   "Заходите каждый день за наградой!", "Quay lại mỗi ngày để nhận thêm quà!",
                   "Volte todo dia para ganhar mais!", "Komm jeden Tag wieder für mehr!"),
    "dayText": _t("Day", "天", "天", "День", "Ngày", "Dia", "Tag"),
    "claim": _t("Claim", "领取", "領取", "Забрать", "Nhận", "Coletar", "Abholen"),
    "doubleText": _t("Double Rewards!", "双倍奖励!", "雙倍獎勵!", "Двойная награда!", "Thưởng gấp đôi!",
                     "Prêmio em dobro!", "Doppelte Belohnung!"),
    # Level-up box.
    "open": _t("Open", "打开", "打開", "Открыть", "Mở", "Abrir", "Öffnen"),
    "claimX2": _t("Claim \u00d72", "领取 \u00d72", "領取 \u00d72", "Забрать \u00d72", "Nhận \u00d72", "Coletar \u00d72",
                  "Abholen \u00d72"),
    # Lucky spin box and lucky wheel.
    "luckyGifts": _t("Lucky Gifts", "幸运礼物", "幸運禮物", "Счастливые призы", "Quà may mắn", "Presentes da sorte",
                     "Glücksgeschenke"),
    "spin": _t("Spin", "转动", "轉動", "Крутить", "Quay", "Girar", "Drehen"),
    "spinAgain": _t("Spin Again", "再转一次", "再轉一次", "Ещё раз", "Quay lại", "Girar de novo", "Nochmal"),
    "ok": _t("OK", "好的", "好的", "ОК", "OK", "OK", "OK"),
    "luckySpin": _t("Lucky Spin", "幸运转盘", "幸運轉盤", "Колесо удачи", "Vòng quay", "Roleta da sorte", "Glücksrad"),
    # Gift boxes and the free prop.
    "pickGiftBox": _t("Pick a Gift Box", "选一个礼盒", "選一個禮盒", "Выберите подарок", "Chọn một hộp quà",
                      "Escolha um presente", "Wähle ein Geschenk"),
    "coinsGift": _t("Coin Gift", "金币礼包", "金幣禮包", "Подарок монет", "Quà tiền vàng", "Presente de moedas",
                    "Münzgeschenk"),
    "getCoins": _t("Watch to get more coins", "观看视频获得更多金币", "觀看影片獲得更多金幣", "Смотрите и получайте монеты",
                   "Xem để nhận thêm vàng", "Assista e ganhe moedas", "Schau und hol dir Münzen"),
    "didGetCoins": _t("You got the coins!", "金币已到手!", "金幣已到手!", "Монеты получены!", "Bạn đã nhận vàng!",
                      "Você ganhou moedas!", "Münzen erhalten!"),
    # The number of videos still to watch is shown before these.
    "moreBox": _t("more to watch for a bigger box", "次后可得更大礼盒", "次後可得更大禮盒", "видео до большой коробки",
                  "lần xem nữa để có hộp lớn", "vídeos para uma caixa maior", "Videos bis zur großen Kiste"),
    "congratulations": _t("Congratulations!", "恭喜!", "恭喜!", "Поздравляем!", "Chúc mừng!", "Parabéns!",
                          "Glückwunsch!"),
    "watch": _t("Watch", "观看", "觀看", "Смотреть", "Xem", "Assistir", "Ansehen"),
    "getFree": _t("Watch a video\nand get it free!", "观看视频\n免费获得!", "觀看影片\n免費獲得!", "Посмотрите видео\nи получите даром!",
                  "Xem video\nđể nhận miễn phí!", "Assista a um vídeo\ne ganhe grátis!", "Schau ein Video\nund hol es gratis!"),
    # Settings and the language chooser.
    "settingTitle": _t("Settings", "设置", "設定", "Настройки", "Cài đặt", "Configurações", "Einstellungen"),
    "languageTitle": _t("Language", "语言", "語言", "Язык", "Ngôn ngữ", "Idioma", "Sprache"),
    "contactUs": _t("Contact Us", "联系我们", "聯絡我們", "Связаться", "Liên hệ", "Fale conosco", "Kontakt"),
    "howToPlay": _t("How to Play", "玩法说明", "玩法說明", "Как играть", "Cách chơi", "Como jogar", "Spielanleitung"),
    "help": _t("Help", "帮助", "幫助", "Помощь", "Trợ giúp", "Ajuda", "Hilfe"),
    "terms": _t("Terms of Service", "服务条款", "服務條款", "Условия использования", "Điều khoản dịch vụ",
                "Termos de Serviço", "Nutzungsbedingungen"),
    "privacy": _t("Privacy Policy", "隐私政策", "隱私政策", "Конфиденциальность", "Chính sách bảo mật",
                  "Política de Privacidade", "Datenschutz"),
    # Privacy consent.
    "note": _t("We care about your privacy", "我们重视您的隐私", "我們重視您的隱私", "Мы ценим вашу приватность",
               "Chúng tôi tôn trọng quyền riêng tư", "Cuidamos da sua privacidade", "Deine Privatsphäre ist uns wichtig"),
    "toContinue": _t("To continue, please read and accept\nour Terms of Service and Privacy Policy.",
                     "继续之前, 请阅读并接受\n我们的服务条款和隐私政策。", "繼續之前, 請閱讀並接受\n我們的服務條款和隱私政策。",
                     "Чтобы продолжить, примите\nУсловия и Политику конфиденциальности.",
                     "Để tiếp tục, hãy đọc và chấp nhận\nĐiều khoản và Chính sách bảo mật.",
                     "Para continuar, leia e aceite os\nTermos de Serviço e a Política de Privacidade.",
                     "Bitte lies und akzeptiere unsere\nNutzungsbedingungen und den Datenschutz."),
    "accept": _t("Accept", "接受", "接受", "Принять", "Đồng ý", "Aceitar", "Akzeptieren"),
    # Rating dialog (each language has its own sheet of these).
    "rateLine1": _t("Enjoying Brillamond?", "喜欢这个游戏吗?", "喜歡這個遊戲嗎?", "Нравится игра?", "Bạn thích trò chơi?",
                    "Está gostando do jogo?", "Gefällt dir das Spiel?"),
    "rateLine2": _t("Tap a star to rate it.\nEvery opinion helps us!", "点一颗星来评分,\n您的意见对我们很重要!",
                    "點一顆星來評分,\n您的意見對我們很重要!", "Нажмите на звезду.\nНам важно ваше мнение!",
                    "Chạm vào ngôi sao để chấm điểm.\nÝ kiến của bạn rất quý!", "Toque numa estrela para avaliar.\nSua opinião ajuda!",
                    "Tippe auf einen Stern.\nDeine Meinung hilft uns!"),
    "rateLine3": _t("Thank you for playing!", "感谢您的支持!", "感謝您的支持!", "Спасибо за игру!", "Cảm ơn bạn đã chơi!",
                    "Obrigado por jogar!", "Danke fürs Spielen!"),
    "later": _t("Later", "以后", "以後", "Позже", "Để sau", "Depois", "Später"),
    "rate": _t("Rate", "评分", "評分", "Оценить", "Đánh giá", "Avaliar", "Bewerten"),
    "title1": _t("Sorry to hear that", "很抱歉", "很抱歉", "Нам очень жаль", "Rất tiếc", "Que pena", "Das tut uns leid"),
    "title2": _t("We can do better", "我们会改进", "我們會改進", "Мы исправимся", "Chúng tôi sẽ cố hơn", "Vamos melhorar",
                 "Wir werden besser"),
    "title3": _t("Thanks, not bad!", "谢谢, 还不错!", "謝謝, 還不錯!", "Спасибо, неплохо!", "Cảm ơn, khá ổn!",
                 "Obrigado, nada mal!", "Danke, nicht schlecht!"),
    "title4": _t("Glad you like it!", "很高兴您喜欢!", "很高興您喜歡!", "Рады, что нравится!", "Vui vì bạn thích!",
                 "Que bom que gostou!", "Schön, dass es gefällt!"),
    "title5": _t("You love it!", "您太喜欢了!", "您太喜歡了!", "Вы в восторге!", "Bạn rất thích!", "Você adorou!",
                 "Du liebst es!"),
    "google1": _t("Thank you! Would you rate us", "谢谢! 能否在商店里", "謝謝! 能否在商店裡", "Спасибо! Оцените нас",
                  "Cảm ơn! Bạn đánh giá giúp", "Obrigado! Pode nos avaliar", "Danke! Bewertest du uns"),
    "google2": _t("five stars on the store?\nIt means a lot to us.", "给我们五星好评?\n这对我们意义重大。",
                  "給我們五星好評?\n這對我們意義重大。", "на пять звёзд в магазине?\nДля нас это важно.",
                  "năm sao trên cửa hàng?\nĐiều đó rất có ý nghĩa.", "com cinco estrelas na loja?\nIsso é muito importante.",
                  "mit fünf Sternen im Store?\nDas bedeutet uns viel."),
    "google3": _t("\u2605 \u2605 \u2605 \u2605 \u2605", "\u2605 \u2605 \u2605 \u2605 \u2605", "\u2605 \u2605 \u2605 \u2605 \u2605",
                  "\u2605 \u2605 \u2605 \u2605 \u2605", "\u2605 \u2605 \u2605 \u2605 \u2605", "\u2605 \u2605 \u2605 \u2605 \u2605",
                  "\u2605 \u2605 \u2605 \u2605 \u2605"),
    "noThanks": _t("No, thanks", "不了", "不了", "Нет, спасибо", "Không", "Não, obrigado", "Nein, danke"),
    "rateStore": _t("Rate on the Store", "去商店评分", "去商店評分", "Оценить в магазине", "Đánh giá trên cửa hàng",
                    "Avaliar na loja", "Im Store bewerten"),
    "titleFeed": _t("What could be better?", "哪里可以做得更好?", "哪裡可以做得更好?", "Что улучшить?", "Điều gì cần tốt hơn?",
                    "O que podemos melhorar?", "Was können wir besser machen?"),
    "feed1": _t("Graphics", "画面", "畫面", "Графика", "Đồ họa", "Gráficos", "Grafik"),
    "feed2": _t("Levels", "关卡", "關卡", "Уровни", "Màn chơi", "Níveis", "Level"),
    "feed3": _t("Sound", "声音", "聲音", "Звук", "Âm thanh", "Som", "Ton"),
    "feed4": _t("Too hard", "太难", "太難", "Слишком сложно", "Quá khó", "Muito difícil", "Zu schwer"),
    "feed5": _t("Translation", "翻译", "翻譯", "Перевод", "Bản dịch", "Tradução", "Übersetzung"),
    "feed6": _t("Ads", "广告", "廣告", "Реклама", "Quảng cáo", "Anúncios", "Werbung"),
    "submit": _t("Submit", "提交", "提交", "Отправить", "Gửi", "Enviar", "Senden"),
    "feedback": _t("Thank you for\nyour feedback!", "感谢您的\n宝贵意见!", "感謝您的\n寶貴意見!", "Спасибо\nза отзыв!",
                   "Cảm ơn\ný kiến của bạn!", "Obrigado pela\nsua opinião!", "Danke für\ndein Feedback!"),
    "done": _t("Done", "完成", "完成", "Готово", "Xong", "Pronto", "Fertig"),
    # Records scene and record details.
    "myRecord": _t("My Records", "我的记录", "我的紀錄", "Мои рекорды", "Kỷ lục của tôi", "Meus recordes",
                   "Meine Rekorde"),
    "stats": _t("Statistics", "统计", "統計", "Статистика", "Thống kê", "Estatísticas", "Statistik"),
    "score": _t("Score", "得分", "得分", "Очки", "Điểm", "Pontos", "Punkte"),
    "merged": _t("Merged", "合成", "合成", "Слияния", "Đã ghép", "Fusões", "Verbunden"),
    "combo": _t("Combos", "连击", "連擊", "Комбо", "Liên hoàn", "Combos", "Kombos"),
    "explosion": _t("Blasts", "爆炸", "爆炸", "Взрывы", "Vụ nổ", "Explosões", "Explosionen"),
    # The home screen's rewards button.
    "myRewards": _t("My Rewards", "我的奖励", "我的獎勵", "Мои награды", "Phần thưởng", "Meus prêmios", "Meine Preise"),
}

# The names of the languages in their own words, for the language chooser.
LANGUAGE_NAMES = _t("English", "简体中文", "繁體中文", "Русский", "Tiếng Việt", "Português", "Deutsch")
# The marks on the language chooser's round badges (our own, not flags).
LANGUAGE_MARKS = _t("EN", "简", "繁", "RU", "VI", "PT", "DE")
