"""The hero level-up panel and the small panels of the main screen.

tools/content/main_scene.py builds "Scene_main.csb" and takes each of these panels' root nodes
from the functions below; each returns one node dict named as the game looks it up, hidden (the
game shows a panel by making its root visible). This module also writes the layouts these
panels load of their own:

    Obj_Layer_csd/Layer_about.csb   the about page the settings panel opens
    Obj_Layer_csd/Layer_get.csb     the reward pop-up ("Ui_get" is built from it) and its
                                    looping "light" animation
    Obj_Layer_csd/Layer_kefu.csb    the customer-service panel ("Ui_customer_service" is built
                                    from it) and its "show" and "close" animations

and their pictures, plain files under Img_Panel/ (no sheet to preload).

Frames of a panel, in design units (origin at the lower left):
- "Ui_lv_up", a big panel: x 0..720, y 100..1130, between the menu tabs at the bottom and the
  gold counter at the top, so both stay in reach while it is open;
- the others: the whole 720 x 1280 area; their dialogs sit over a dimmed screen that takes the
  touches, so nothing under an open dialog can be pressed (only the reward pop-up lets taps
  beside it through to the battle).

Numbers the game relies on: the price label "Text_9" of a level-up button rests at y 30.97 of
its button; the settings dialog is 503.12 wide, so the about button, moved to x 251.56 when
there is no more-games button, stands in its middle; the reward icon's holder "Image_3" is
117 x 117 (the icon sits at its centre, 58.5, 58.5) directly under a root at the origin, so its
position is a design point.
"""

import math

import common as c
from common import Canvas

BIG_PANEL_POSITION = (0, 100)
BIG_PANEL_SIZE = (720, 1030)
FULL_SCREEN = (720, 1280)
CENTRE = (360, 640)

ABOUT_LAYOUT = "Obj_Layer_csd/Layer_about.csb"
GET_LAYOUT = "Obj_Layer_csd/Layer_get.csb"
KEFU_LAYOUT = "Obj_Layer_csd/Layer_kefu.csb"

WHITE = (255, 255, 255, 255)
INK = (40, 30, 45, 255)
CREAM = (250, 240, 220, 255)
BROWN = (120, 80, 50, 255)
TITLE = (120, 50, 20)
DARK = (90, 60, 40)
GOLD_TEXT = (255, 220, 110)

# The hero rows of the level-up list.
ROW_SIZE = (677, 220)
LIST_POSITION = (21.5, 14)
LIST_SIZE = (677, 930)
ROW_MARGIN = 8
PRICE_BUTTON_POSITION = (582, 166)
PRICE_Y = 30.97
SKILL_SLOTS = 7
# Icons of the slots' skill kinds in the template row (the game sets them per hero).
MAIN_HERO_SKILL_ICONS = [f"skill_{k:02d}.png" for k in range(1, 8)]

SETTING_FRAME = (503.12, 600)
ABOUT_FRAME = (560, 540)
REWARD_START = (360.39, 673)
REWARD_HOLDER = 117
LIGHT_FRAMES = 120
KEFU_SHOW_END = 18
KEFU_CLOSE = (24, 36)


def generate():
    write_pictures()
    write_about_layer()
    write_get_layer()
    write_kefu_layer()


# --- pictures ---------------------------------------------------------------------------------


def picture(name):
    return c.file(f"Img_Panel/{name}.png")


def dialog_picture(width, height):
    canvas = Canvas(width, height)
    canvas.rounded(2, 6, width - 2, height - 2, 28, c.shade(BROWN, 0.7))
    canvas.rounded(2, 2, width - 2, height - 6, 28, CREAM, BROWN, 6)
    canvas.rounded(18, 18, width - 18, 72, 16, (240, 226, 200, 255))
    return canvas.finish()


