"""The daily-task panel "Ui_daily" and the online-reward panel "Ui_online" of the main screen.

main_scene.py takes both panels' root nodes from daily_panel() and online_panel(); each is a
hidden full-screen panel that dims the screen under its dialog. The frames they name are in

    Img_Effect/eff_spare_17.plist   the row buttons "menu_button_62.png" .. "menu_button_66.png"
                                    (claim, claim pressed, go, go pressed, taken), the diamond
                                    "diamond.png" and the four task icons

and their dialog and row pictures are plain files under Img_Panel/.

What the game looks up: "Button_6" (close) and the rows "Image_14_0" .. "Image_14_3", each
with its "Button_1"; in the daily panel "Text_58" (the skill task's count, in row 2), in the
online panel "Text_58_0_1" (the time left, standing where the row's button stands while the
reward waits). The gem essence frame "boll_01.png" comes from Img_UI/gem.plist.
"""

import common as c
import main_scene
import panels
from common import Canvas

SHEET = "Img_Effect/eff_spare_17.plist"

DIALOG_SIZE = (640, 900)
ROW_SIZE = (590, 150)
ROW_CENTRES_Y = [700, 530, 360, 190]
BUTTON_SIZE = (150, 62)
BUTTON_X = 492
ICON_X = 75
TEXT_X = 145

TITLE = panels.TITLE
DARK = panels.DARK
HINT = (130, 100, 80)
GOLD_TEXT = (255, 200, 60)

# Row button frames: (number, label, hue, value).
BUTTON_FRAMES = [(62, "领取", 0.33, 0.78), (63, "领取", 0.33, 0.6), (64, "前往", 0.09, 0.95),
                 (65, "前往", 0.09, 0.75), (66, "已领取", 0.0, 0.6)]

# Daily rows: icon frame, title (row 2's title is the game's "Text_58"), hint, essence.
DAILY_ROWS = [
    ("daily_task_01.png", "终身卡每日福利", "拥有终身卡即可领取", 6),
    ("daily_task_02.png", "月卡每日福利", "月卡有效期内即可领取", 3),
    ("daily_task_03.png", None, "使用任意主动技能", 2),
    ("daily_task_04.png", "在商店购买一次金币", "商店中购买任意金币", 5),
]
TASK_ICONS = [("终", 0.12), ("月", 0.08), ("技", 0.02), ("金", 0.14)]

# Online rows: icon frame, reward text, unlock text; the same order as the game's table.
ONLINE_ROWS = [
    ("diamond.png", "钻石x50", "今日在线30分钟"),
    ("diamond.png", "钻石x100", "今日在线1小时"),
    ("diamond.png", "钻石x250", "今日在线2小时"),
    ("boll_01.png", "宝石精华x5", "今日在线3小时"),
]


def generate():
    write_sheet()
    write_pictures()


# --- pictures ---------------------------------------------------------------------------------




def write_sheet():
    pictures = {}
    width, height = BUTTON_SIZE
    for number, label, hue, value in BUTTON_FRAMES:
        saturation = 0.0 if number == 66 else 0.65
        pictures[f"menu_button_{number}.png"] = c.button_picture(
            width, height, c.hsv(hue, saturation, value), label, 26)
    pictures["diamond.png"] = c.diamond_picture(72)
    for k, (symbol, hue) in enumerate(TASK_ICONS):
        pictures[f"daily_task_{k + 1:02d}.png"] = main_scene.square_icon(96, c.hsv(hue, 0.7, 0.92),
                                                                         symbol)
    c.write_sheet(SHEET, pictures)


def row_picture():
    width, height = ROW_SIZE
    canvas = Canvas(width, height)
    canvas.rounded(2, 4, width - 2, height - 2, 20, (200, 170, 130, 255))
    canvas.rounded(2, 2, width - 2, height - 6, 20, (255, 250, 238, 255), (190, 150, 110, 255), 3)
    canvas.rounded(20, 20, 130, 130, 18, (236, 222, 196, 255))  # behind the icon
    return canvas.finish()


