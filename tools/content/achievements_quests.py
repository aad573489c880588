"""The achievements page "Ui_success" and the quest page "Ui_mission" of "Scene_main.csb", and
the sheet of their pictures.

tools/content/main_scene.py takes both pages' root nodes from achievement_panel() and
quest_panel(); each is a big panel (x 0..720, y 100..1130), hidden until the game shows it.

Sheet written here (one of the preloaded sheets the loading screen fills in for later content):

    Img_Effect/eff_spare_13.plist  the twelve achievement icons "success_ico_01.png" ..
                                   "success_ico_12.png", the claim button's pictures, the rows,
                                   bars, cards and gem places of both pages

Names the game relies on: the claim button's disabled pictures "success_button_locked.png"
(not reached yet) and "success_button_done.png" (taken, nothing left); the quest target's
trailing label "dmg_1_0" stands 16 units a digit plus 8 right of the leading label "dmg_1",
whose right edge is its position (anchor 1, 0.5), with the number "dmg_2" just after it.
"""

import common as c
import panels
from common import Canvas

SHEET = "Img_Effect/eff_spare_13.plist"

WHITE = (255, 255, 255, 255)
INK = (40, 30, 45, 255)
TITLE = (120, 50, 20)
DARK = (90, 60, 40)
GOLD_TEXT = (255, 220, 110)
PALE = (200, 190, 220)
PANEL_COLOR = (36, 28, 52)

WIDTH, HEIGHT = panels.BIG_PANEL_SIZE
HEADER_Y = HEIGHT - 42
LEFT = (0, 0.5)
RIGHT = (1, 0.5)

# Achievement rows.
ACHIEVEMENT_KINDS = 12
ROW_SIZE = (677, 140)
LIST_POSITION = (21.5, 14)
LIST_SIZE = (677, 930)
BAR_SIZE = (330, 24)
CLAIM_SIZE = (170, 64)
# Symbol and hue of each kind's icon, kind 0 first.
ICONS = [("升", 0.08), ("破", 0.0), ("宝", 0.55), ("级", 0.78), ("杀", 0.98), ("点", 0.6),
         ("金", 0.13), ("关", 0.33), ("技", 0.7), ("暴", 0.04), ("伤", 0.45), ("槽", 0.9)]

# The quest page.
DIGIT_WIDTH = 16
TARGET_FONT = 26
TARGET_Y = 668
COMPLETION_Y = 612
LEADING_RIGHT_X = 344
GEM_PLACES = 3
SLOT_SIZE = 96


def generate():
    write_sheet()


# --- pictures ---------------------------------------------------------------------------------


def claim_button(color, label):
    return c.button_picture(*CLAIM_SIZE, color, label, 28)


def achievement_icon(symbol, hue):
    from main_scene import square_icon
    return square_icon(88, c.hsv(hue, 0.6, 0.85), symbol)


def framed_picture(width, height, radius, inset):
    """A raised plate with a darker inset; inset is (x0, y0, x1, y1) from the top left."""
    canvas = Canvas(width, height)
    canvas.rounded(2, 6, width - 2, height - 2, radius, (20, 14, 30, 255))
    canvas.rounded(2, 2, width - 2, height - 6, radius, (64, 50, 88, 255), (150, 120, 200, 255),
                   3)
    canvas.rounded(*inset, radius * 0.7, (44, 34, 62, 255))
    return canvas.finish()


def bar_back_picture(width, height):
    canvas = Canvas(width, height)
    canvas.rounded(0, 0, width, height, height / 2, (20, 14, 30, 255), (150, 120, 200, 255), 2)
    return canvas.finish()


def card_picture(width, height):
    """A card with a band for its title."""
    return framed_picture(width, height, 26, (16, 16, width - 16, 70))


def slot_picture():
    canvas = Canvas(SLOT_SIZE, SLOT_SIZE)
    canvas.rounded(3, 3, SLOT_SIZE - 3, SLOT_SIZE - 3, 16, (44, 34, 62, 255), (255, 220, 130, 255),
                   3)
    return canvas.finish()


