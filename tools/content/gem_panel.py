"""The gem panel "Ui_gem" of the main layout and its frames.

tools/content/main_scene.py puts gem_panel() into "Scene_main.csb"; generate() writes the sheet

    Img_Effect/eff_spare_20.plist   the panel's plates, slot and cell frames, buttons, page
                                    arrows, the unlock bar and the locked slot "menu_di_11.png"

(one of the spare sheets the loading screen preloads). The gems themselves, "gem_01_01.png" ..
"gem_05_11.png", and the essence "boll_01.png" are frames of Img_UI/gem.plist; the dialog frame,
the close button and the diamond are frames of Img_UI/main_ui.plist.

The panel is a big panel (x 0..720, y 100..1130 of the design area, like "Ui_lv_up"). Points
the game relies on, in design units: the slot centres (255, 853), (370, 853), (485, 853),
(600, 853) and (255, 690) .. (600, 690), each slot's drop area its centre +- 46.5 across and
+- 45.5 up and down; the inventory's drop area x 0..720, y 273..533, which holds the ten cells;
the price labels "Text_9" and "Text_9_0" rest at y 30.97 of their buttons. Texts do not wrap:
every line break is written here.
"""

import common as c
from common import Canvas

SHEET = "Img_Effect/eff_spare_20.plist"

PANEL_POSITION = (0, 100)
PANEL_SIZE = (720, 1030)
DIALOG_SIZE = (560, 440)
HELP_SIZE = (600, 700)
DIALOG_CENTRE = (360, 540)  # the middle of the screen, in the panel's space
PRICE_Y = 30.97

SLOT_CENTRES = [(255, 853), (370, 853), (485, 853), (600, 853),
                (255, 690), (370, 690), (485, 690), (600, 690)]
SLOT_AREA = (93, 91)
CELL_XS = [104, 232, 360, 488, 616]
CELL_YS = [468, 338]
CELL_SIZE = (108, 108)
GEM_SIZE = (72, 72)

WHITE = (255, 255, 255, 255)
INK = (40, 30, 45, 255)
BACKGROUND = (36, 28, 52)
PLATE = (52, 42, 74, 255)
PLATE_EDGE = (150, 120, 200, 255)
TITLE = (120, 50, 20)
DARK = (90, 60, 40)
GOLD_TEXT = (255, 220, 110)
GREEN = c.hsv(0.33, 0.65, 0.75)
ORANGE = c.hsv(0.09, 0.8, 0.95)
BLUE = c.hsv(0.58, 0.6, 0.85)
GREY = c.hsv(0.0, 0.0, 0.55)

# The bonus list "dmg_0" .. "dmg_4": caption and the colour of the gem that gives it.
BONUSES = [("英雄秒伤", c.hsv(0.36, 0.55, 0.95)), ("点击伤害", c.hsv(0.6, 0.5, 1.0)),
           ("暴击几率", c.hsv(0.78, 0.45, 1.0)), ("暴击伤害", c.hsv(0.0, 0.55, 1.0)),
           ("金币掉落", c.hsv(0.14, 0.65, 1.0))]

HELP_LINES = [
    "拖动宝石到宝石槽即可镶嵌，镶嵌的宝石",
    "一直提供加成；拖回背包即可卸下。",
    "",
    "四颗同级同色宝石可以合成一颗高一级",
    "的宝石，最高11级。",
    "",
    "宝石槽达成条件后可免费解锁，",
    "也可以花费钻石提前解锁。",
    "",
    "消耗宝石精华提升宝石槽等级，",
    "每级使所有镶嵌宝石的效果提高5%。",
]


def generate():
    write_sheet()


# --- frames -----------------------------------------------------------------------------------


def arrow_picture(pointing_left, color):
    canvas = Canvas(60, 48)
    canvas.rounded(1, 1, 59, 47, 14, c.shade(color, 0.6), c.shade(color, 0.35), 2)
    tip, back = (16, 46) if pointing_left else (44, 14)
    canvas.polygon([(tip, 24), (back, 10), (back, 38)], WHITE)
    return canvas.finish()


def slot_frame():
    canvas = Canvas(96, 94)
    canvas.rounded(2, 2, 94, 92, 16, (30, 24, 44, 255), (200, 170, 240, 255), 3)
    canvas.rounded(10, 10, 86, 84, 12, (64, 52, 90, 255))
    return canvas.finish()


def cell_frame():
    width, height = CELL_SIZE
    canvas = Canvas(width, height)
    canvas.rounded(2, 2, width - 2, height - 2, 16, (30, 24, 44, 255), (120, 100, 160, 255), 2)
    return canvas.finish()