def row_picture():
    width, height = ROW_SIZE
    canvas = Canvas(width, height)
    canvas.rounded(2, 4, width - 2, height - 2, 22, (20, 14, 30, 255))
    canvas.rounded(2, 2, width - 2, height - 6, 22, (64, 50, 88, 255), (150, 120, 200, 255), 3)
    # Picture rows count from the top: the head stands high, the skill slots low in the row.
    canvas.rounded(20, 20, 104, 104, 42, (44, 34, 62, 255))  # behind the head
    canvas.rounded(12, height - 96, 468, height - 12, 16, (44, 34, 62, 255))  # skill slots
    return canvas.finish()




def close_picture():
    canvas = Canvas(56, 56)
    canvas.circle(28, 28, 25, (220, 70, 70, 255), WHITE, 3)
    canvas.line([(19, 19), (37, 37)], WHITE, 5)
    canvas.line([(37, 19), (19, 37)], WHITE, 5)
    return canvas.finish()


def light_picture():
    """Rays around the reward icon over a soft glow; the "light" animation turns them."""
    size = 240
    canvas = Canvas(size, size)
    r = size / 2
    for i in range(12):
        start = math.radians(i * 30)
        end = math.radians(i * 30 + 14)
        canvas.polygon([(r, r), (r + r * math.cos(start), r + r * math.sin(start)),
                        (r + r * math.cos(end), r + r * math.sin(end))], (255, 236, 150, 90))
    for i in range(10):
        canvas.circle(r, r, r * 0.6 - i * 6, (255, 245, 190, 10 + i * 5))
    return canvas.finish()


def disc_picture():
    canvas = Canvas(REWARD_HOLDER, REWARD_HOLDER)
    r = REWARD_HOLDER / 2
    canvas.circle(r, r, r - 2, (60, 40, 90, 200), (255, 230, 150, 255), 4)
    canvas.circle(r, r - 4, r - 18, (255, 255, 255, 40))
    return canvas.finish()


def write_pictures():
    green, orange, blue = c.hsv(0.33, 0.65, 0.75), c.hsv(0.09, 0.8, 0.95), c.hsv(0.58, 0.6, 0.85)
    pictures = {
        "lvup_row": row_picture(),
        "dialog": dialog_picture(560, 440),
        "dialog_small": dialog_picture(520, 320),
        "dialog_setting": dialog_picture(504, 600),
        "dialog_about": dialog_picture(*ABOUT_FRAME),
        "dialog_kefu": dialog_picture(520, 420),
        "button_ok": c.button_picture(200, 70, green),
        "button_go": c.button_picture(200, 70, orange),
        "button_blue": c.button_picture(220, 70, blue),
        "button_small": c.button_picture(72, 48, orange),
        "close": close_picture(),
        "clear": Canvas(4, 4).finish(),
        "caption_plate": c.panel_picture(380, 64, (28, 22, 44, 220), radius=32,
                                         outline=(255, 230, 150, 255), border=3),
        "reward_disc": disc_picture(),
        "reward_light": light_picture(),
    }
    for name, image in pictures.items():
        c.write_png(f"Img_Panel/{name}.png", image)


# --- node helpers -----------------------------------------------------------------------------


def text(name, position, value="", font_size=24, color=(255, 255, 255), box=None, **fields):
    """A label; with a box its text is laid out inside that size."""
    return c.node("Text", name, position=position, text=value, fontSize=font_size,
                  textColor=color, size=box, **fields)


def button(name, image, position, size=None, title=None, title_size=28, children=None, **fields):
    """A button of a picture file (picture()) or a sheet frame (c.frame())."""
    return c.node("Button", name, children, normal=image, position=position, size=size,
                  title=title, titleSize=title_size if title else None, zoomOnPress=bool(title),
                  **fields)


def close_button(name, position):
    return button(name, picture("close"), position)


def dimmed_screen(name, children, opacity=150, **fields):
    """A hidden full-screen panel that dims what lies under it and takes every touch."""
    return c.node("Panel", name, children, size=FULL_SCREEN, backgroundColor=(0, 0, 0),
                  backgroundOpacity=opacity, touchEnabled=True, visible=False, **fields)