def hint_picture():
    """The small "?" that says a gem place opens its description."""
    canvas = Canvas(28, 28)
    canvas.circle(14, 14, 12, (255, 220, 130, 255), INK, 2)
    canvas.text(14, 15, "?", 18, INK)
    return canvas.finish()


def write_sheet():
    green, grey, gold = c.hsv(0.33, 0.65, 0.75), c.hsv(0.0, 0.0, 0.5), c.hsv(0.12, 0.45, 0.6)
    pictures = {f"success_ico_{k + 1:02d}.png": achievement_icon(symbol, hue)
                for k, (symbol, hue) in enumerate(ICONS)}
    pictures.update({
        "success_button_get.png": claim_button(green, "领取"),
        "success_button_get_down.png": claim_button(c.shade(green, 0.8), "领取"),
        "success_button_locked.png": claim_button(grey, "未达成"),
        "success_button_done.png": claim_button(gold, "已完成"),
        "success_row.png": framed_picture(*ROW_SIZE, 20, (18, 18, 122, 122)),
        "success_bar.png": c.bar_picture(*BAR_SIZE, (90, 200, 90, 255)),
        "success_bar_back.png": bar_back_picture(BAR_SIZE[0] + 6, BAR_SIZE[1] + 6),
        "quest_card.png": card_picture(660, 420),
        "quest_reward.png": card_picture(660, 400),
        "quest_slot.png": slot_picture(),
        "quest_hint.png": hint_picture(),
    })
    c.write_sheet(SHEET, pictures)


# --- node helpers -----------------------------------------------------------------------------


def image(name, frame_name, position, size=None, **fields):
    return c.node("ImageView", name, image=c.frame(frame_name), position=position, size=size,
                  **fields)


def claim(name, position):
    return c.node("Button", name, normal=c.frame("success_button_get.png"),
                  pressed=c.frame("success_button_get_down.png"),
                  disabled=c.frame("success_button_locked.png"), position=position,
                  enabled=False)


def header(title, label=None):
    nodes = [panels.text("deco_title", (40, HEADER_Y), title, 34, anchor=LEFT,
                         outlineColor=(20, 10, 30), outlineWidth=2),
             panels.close_button("close", (WIDTH - 40, HEADER_Y))]
    if label:
        nodes.append(panels.text("deco_label", (400, HEADER_Y), label, 24, PALE, anchor=RIGHT))
    return nodes


def big_panel(name, children):
    return c.node("Panel", name, children, position=panels.BIG_PANEL_POSITION,
                  size=panels.BIG_PANEL_SIZE, backgroundColor=PANEL_COLOR, touchEnabled=True,
                  visible=False)


# --- the achievements page --------------------------------------------------------------------


def achievement_row(index):
    """Row `index` of the list; the game fills it with the kind its display order puts there."""
    width, height = ROW_SIZE
    bar_x, bar_y = 135 + BAR_SIZE[0] / 2, 68
    return c.node("Panel", f"success_{index}", [
        image("head", f"success_ico_{index + 1:02d}.png", (70, 70), (88, 88)),
        panels.text("name", (135, 110), "", 26, anchor=LEFT, outlineColor=(20, 10, 30),
                    outlineWidth=1),
        image("deco_bar_back", "success_bar_back.png", (bar_x, bar_y)),
        c.node("LoadingBar", "successBar_2", image=c.frame("success_bar.png"),
               position=(bar_x, bar_y), size=BAR_SIZE, percent=0),
        panels.text("successnum", (bar_x, bar_y), "0/0", 18, outlineColor=(20, 10, 30),
                    outlineWidth=1),
        panels.text("dmg", (135, 28), "", 20, GOLD_TEXT, anchor=LEFT),
        claim("get", (width - 100, height / 2)),
    ], size=ROW_SIZE, backgroundImage=c.frame("success_row.png"))


def achievement_panel():
    rows = [achievement_row(k) for k in range(ACHIEVEMENT_KINDS)]
    return big_panel("Ui_success", [
        *header("成就", "全体英雄秒伤加成:"),
        panels.text("Text_1", (410, HEADER_Y), "0%", 28, GOLD_TEXT, anchor=LEFT,
                    outlineColor=(60, 30, 0), outlineWidth=1),
        c.node("ListView", "success_di", rows, position=LIST_POSITION, size=LIST_SIZE,
               itemMargin=8),
    ])