def write_pictures():
    c.write_png("Img_Panel/daily_dialog.png", panels.dialog_picture(*DIALOG_SIZE))
    c.write_png("Img_Panel/daily_row.png", row_picture())


# --- nodes ------------------------------------------------------------------------------------

LEFT = (0, 0.5)


def row(k, children):
    return c.node("ImageView", f"Image_14_{k}", children, image=panels.picture("daily_row"),
                  position=(DIALOG_SIZE[0] / 2, ROW_CENTRES_Y[k]), size=ROW_SIZE)


def icon(frame_name):
    return c.sprite("deco_icon", c.frame(frame_name), position=(ICON_X, ROW_SIZE[1] / 2))


def row_button(normal, pressed):
    return panels.button("Button_1", c.frame(normal), (BUTTON_X, ROW_SIZE[1] / 2),
                         pressed=c.frame(pressed), disabled=c.frame("menu_button_66.png"))


def panel_frame(name, title, subtitle, rows, footer):
    width, height = DIALOG_SIZE
    return panels.dimmed_screen(name, [
        panels.dialog("deco_frame", DIALOG_SIZE, "daily_dialog", [
            panels.text("deco_title", (width / 2, height - 45), title, 34, TITLE),
            panels.close_button("Button_6", (width - 34, height - 34)),
            panels.text("deco_subtitle", (width / 2, 802), subtitle, 22, HINT),
            *rows,
            panels.text("deco_footer", (width / 2, 62), footer, 20, HINT),
        ]),
    ])


def daily_panel():
    rows = []
    for k, (icon_frame, title, hint, essence) in enumerate(DAILY_ROWS):
        title_node = (panels.text("Text_58", (TEXT_X, 104), "使用技能10次（0/10）", 24, DARK,
                                  anchor=LEFT) if title is None else
                      panels.text("deco_text", (TEXT_X, 104), title, 24, DARK, anchor=LEFT))
        rows.append(row(k, [
            icon(icon_frame),
            title_node,
            panels.text("deco_hint", (TEXT_X, 70), hint, 19, HINT, anchor=LEFT),
            c.sprite("deco_essence", c.frame("boll_01.png"), position=(TEXT_X + 14, 36),
                     scale=0.5),
            panels.text("deco_reward", (TEXT_X + 34, 36), f"宝石精华x{essence}", 20,
                        (70, 140, 150), anchor=LEFT),
            row_button("menu_button_64.png", "menu_button_65.png"),
        ]))
    return panel_frame("Ui_daily", "每日任务", "完成任务领取宝石精华，每天0点刷新", rows,
                       "卡片任务在持卡期间每天都可领取")


def time_left():
    """Where the take button stands: the time left, with its caption under it."""
    box = (170, 40)
    return panels.text("Text_58_0_1", (BUTTON_X, ROW_SIZE[1] / 2 + 12), "00:30:00", 30,
                       GOLD_TEXT, box=box, hAlign="center", vAlign="center",
                       outlineColor=(90, 50, 0), outlineWidth=1, children=[
                           panels.text("deco_caption", (box[0] / 2, -12), "后可领取", 20, HINT),
                       ])


def online_panel():
    rows = []
    for k, (icon_frame, reward, unlock) in enumerate(ONLINE_ROWS):
        rows.append(row(k, [
            icon(icon_frame),
            panels.text("deco_text", (TEXT_X, 96), reward, 28, DARK, anchor=LEFT),
            panels.text("deco_hint", (TEXT_X, 54), unlock, 21, HINT, anchor=LEFT),
            row_button("menu_button_62.png", "menu_button_63.png"),
            time_left(),
        ]))
    return panel_frame("Ui_online", "在线奖励", "今日在线时间达到即可领取", rows,
                       "在线时间每天0点重新计算，未领取的奖励不会保留")