def dialog(name, size, background, children, position=CENTRE, **fields):
    """A dialog frame centred on position; its children are placed in its own space."""
    return c.node("Panel", name, children, position=position, anchor=(0.5, 0.5), size=size,
                  backgroundImage=picture(background), **fields)


def placeholder(name, position, size):
    """A hidden panel that takes the touches landing on it while shown (main_scene.py holds the
    panels of later work this way)."""
    return c.node("Panel", name, position=position, size=size, visible=False, touchEnabled=True,
                  backgroundColor=(20, 16, 30), backgroundOpacity=170)


# --- the hero level-up panel ------------------------------------------------------------------


def price_button(name, normal, pressed, visible=True):
    """A level-up button: a coin and its price label "Text_9" resting at y 30.97."""
    return c.node("Button", name, [
        c.sprite("deco_coin", c.frame("gold_00.png"), position=(34, PRICE_Y), scale=0.55),
        text("Text_9", (92, PRICE_Y), "0", 26, outlineColor=(60, 30, 0), outlineWidth=1),
    ], normal=c.frame(normal), pressed=c.frame(pressed), position=PRICE_BUTTON_POSITION,
        size=(150, 70), visible=visible)


def skill_slot(slot):
    return c.group(f"skill_{slot}", [
        # The lock notice above the glyph and the unlock level under it, clear of the glyph.
        c.node("ImageView", "Image_4", image=c.frame(MAIN_HERO_SKILL_ICONS[slot]),
               position=(0, 0), size=(44, 44)),
        text("Text_10_0", (0, 32), "未解锁", 13, (220, 210, 235), outlineColor=(0, 0, 0),
             outlineWidth=1),
        text("Text_10", (0, -32), "lv10", 14, GOLD_TEXT, outlineColor=(0, 0, 0),
             outlineWidth=1),
        button("Button_4", picture("clear"), (0, 0), (62, 84), z=1),
    ], position=(50 + 64 * slot, 54))


def hero_row():
    """The row template "hero"; the game copies it for every hero."""
    left = (0, 0.5)
    return c.node("Panel", "hero", [
        c.node("ImageView", "head", image=c.frame("menu_head_00.png"), position=(62, 158)),
        text("name", (118, 190), "", 28, anchor=left, outlineColor=(20, 10, 30), outlineWidth=1),
        text("level", (118, 152), "Lv.1", 22, GOLD_TEXT, anchor=left),
        text("dmg", (230, 152), "0", 22, anchor=left),
        text("dmg_0", (118, 118), "伤害占比", 20, (200, 190, 220), anchor=left),
        text("dmg_1", (214, 118), "0%", 20, anchor=left),
        price_button("levelup_01", "menu_levelup_01.png", "menu_levelup_02.png"),
        price_button("levelup_02", "menu_levelup_03.png", "menu_levelup_04.png", visible=False),
        button("x10", picture("button_small"), (546, 92), title="x10", title_size=24),
        button("x100", picture("button_small"), (626, 92), title="x100", title_size=22),
        *[skill_slot(slot) for slot in range(SKILL_SLOTS)],
    ], size=ROW_SIZE, backgroundImage=picture("lvup_row"))


def skill_page():
    """"Panel_1" of the panel's own dialog: what a hero skill does and when it unlocks."""
    return dialog("Panel_1", (560, 440), "dialog", [
        text("Text_2", (280, 395), "", 32, TITLE),
        c.node("ImageView", "Image_5", image=c.frame("skill_12.png"), position=(280, 290),
               size=(96, 96)),
        text("Text_3", (280, 200), "", 24, DARK),
        text("Text_4", (280, 135), "", 24, (200, 50, 40)),
        close_button("Button_1", (528, 410)),
        button("Button_3", picture("button_ok"), (280, 62), title="确定"),
    ], position=(360, 515))