# --- the quest page ---------------------------------------------------------------------------


def story_card():
    """The quest's title, story, target stage and completion, on one card."""
    return [
        image("deco_card", "quest_card.png", (WIDTH / 2, 730)),
        panels.text("Text_1", (WIDTH / 2, 888), "", 34, GOLD_TEXT, outlineColor=(60, 30, 0),
                    outlineWidth=2),
        # Texts do not wrap: the stories carry their own line breaks.
        panels.text("jianjie", (WIDTH / 2, 770), "", 24, (255, 255, 255), box=(600, 120), hAlign="left",
                    vAlign="center"),
        panels.text("dmg_1", (LEADING_RIGHT_X, TARGET_Y), "目标：通过第", TARGET_FONT, PALE,
                    anchor=RIGHT),
        panels.text("dmg_2", (LEADING_RIGHT_X + 4, TARGET_Y), "5", TARGET_FONT, GOLD_TEXT,
                    anchor=LEFT),
        panels.text("dmg_1_0", (LEADING_RIGHT_X + DIGIT_WIDTH + 8, TARGET_Y), "关", TARGET_FONT,
                    PALE, anchor=LEFT),
        panels.text("deco_done", (LEADING_RIGHT_X, COMPLETION_Y), "完成度：", 24, PALE,
                    anchor=RIGHT),
        panels.text("wancheng_2", (LEADING_RIGHT_X + 4, COMPLETION_Y), "0%", 26,
                    (140, 230, 140), anchor=LEFT),
    ]


def gem_place(place, x, y):
    return c.group(f"gem_{place}_0", [
        image("deco_slot", "quest_slot.png", (0, 0)),
        image("Image_9", "gem_01_01.png", (0, 0), (72, 72)),
        image("deco_hint", "quest_hint.png", (34, 34)),
        c.node("Button", "Button_4", normal=c.frame("main_clear.png"), position=(0, 0),
               size=(SLOT_SIZE, SLOT_SIZE)),
    ], position=(x, y))


def reward_box():
    width, height = 660, 400
    middle = width / 2
    return c.node("Panel", "dikuang", [
        panels.text("deco_title", (middle, height - 42), "任务奖励", 28, GOLD_TEXT),
        c.sprite("deco_gold", c.frame("gold_00.png"), position=(110, 282)),
        panels.text("Text_2_0", (140, 282), "0", 28, anchor=LEFT, outlineColor=(60, 30, 0),
                    outlineWidth=1),
        c.sprite("deco_diamond", c.frame("main_diamond.png"), position=(400, 282)),
        panels.text("Text_2_1", (430, 282), "0", 28, anchor=LEFT, outlineColor=(20, 40, 70),
                    outlineWidth=1),
        *[gem_place(p, middle + (p - 1) * 150, 176) for p in range(GEM_PLACES)],
        claim("Button_1", (middle, 60)),
    ], position=(30, 60), size=(width, height), backgroundImage=c.frame("quest_reward.png"))


def gem_dialog():
    """"erji": what a reward gem does; "baoshijieshao" is its frame."""
    width, height = 520, 320
    return c.node("Panel", "erji", [
        panels.dialog("baoshijieshao", (width, height), "dialog_small", [
            panels.text("Text_2", (width / 2, height - 46), "", 32, TITLE),
            panels.text("Text_3", (width / 2, 170), "", 26, DARK),
            panels.button("Button_3", panels.picture("button_ok"), (width / 2, 58),
                          title="确定"),
        ], position=(WIDTH / 2, HEIGHT / 2)),
    ], size=panels.BIG_PANEL_SIZE, backgroundColor=(0, 0, 0), backgroundOpacity=150,
        touchEnabled=True, visible=False, z=10)


def quest_panel():
    return big_panel("Ui_mission", [
        *header("任务"),
        *story_card(),
        reward_box(),
        gem_dialog(),
    ])
