"""The login-gift calendar "Ui_gift_7day" and the card panel "Ui_cards" of the main screen.

main_scene.py puts both panels into "Scene_main.csb" with login_gift_panel() and cards_panel();
each is a hidden full-screen panel that dims the screen and takes its touches. This module also
writes the frames the two panels and their pop-ups name, in a sheet of their own that the
loading screen preloads:

    Img_Effect/eff_spare_19.plist   "jifei_tb_05.png" and "jifei_tb_06.png" (the month and
                                    lifelong cards), "menu_button_67.png" (a gift not yet due),
                                    the card buttons and the calendar's bars

The claim buttons "menu_button_62.png" / "menu_button_63.png", the taken button
"menu_button_66.png" and "diamond.png" are the daily panel's (daily_online.py); the gift rows
use them as they are, so a reward looks the same in every panel.

and the dialog pictures, plain files under Img_Panel/.

What the game sets: a gift row's take button "Button_2" and its disabled picture, the bar
"LoadingBar_1" and the count "Text_2"; a card page's buttons and the month card's "Text_1". The
rest (days, amounts, card texts) is printed here and matches the game's gift and card tables.
"""

import common as c
import panels
from common import Canvas

SHEET = "Img_Effect/eff_spare_19.plist"

# Diamonds, gem level (1-based) and gem count of days 0..6; the game's login-gift table holds the
# same.
GIFTS = [(50, 1, 1), (50, 1, 2), (100, 2, 1), (100, 2, 1), (150, 2, 2), (150, 2, 3), (300, 3, 1)]
GREEN_GEM = "gem_05_{:02d}.png"

GIFT_FRAME = (640, 1010)
ROW_SIZE = (580, 108)
ROW_STEP = 118
FIRST_ROW_Y = 831  # centre of day 0's row in the dialog
BUTTON_SIZE = (150, 62)  # the daily panel's row buttons

CARD_FRAME = (560, 760)
# Page name, title, price, days, daily diamonds, hue.
CARDS = [("yueka", "月卡", 2000, "30天", 120, 0.08), ("zhongshenka", "终身卡", 8000, "永久", 150, 0.8)]
CARD_ART_TEXTS = {"yueka": ("月卡", "30天 每日领钻石"), "zhongshenka": ("终身卡", "永久有效 每日领钻石")}

DARK = panels.DARK
TITLE = panels.TITLE
WHITE = (255, 255, 255, 255)


def generate():
    write_sheet()
    write_pictures()


# --- pictures ---------------------------------------------------------------------------------


def cjk_label(canvas, cx, cy, label, size, color):
    canvas.cjk_text(cx, cy, label, size, WHITE, c.shade(color, 0.4), 1.5)


def labelled_button(width, height, color, label, size=26):
    return c.button_picture(width, height, color, label or None, size)


def card_icon(hue, label):
    """A small card with its name: the pop-up's icon and the card pages' picture."""
    color = c.hsv(hue, 0.7, 0.9)
    canvas = Canvas(100, 100)
    canvas.rounded(6, 18, 94, 86, 10, c.shade(color, 0.5))
    canvas.rounded(6, 14, 94, 82, 10, color, WHITE, 3)
    canvas.rounded(14, 24, 40, 40, 4, (255, 230, 140, 255))
    cjk_label(canvas, 50, 58, label, 24 if len(label) < 3 else 20, color)
    return canvas.finish()




def write_sheet():
    green, grey = c.hsv(0.33, 0.65, 0.78), c.hsv(0.0, 0.0, 0.62)
    orange = c.hsv(0.09, 0.8, 0.95)
    w, h = BUTTON_SIZE
    pictures = {
        "jifei_tb_05.png": card_icon(CARDS[0][5], "月卡"),
        "jifei_tb_06.png": card_icon(CARDS[1][5], "终身"),
        "menu_button_67.png": labelled_button(w, h, c.hsv(0.6, 0.2, 0.45), "未到"),
        "gift_bar.png": c.bar_picture(300, 18, (90, 200, 90, 255)),
        "gift_bar_back.png": c.bar_picture(304, 22, (70, 50, 40, 255)),
        "card_button_buy.png": labelled_button(260, 70, orange, "", 28),
        **{f"card_button_take_{daily}.png": labelled_button(260, 70, green, f"领取{daily}钻石", 28)
           for _, _, _, _, daily, _ in CARDS},
        "card_button_taken.png": labelled_button(260, 70, grey, "今日已领取", 26),
    }
    c.write_sheet(SHEET, pictures)


def row_picture(highlight):
    width, height = ROW_SIZE
    canvas = Canvas(width, height)
    fill = (255, 236, 190, 255) if highlight else (244, 230, 205, 255)
    canvas.rounded(2, 4, width - 2, height - 2, 18, c.shade(panels.BROWN, 0.8))
    canvas.rounded(2, 2, width - 2, height - 6, 18, fill, panels.BROWN, 2)
    canvas.rounded(12, 12, 100, height - 16, 14, (200, 150, 90, 255))
    return canvas.finish()