def gold_page():
    """"Panel_2": not enough gold, with the way to the shop."""
    return dialog("Panel_2", (560, 440), "dialog", [
        text("deco_title", (280, 395), "金币不足", 32, TITLE),
        text("deco_text", (280, 240), "金币不够了，\n去商店换取更多资源吧~", 26, DARK),
        button("Button_3", picture("button_go"), (160, 62), title="去商店"),
        button("Button_24", picture("button_ok"), (400, 62), title="取消"),
    ], position=(360, 515), visible=False)


def lv_up_panel():
    width, height = BIG_PANEL_SIZE
    return c.node("Panel", "Ui_lv_up", [
        text("deco_title", (40, height - 42), "英雄", 34, anchor=(0, 0.5),
             outlineColor=(20, 10, 30), outlineWidth=2),
        text("deco_total", (330, height - 42), "英雄总秒伤:", 24, (200, 190, 220),
             anchor=(1, 0.5)),
        text("Text_1", (340, height - 42), "0", 28, GOLD_TEXT, anchor=(0, 0.5),
             outlineColor=(60, 30, 0), outlineWidth=1),
        close_button("close", (width - 40, height - 42)),
        c.node("ListView", "hero_di", [hero_row()], position=LIST_POSITION, size=LIST_SIZE,
               itemMargin=ROW_MARGIN),
        c.node("Panel", "erji", [skill_page(), gold_page()], size=BIG_PANEL_SIZE,
               backgroundColor=(0, 0, 0), backgroundOpacity=150, touchEnabled=True,
               visible=False, z=10),
    ], position=BIG_PANEL_POSITION, size=BIG_PANEL_SIZE, backgroundColor=(36, 28, 52),
        touchEnabled=True, visible=False)


# --- settings and its about page --------------------------------------------------------------


def setting_panel():
    width, height = SETTING_FRAME
    middle = width / 2
    return dimmed_screen("Ui_setting", [
        dialog("deco_frame", SETTING_FRAME, "dialog_setting", [
            text("deco_title", (middle, height - 46), "设置", 34, TITLE),
            close_button("Button_1", (width - 30, height - 30)),
            text("deco_music", (110, 440), "音乐", 28, DARK),
            button("kaiguan_0", c.frame("menu_button_38.png"), (320, 440)),
            text("deco_effects", (110, 350), "音效", 28, DARK),
            button("kaiguan_1", c.frame("menu_button_40.png"), (320, 350)),
            button("Button_5", picture("button_blue"), (middle, 240), title="修改昵称"),
            button("Button_6_0", picture("button_ok"), (141, 110), title="关于"),
            button("Button_6_1", picture("button_go"), (362, 110), title="更多游戏"),
        ]),
    ])


def write_about_layer():
    root = c.node("Panel", "Layer_about", [
        dialog("deco_frame", ABOUT_FRAME, "dialog_about", [
            text("deco_title", (280, ABOUT_FRAME[1] - 46), "关于游戏", 34, TITLE),
            close_button("Button_1", (528, ABOUT_FRAME[1] - 30)),
            # The host's text, shown as it comes: its own line breaks lay it out.
            text("Text_3", (280, (ABOUT_FRAME[1] - 80) / 2), "", 23, DARK,
                 box=(490, ABOUT_FRAME[1] - 120), hAlign="left", vAlign="top"),
        ]),
    ], size=FULL_SCREEN, backgroundColor=(0, 0, 0), backgroundOpacity=150, touchEnabled=True)
    c.write_layout(ABOUT_LAYOUT, c.layout(root))


# --- the notice -------------------------------------------------------------------------------