def locked_slot():
    """"menu_di_11.png": the picture of a locked slot, a padlock on a dark stone."""
    canvas = Canvas(72, 72)
    canvas.rounded(2, 2, 70, 70, 12, (24, 20, 32, 255), (90, 84, 100, 255), 2)
    steel = (190, 190, 205, 255)
    canvas.arc(36, 30, 11, 180, 360, steel, 5)
    canvas.line([(25, 30), (25, 36)], steel, 5)
    canvas.line([(47, 30), (47, 36)], steel, 5)
    canvas.rounded(19, 34, 53, 60, 5, steel, (110, 110, 125, 255), 2)
    canvas.circle(36, 45, 4, INK)
    canvas.line([(36, 46), (36, 53)], INK, 3)
    return canvas.finish()


def help_icon():
    canvas = Canvas(48, 48)
    canvas.circle(24, 24, 21, c.hsv(0.58, 0.6, 0.85), WHITE, 3)
    canvas.text(24, 25, "?", 28, WHITE)
    return canvas.finish()


def bar_frame():
    canvas = Canvas(408, 34)
    canvas.rounded(1, 1, 407, 33, 16, (60, 44, 30, 255), (120, 80, 50, 255), 2)
    return canvas.finish()


def bar_fill():
    canvas = Canvas(400, 26)
    canvas.rounded(0, 0, 400, 26, 12, (90, 200, 80, 255))
    canvas.rounded(4, 3, 396, 11, 5, (170, 240, 150, 160))
    return canvas.finish()


def plate(width, height):
    return c.panel_picture(width, height, PLATE, radius=20, outline=PLATE_EDGE, border=3)


def write_sheet():
    c.write_sheet(SHEET, {
        "menu_di_11.png": locked_slot(),
        "gem_slot_frame.png": slot_frame(),
        "gem_cell_frame.png": cell_frame(),
        "gem_plate_bonus.png": plate(176, 300),
        "gem_plate_slots.png": plate(464, 314),
        "gem_plate_bag.png": plate(684, 262),
        "gem_plate_bottom.png": plate(700, 150),
        "gem_button_green.png": c.button_picture(200, 70, GREEN),
        "gem_button_orange.png": c.button_picture(200, 70, ORANGE),
        "gem_button_blue.png": c.button_picture(200, 70, BLUE),
        "gem_button_off.png": c.button_picture(200, 70, GREY),
        "gem_arrow_left.png": arrow_picture(True, BLUE),
        "gem_arrow_right.png": arrow_picture(False, BLUE),
        "gem_arrow_left_off.png": arrow_picture(True, GREY),
        "gem_arrow_right_off.png": arrow_picture(False, GREY),
        "gem_help.png": help_icon(),
        "gem_bar_frame.png": bar_frame(),
        "gem_bar.png": bar_fill(),
        "gem_clear.png": Canvas(4, 4).finish(),
    })


# --- node helpers -----------------------------------------------------------------------------


def local(point):
    """A design point in the panel's own space."""
    return point[0] - PANEL_POSITION[0], point[1] - PANEL_POSITION[1]


def text(name, position, value="", font_size=24, color=WHITE[:3], **fields):
    return c.node("Text", name, position=position, text=value, fontSize=font_size,
                  textColor=color, **fields)


def image(name, frame, position, size=None, **fields):
    return c.node("ImageView", name, image=c.frame(frame), position=position, size=size,
                  **fields)


def button(name, position, colour="green", title=None, size=(200, 70), title_size=28,
           children=None, **fields):
    """A button of the panel's frames; disabled it turns grey."""
    return c.node("Button", name, children, normal=c.frame(f"gem_button_{colour}.png"),
                  disabled=c.frame("gem_button_off.png"), position=position, size=size,
                  title=title, titleSize=title_size if title else None, zoomOnPress=bool(title),
                  **fields)


def price_button(name, position, icon, label_name, price, colour="orange"):
    """A button showing a price: an icon and the label resting at y 30.97."""
    return button(name, position, colour, size=(200, 62), children=[
        image("deco_icon", icon, (62, PRICE_Y), (40, 40)),
        text(label_name, (118, PRICE_Y), price, 28, outlineColor=(100, 40, 10), outlineWidth=1),
    ])


def touch_area(size):
    return c.node("Button", "Button_4", normal=c.frame("gem_clear.png"), position=(0, 0),
                  size=size, z=2)


def close_button(position=(528, 410)):
    return c.node("Button", "Button_1", normal=c.frame("main_close.png"), position=position)


# --- the panel --------------------------------------------------------------------------------


def slot(index):
    return c.group(f"gem_{index}", [
        image("deco_frame", "gem_slot_frame.png", (0, 0)),
        image("Image_9", "menu_di_11.png", (0, 0), GEM_SIZE),
        text("Text_7", (0, -62), "未解锁", 18, outlineColor=(20, 10, 30), outlineWidth=1),
        touch_area(SLOT_AREA),
    ], position=local(SLOT_CENTRES[index]))