def card_art(hue, title, note):
    color = c.hsv(hue, 0.65, 0.85)
    canvas = Canvas(420, 220)
    canvas.rounded(4, 10, 416, 216, 22, c.shade(color, 0.5))
    canvas.rounded(4, 4, 416, 208, 22, color, WHITE, 4)
    canvas.rounded(30, 40, 100, 90, 8, (255, 230, 140, 255))
    cjk_label(canvas, 250, 90, title, 52, color)
    cjk_label(canvas, 210, 168, note, 26, color)
    return canvas.finish()


def write_pictures():
    pictures = {
        "gift_dialog": panels.dialog_picture(*GIFT_FRAME),
        "gift_row": row_picture(False),
        "gift_row_last": row_picture(True),
        "card_dialog": panels.dialog_picture(*CARD_FRAME),
    }
    for name, _, _, _, _, hue in CARDS:
        pictures[f"card_art_{name}"] = card_art(hue, *CARD_ART_TEXTS[name])
    for name, image in pictures.items():
        c.write_png(f"Img_Panel/{name}.png", image)


# --- the login gift ---------------------------------------------------------------------------


def gift_row(day):
    diamonds, level, count = GIFTS[day]
    left = (0, 0.5)
    _, height = ROW_SIZE
    middle = height / 2
    return c.node("ImageView", f"day_{day}", [
        panels.text("deco_day", (56, middle + 14), f"第{day + 1}天", 24, (255, 255, 255),
                    outlineColor=(120, 70, 30), outlineWidth=1),
        panels.text("deco_day_note", (56, middle - 18), "大奖" if day == 6 else "礼包", 18,
                    (255, 245, 200)),
        c.sprite("deco_diamond", c.frame("diamond.png"), position=(136, 72), scale=0.5),
        panels.text("deco_diamonds", (158, 72), f"x{diamonds}", 24, DARK, anchor=left),
        c.sprite("deco_gem", c.frame(GREEN_GEM.format(level)), position=(262, 72), scale=0.55),
        panels.text("deco_gems", (284, 72), f"{level}级x{count}", 22, DARK, anchor=left),
        c.sprite("deco_bar_back", c.frame("gift_bar_back.png"), position=(236, 28),
                 scale=(0.74, 1)),
        c.node("LoadingBar", "LoadingBar_1", image=c.frame("gift_bar.png"), position=(236, 28),
               size=(220, 18), percent=0),
        panels.text("Text_2", (392, 28), "1/1", 22, DARK),
        c.node("Button", "Button_2", normal=c.frame("menu_button_62.png"),
               pressed=c.frame("menu_button_63.png"),
               disabled=c.frame("menu_button_67.png"), position=(496, middle),
               size=BUTTON_SIZE),
    ], image=panels.picture("gift_row_last" if day == 6 else "gift_row"),
        position=(GIFT_FRAME[0] / 2, FIRST_ROW_Y - day * ROW_STEP), size=ROW_SIZE)


def login_gift_panel():
    width, height = GIFT_FRAME
    return panels.dimmed_screen("Ui_gift_7day", [
        panels.dialog("deco_frame", GIFT_FRAME, "gift_dialog", [
            panels.text("deco_title", (width / 2, height - 46), "七日签到", 34, TITLE),
            panels.text("deco_note", (width / 2, height - 88), "每天登录领取一份礼物，错过的天数不会丢失",
                        20, DARK),
            panels.close_button("Button_1", (width - 30, height - 30)),
            *[gift_row(day) for day in range(len(GIFTS))],
        ]),
    ])


# --- the cards --------------------------------------------------------------------------------


def card_page(index):
    name, title, price, days, daily, _ = CARDS[index]
    width, height = CARD_FRAME
    middle = width / 2
    nodes = [
        panels.text("deco_title", (middle, height - 46), title, 34, TITLE),
        panels.close_button("Button_1", (width - 30, height - 30)),
        c.node("ImageView", "deco_art", image=panels.picture(f"card_art_{name}"),
               position=(middle, 520)),
        panels.text("deco_line_1", (middle, 370), f"有效期：{days}", 26, DARK),
        panels.text("deco_line_2", (middle, 326), f"每天可领取{daily}钻石", 26, DARK),
        panels.text("deco_line_3", (middle, 282), "离线收益最长累计12小时", 26, DARK),
        c.node("Button", "Button_2", [
            c.sprite("deco_price_diamond", c.frame("diamond.png"), position=(62, 37), scale=0.5),
            panels.text("deco_price", (150, 37), f"{price}购买", 28, (255, 255, 255),
                        outlineColor=(120, 50, 10), outlineWidth=1),
        ], normal=c.frame("card_button_buy.png"), position=(middle, 110), size=(260, 70)),
        # Its label is part of its pictures, so the disabled one can say it was taken.
        c.node("Button", "Button_2_0", normal=c.frame(f"card_button_take_{daily}.png"),
               disabled=c.frame("card_button_taken.png"), position=(middle, 110),
               size=(260, 70), visible=False),
    ]
    if index == 0:
        nodes.append(panels.text("Text_1", (middle, 190), "剩余30天", 28, (200, 60, 40),
                                 visible=False))
    return panels.dialog(name, CARD_FRAME, "card_dialog", nodes, visible=index == 0)


def cards_panel():
    return panels.dimmed_screen("Ui_cards", [card_page(0), card_page(1)])