def message_panel():
    return dimmed_screen("Ui_message", [
        dialog("erji", (520, 320), "dialog_small", [
            text("deco_title", (260, 274), "提示", 32, TITLE),
            button("Button_46", picture("button_ok"), (260, 58), title="确定"),
        ]),
        dialog("erji_0", (520, 320), "dialog_small", [
            text("deco_title", (260, 274), "提示", 32, TITLE),
            c.sprite("deco_diamond", c.frame("main_diamond.png"), position=(260, 190)),
            button("Button_24", picture("button_ok"), (260, 58), title="确定"),
        ], visible=False),
        # Shared by both dialogs, above them.
        text("Text_3", (360, 625), "", 30, DARK, box=(440, 90), hAlign="center",
             vAlign="center", z=1),
    ], opacity=120)


# --- the reward pop-up ------------------------------------------------------------------------


def write_get_layer():
    holder = REWARD_HOLDER / 2
    root = c.node("Panel", "Layer_get", [
        c.node("ImageView", "Image_2", image=picture("caption_plate"), position=(360.39, 540)),
        text("Text_1", (360.39, 540), "", 28, GOLD_TEXT, outlineColor=(60, 30, 0),
             outlineWidth=1),
        c.node("ImageView", "Image_3", [
            c.sprite("light", picture("reward_light"), position=(holder, holder), z=-1),
        ], image=picture("reward_disc"), position=REWARD_START,
            size=(REWARD_HOLDER, REWARD_HOLDER)),
        # The whole pop-up collects; taps beside it reach the battle.
        button("Button_1", picture("clear"), (360.39, 620), (380, 320)),
    ], size=FULL_SCREEN)
    tl = c.timeline([c.animation("light", 0, LIGHT_FRAMES - 1)], [
        c.track("light", "rotation", [(0, 0), (LIGHT_FRAMES - 1, 357)]),
        c.track("light", "scale", [(0, 0.9), (LIGHT_FRAMES // 2, 1.05), (LIGHT_FRAMES - 1, 0.9)]),
    ])
    c.write_layout(GET_LAYOUT, c.layout(root, tl))


def get_reward_panel():
    return c.file_node("Ui_get", GET_LAYOUT, position=(0, 0), visible=False)


# --- customer service -------------------------------------------------------------------------


def write_kefu_layer():
    root = c.node("Panel", "Layer_kefu", [
        dialog("deco_frame", (520, 420), "dialog_kefu", [
            text("deco_title", (260, 374), "客服中心", 32, TITLE),
            close_button("Button_2", (490, 390)),
            text("deco_text", (260, 230), "遇到问题了吗？\n联系客服，我们会尽快为您处理。", 24,
                 DARK),
            button("Button_1", picture("button_go"), (260, 70), title="联系客服"),
        ]),
    ], size=FULL_SCREEN, backgroundColor=(0, 0, 0), backgroundOpacity=150, touchEnabled=True)
    start, end = KEFU_CLOSE
    tl = c.timeline([c.animation("show", 0, KEFU_SHOW_END), c.animation("close", start, end)], [
        c.track("deco_frame", "scale", [(0, 0.3), (12, 1.06), (KEFU_SHOW_END, 1), (start, 1),
                                        (end, 0.3)]),
        c.track("deco_frame", "opacity", [(0, 0), (8, 255), (start, 255), (end, 0)]),
    ])
    c.write_layout(KEFU_LAYOUT, c.layout(root, tl))


def customer_service_panel():
    return c.file_node("Ui_customer_service", KEFU_LAYOUT, position=(0, 0), visible=False)


def level_up_button_centre(row):
    """Where the level-up (or hire) button of list row `row` sits in design units while the panel
    is open: the list lays its rows out from its top edge down."""
    row_top = BIG_PANEL_POSITION[1] + LIST_POSITION[1] + LIST_SIZE[1] - row * (
        ROW_SIZE[1] + ROW_MARGIN)
    x, y = PRICE_BUTTON_POSITION
    return BIG_PANEL_POSITION[0] + LIST_POSITION[0] + x, row_top - ROW_SIZE[1] + y