def cell(index):
    x, y = CELL_XS[index % 5], CELL_YS[index // 5]
    return c.group(f"gem_{index}_0", [
        image("deco_frame", "gem_cell_frame.png", (0, 0)),
        image("Image_9", "gem_01_01.png", (0, 4), GEM_SIZE, visible=False),
        text("Text_7", (48, -50), "x1", 22, anchor=(1, 0), outlineColor=(20, 10, 30),
             outlineWidth=2, visible=False),
        touch_area(CELL_SIZE),
    ], position=local((x, y)))


def bonus_list():
    x0, x1 = 24, 186
    nodes = [image("deco_bonus_plate", "gem_plate_bonus.png", local((104, 763))),
             text("deco_bonus_title", local((104, 886)), "宝石加成", 24, GOLD_TEXT,
                  outlineColor=(60, 30, 0), outlineWidth=1)]
    for k, (caption, colour) in enumerate(BONUSES):
        y = 842 - 52 * k
        nodes += [
            text(f"deco_bonus_{k}", local((x0, y)), caption, 18, colour[:3], anchor=(0, 0.5)),
            text(f"dmg_{k}", local((x1, y)), "0.00%", 18, anchor=(1, 0.5)),
        ]
    return nodes


def slot_frame_node():
    """"dikuang": the plate behind the slots, with the help button "Button_5"."""
    return c.node("ImageView", "dikuang", [
        text("deco_slots", (20, 352), "宝石槽", 26, anchor=(0, 0.5), outlineColor=(20, 10, 30),
             outlineWidth=1),
        text("deco_hint", (112, 352), "拖动宝石到槽里镶嵌，拖回背包卸下", 18, (200, 190, 220),
             anchor=(0, 0.5)),
        c.node("Button", "Button_5", normal=c.frame("gem_help.png"), position=(440, 352),
               zoomOnPress=True),
    ], image=c.frame("gem_plate_slots.png"), position=local((428, 763)))


def bag():
    return [
        text("deco_bag", local((36, 572)), "宝石背包", 26, anchor=(0, 0.5),
             outlineColor=(20, 10, 30), outlineWidth=1),
        c.node("Button", "Button_23_0", normal=c.frame("gem_arrow_left.png"),
               disabled=c.frame("gem_arrow_left_off.png"), position=local((600, 572))),
        c.node("Button", "Button_23_1", normal=c.frame("gem_arrow_right.png"),
               disabled=c.frame("gem_arrow_right_off.png"), position=local((672, 572))),
        image("deco_bag_plate", "gem_plate_bag.png", local((360, 403))),
        *[cell(k) for k in range(10)],
    ]


def shortcuts():
    """"di_3": the essence held ("Text_1"), the gem shop and the slot level."""
    return c.node("ImageView", "di_3", [
        text("deco_essence", (100, 112), "宝石精华", 22, (200, 190, 220)),
        image("deco_essence_icon", "boll_01.png", (56, 60), (48, 48)),
        text("Text_1", (90, 60), "0", 30, GOLD_TEXT, anchor=(0, 0.5), outlineColor=(60, 30, 0),
             outlineWidth=1),
        button("Button_1", (360, 66), "orange", "购买宝石", (190, 76)),
        button("Button_2", (572, 66), "blue", "宝石槽升级", (190, 76), title_size=26),
    ], image=c.frame("gem_plate_bottom.png"), position=local((360, 187)))


def help_page():
    width, height = HELP_SIZE
    lines = "\n".join(HELP_LINES)
    return c.node("Panel", "baoshibangzhu", [
        c.node("Panel", "deco_frame", [
            text("deco_title", (width / 2, height - 44), "宝石说明", 34, TITLE),
            text("deco_text", (width / 2, height / 2 + 20), lines, 24, DARK, size=(540, 520),
                 hAlign="left", vAlign="center"),
            button("Button_1", (width / 2, 62), "green", "知道了"),
        ], position=DIALOG_CENTRE, anchor=(0.5, 0.5), size=HELP_SIZE,
            backgroundImage=c.frame("main_dialog_tall.png")),
    ], size=PANEL_SIZE, backgroundColor=(0, 0, 0), backgroundOpacity=150, touchEnabled=True,
        visible=False, z=30)


# --- the dialogs under "erji" -----------------------------------------------------------------


def page(name, children, visible=False):
    return c.node("Panel", name, children, position=DIALOG_CENTRE, anchor=(0.5, 0.5),
                  size=DIALOG_SIZE, backgroundImage=c.frame("main_dialog.png"), visible=visible)


def title(value):
    return text("deco_title", (280, 395), value, 32, TITLE)


def note(value, y=250, size=26):
    return text("deco_text", (280, y), value, size, DARK)


def dialogs():
    gem_name = text("Text_2", (280, 395), "1级黄宝石", 32, TITLE)
    effect = text("Text_3", (280, 250), "金币掉落提高15%", 28, (200, 90, 30))
    placed = page("baoshijieshao", [
        gem_name, effect, close_button(),
        note("镶嵌中", 320, 22),
        button("Button_3", (280, 62), "orange", "卸下"),
    ])
    held = page("baoshizhuangbei", [
        gem_name, effect, close_button(),
        note("四颗同级宝石可以合成一颗高一级宝石", 160, 20),
        button("Button_24_0", (160, 62), "green", "镶嵌"),
        button("Button_3_0", (400, 62), "blue", "合成"),
    ])
    shop = page("goumaizuanshi", [
        title("购买宝石"),
        note("花费300钻石，随机获得一颗\n1~3级宝石"),
        price_button("Button_3", (160, 62), "main_diamond.png", "deco_price", "300"),
        button("Button_24", (400, 62), "green", "取消"),
    ])
    too_few_gems = page("baoshibuzu", [
        title("宝石不足"),
        note("需要四颗同级宝石才能合成，\n去商店购买更多宝石吧~"),
        button("Button_3", (160, 62), "orange", "去商店"),
        button("Button_24", (400, 62), "green", "返回"),
    ])
    too_few_diamonds = page("zuanshibuzu", [
        title("钻石不足"),
        note("钻石不够了，\n去获取更多钻石吧~"),
        button("Button_3", (160, 62), "orange", "获取钻石"),
        button("Button_24", (400, 62), "green", "取消"),
    ])
    unlock = page("jiesuo", [
        title("解锁宝石槽"), close_button(),
        text("deco_condition", (280, 340), "解锁条件", 24, DARK),
        text("Text_3", (274, 292), "通过", 30, DARK, anchor=(1, 0.5)),
        text("Text_4", (286, 292), "第20关", 30, (200, 90, 30), anchor=(0, 0.5)),
        image("deco_bar_frame", "gem_bar_frame.png", (280, 222)),
        c.node("LoadingBar", "successBar_2", image=c.frame("gem_bar.png"), position=(280, 222),
               percent=0),
        text("successnum", (280, 222), "0/20", 22, outlineColor=(40, 30, 20), outlineWidth=1),
        text("deco_or", (280, 150), "达成条件免费解锁，或花费钻石立即解锁", 20, DARK),
        button("Button_24_0", (160, 62), "green", "免费解锁"),
        price_button("Button_3_0", (400, 62), "main_diamond.png", "Text_9", "300"),
    ])
    level = page("baoshishengji", [
        title("宝石槽升级"), close_button(),
        text("Text_3_1", (280, 340), "Lv.0", 30, (200, 90, 30)),
        text("deco_now", (250, 290), "当前加成", 24, DARK, anchor=(1, 0.5)),
        text("Text_3", (270, 290), "0%", 26, DARK, anchor=(0, 0.5)),
        text("deco_next", (250, 245), "下一级加成", 24, DARK, anchor=(1, 0.5)),
        text("Text_3_0", (270, 245), "5%", 26, (40, 150, 50), anchor=(0, 0.5)),
        text("deco_rule", (280, 192), "每级使所有镶嵌宝石的效果提高5%", 20, DARK),
        text("deco_held", (250, 140), "拥有精华", 24, DARK, anchor=(1, 0.5)),
        image("deco_held_icon", "boll_01.png", (288, 140), (36, 36)),
        text("Text_1_0", (312, 140), "0", 26, DARK, anchor=(0, 0.5)),
        price_button("Button_3", (280, 62), "boll_01.png", "Text_9_0", "1", "blue"),
    ])
    return c.node("Panel", "erji", [placed, held, shop, too_few_gems, too_few_diamonds, unlock,
                                    level],
                  size=PANEL_SIZE, backgroundColor=(0, 0, 0), backgroundOpacity=150,
                  touchEnabled=True, visible=False, z=10)


def gem_panel():
    width, height = PANEL_SIZE
    return c.node("Panel", "Ui_gem", [
        text("deco_title", (40, height - 42), "宝石", 34, anchor=(0, 0.5),
             outlineColor=(20, 10, 30), outlineWidth=2),
        c.node("Button", "close", normal=c.frame("main_close.png"),
               position=(width - 40, height - 42)),
        *bonus_list(),
        slot_frame_node(),
        *[slot(s) for s in range(8)],
        *bag(),
        shortcuts(),
        image("Image_choose_gem", "gem_01_01.png", (0, 0), (84, 84), visible=False, z=20),
        help_page(),
        dialogs(),
    ], position=PANEL_POSITION, size=PANEL_SIZE, backgroundColor=BACKGROUND, touchEnabled=True,
        visible=False)
