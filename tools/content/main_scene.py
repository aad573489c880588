"""Content of the main screen: the layout "Scene_main.csb", the HUD's sheets, the main hero, the
skill, chest, number, banner and appear effects, and the bitmap font of the damage numbers.

Sheets written here (the loading screen loads every sheet before the main screen is built):

    Img_UI/main_ui.plist       HUD bars, plates, stage circles, dialog frames, masks
    Img_UI/menu_button.plist   menu tabs, side buttons, "menu_button_NN.png" buttons
    Img_UI/menu_levelup.plist  "menu_levelup_NN.png" buttons and the ask-first check box
    Img_UI/skill.plist         "skill_01.png" .. "skill_15.png", locked "skill_0N_01.png"
    Img_UI/menu_head.plist     "menu_head_00.png" .. "menu_head_17.png", framed "_01" heads
    Img_UI/iteam.plist         the four scrolls "iteam_01.png" .. "iteam_04.png"
    Img_Effect/eff_main.plist  chest, lava, auras, speed-up, appear burst, banner, boss glow

The main layout follows the screen's fixed points: diamonds at (90, 1224), coins fly to
(590, 1160) and gold pop-ups to (647, 1165) beside "Text_gold", monsters wander over x 180..540,
y 340..940 inside "Node_game", heroes stand beside the field, skills, scrolls and menu tabs sit
at the bottom. Panels of other areas come from panels.py or are hidden placeholders.

Frame numbers the game relies on: the chest lands in "animation0" (frames 0..40) and opens in
"animation1" (past frame 40); damage numbers rise in "animation0" and crits in "animation1".
"""

import math

from PIL import ImageFont

import achievements_quests
import common as c
import daily_online
import gem_panel
import gift_cards
import panels
import rank_shop
from common import Canvas

# Display names of heroes 0..8; the game's MyMainMenu::heroNames holds the same list.
HERO_NAMES = ["剑士", "炎法师", "弓箭手", "游侠", "女巫", "武僧", "枪手", "舞姬", "骑士"]
HERO_COLORS = [
    c.hsv(0.60, 0.35, 0.95),
    c.hsv(0.02, 0.75, 0.90),
    c.hsv(0.58, 0.70, 0.90),
    c.hsv(0.33, 0.65, 0.75),
    c.hsv(0.78, 0.55, 0.85),
    c.hsv(0.12, 0.80, 0.95),
    c.hsv(0.50, 0.60, 0.70),
    c.hsv(0.92, 0.55, 0.90),
    c.hsv(0.66, 0.45, 0.55),
]

WHITE = (255, 255, 255, 255)
INK = (40, 30, 45, 255)
GOLD = (255, 205, 60, 255)
PLATE = (28, 22, 44, 210)


# Where things stand (design units, origin at the lower left).
MAIN_HERO_POSITION = (360, 205)
HERO_POSITIONS = {  # heroes 1, 3, 5, 7 stand left and shoot right; 2, 4, 6, 8 the other way
    1: (95, 360), 3: (95, 520), 5: (95, 680), 7: (95, 840),
    2: (625, 360), 4: (625, 520), 6: (625, 680), 8: (625, 840),
}
FIELD_CENTRE = (360, 640)
STRIP_Y = 1090
STRIP_X = [80, 160, 240, 320, 400]
SKILL_Y = 150
ITEM_Y = 250
ITEM_X = [55, 145, 575, 665]
TAB_Y = 50

# Timeline frames.
CHEST_LANDED = 40
CHEST_OPEN_END = 100
NUM_NORMAL_END = 40
NUM_CRIT_START, NUM_CRIT_END = 41, 90
NUM_NORMAL_SCALE, NUM_CRIT_SCALE = 0.8, 1.0
HERO_IDLE_END = 59
HERO_MOVE_FRAMES = 24

SKILL_SYMBOLS = ["火", "死", "熔", "狂", "怒", "血", "贪"]
SKILL_COLORS = [c.hsv(0.08, 0.8, 0.95), c.hsv(0.75, 0.5, 0.6), c.hsv(0.02, 0.9, 0.9),
                c.hsv(0.98, 0.8, 0.85), c.hsv(0.1, 0.9, 0.95), c.hsv(0.95, 0.85, 0.7),
                c.hsv(0.14, 0.85, 0.95)]
# Icons of the heroes' passive skill kinds 0..7: frame number, symbol, hue.
KIND_ICONS = [(12, "强", 0.58), (15, "全", 0.45), (8, "爆", 0.02), (14, "魔", 0.75),
              (11, "祭", 0.9), (13, "金", 0.13), (9, "准", 0.33), (10, "破", 0.0)]
ITEMS = [("金", c.hsv(0.13, 0.8, 0.95)), ("力", c.hsv(0.0, 0.75, 0.9)),
         ("时", c.hsv(0.55, 0.7, 0.9)), ("魔", c.hsv(0.78, 0.6, 0.9))]
TABS = ["英雄", "宝石", "任务", "成就", "排行", "商店"]


def generate():
    write_ui_sheets()
    write_effect_sheet()
    write_background()
    write_damage_font()
    write_main_hero()
    write_chest()
    write_skill_effects()
    write_appear_effect()
    write_name_banners()
    write_boss_button_effect()
    write_damage_number()
    write_scene()


# --- drawing helpers --------------------------------------------------------------------------






def round_icon(diameter, color, label, label_size=None):
    canvas = Canvas(diameter, diameter)
    r = diameter / 2
    canvas.circle(r, r, r - 1, c.shade(color, 0.5))
    canvas.circle(r, r - 1, r - 4, color, WHITE, 2)
    canvas.cjk_text(r, r - 1, label, label_size or diameter * 0.36, WHITE, INK, 1.5)
    return canvas.finish()


def square_icon(size, color, symbol, locked=False):
    canvas = Canvas(size, size)
    if locked:
        color = (110, 110, 120, 255)
    canvas.rounded(2, 2, size - 2, size - 2, 14, c.shade(color, 0.5))
    canvas.rounded(4, 4, size - 4, size - 6, 12, color, WHITE, 2.5)
    canvas.circle(size / 2, size / 2 - 1, size * 0.3, c.shade(color, 1.3)[:3] + (150,))
    canvas.cjk_text(size / 2, size / 2 - 1, symbol, size * 0.42, WHITE, INK, 2)
    if locked:
        canvas.rounded(size * 0.56, size * 0.6, size * 0.86, size * 0.86, 4, (60, 60, 70, 255))
        canvas.arc(size * 0.71, size * 0.6, size * 0.1, 180, 360, (60, 60, 70, 255), 3)
    return canvas.finish()


def track(node_path, prop, keys):
    """A track whose keys may name a frame twice (a stagger that starts at frame 0): the later
    key of a frame wins."""
    merged = {}
    for frame_number, value in keys:
        merged[frame_number] = value
    return c.track(node_path, prop, sorted(merged.items(), key=lambda item: item[0]))


def gradient(width, height, top, bottom):
    canvas = Canvas(width, height)
    for y in range(height):
        t = y / max(1, height - 1)
        color = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(4))
        canvas.rounded(0, y, width, y + 1.2, 0, color)
    return canvas.finish()




# --- sheets of the interface ------------------------------------------------------------------


def write_ui_sheets():
    write_main_ui_sheet()
    write_menu_button_sheet()
    write_levelup_sheet()
    write_skill_sheet()
    write_head_sheet()
    write_item_sheet()


def write_main_ui_sheet():

    stage = Canvas(64, 64)
    stage.circle(32, 32, 30, (255, 240, 200, 255), INK, 3)
    stage.circle(32, 32, 23, (250, 200, 90, 255))
    boss = Canvas(64, 64)
    boss.polygon([(10, 22), (6, 2), (24, 14)], (250, 240, 220, 255), INK, 2)
    boss.polygon([(54, 22), (58, 2), (40, 14)], (250, 240, 220, 255), INK, 2)
    boss.circle(32, 34, 28, (255, 210, 200, 255), INK, 3)
    boss.circle(32, 34, 21, (220, 60, 60, 255))
    lock = Canvas(64, 64)
    lock.circle(32, 32, 30, (30, 26, 40, 170))
    lock.rounded(21, 30, 43, 48, 4, (200, 200, 210, 255))
    lock.arc(32, 30, 8, 180, 360, (200, 200, 210, 255), 4)

    clock = Canvas(36, 36)
    clock.circle(18, 18, 16, WHITE, INK, 2.5)
    clock.line([(18, 18), (18, 8)], INK, 2.5)
    clock.line([(18, 18), (25, 21)], INK, 2.5)

    close = Canvas(56, 56)
    close.circle(28, 28, 25, (220, 70, 70, 255), WHITE, 3)
    close.line([(19, 19), (37, 37)], WHITE, 5)
    close.line([(37, 19), (19, 37)], WHITE, 5)

    mask = Canvas(88, 88)
    mask.rounded(4, 4, 84, 82, 12, (10, 8, 20, 160))
    item_mask = Canvas(84, 84)
    item_mask.rounded(4, 4, 80, 80, 12, (10, 8, 20, 160))
    count = Canvas(30, 30)
    count.circle(15, 15, 13, (40, 30, 60, 230), WHITE, 2)
    clear = Canvas(4, 4)

    pictures = {
        "main_bar_top.png": gradient(16, 170, (24, 18, 40, 235), (24, 18, 40, 0)),
        "main_bar_bottom.png": gradient(16, 300, (24, 18, 40, 0), (24, 18, 40, 240)),
        "main_plate.png": c.panel_picture(200, 52, PLATE, radius=26, outline=(255, 255, 255, 90),
                                          border=2),
        "main_strip.png": c.panel_picture(420, 80, PLATE, radius=40),
        "main_diamond.png": c.diamond_picture(52),
        "main_stage.png": stage.finish(),
        "main_stage_boss.png": boss.finish(),
        "main_stage_lock.png": lock.finish(),
        "main_time_frame.png": c.panel_picture(300, 30, (20, 16, 30, 230), radius=15,
                                               outline=(255, 230, 200, 255), border=2),
        "main_time_bar.png": c.bar_picture(292, 20, (235, 90, 50, 255)),
        "main_time_icon.png": clock.finish(),
        "main_hp_frame.png": c.panel_picture(420, 30, (20, 16, 30, 230), radius=15,
                                             outline=(255, 255, 255, 200), border=2),
        "main_hp_bar.png": c.bar_picture(412, 22, (90, 210, 80, 255)),
        "main_name_plate.png": c.panel_picture(116, 40, PLATE, radius=12),
        "main_skill_mask.png": mask.finish(),
        "main_item_mask.png": item_mask.finish(),
        "main_count.png": count.finish(),
        "main_dialog.png": c.panel_picture(560, 440, (250, 240, 220, 255), radius=28,
                                           outline=(120, 80, 50, 255), border=6),
        "main_dialog_tall.png": c.panel_picture(600, 820, (250, 240, 220, 255), radius=28,
                                                outline=(120, 80, 50, 255), border=6),
        "main_close.png": close.finish(),
        "main_button_ok.png": c.button_picture(200, 70, c.hsv(0.33, 0.65, 0.75), "确定"),
        "main_button_pay.png": c.button_picture(200, 62, c.hsv(0.09, 0.8, 0.95)),
        "main_boss_go.png": c.button_picture(195, 80, c.hsv(0.0, 0.75, 0.85), "挑战BOSS", 28),
        "main_boss_back.png": c.button_picture(195, 80, c.hsv(0.62, 0.45, 0.7), "离开BOSS", 28),
        "main_boss_go_off.png": c.button_picture(195, 80, c.hsv(0.0, 0.0, 0.5), "挑战BOSS", 28),
        "main_name_button.png": c.panel_picture(250, 64, PLATE, radius=32),
        "main_clear.png": clear.finish(),
    }
    c.write_sheet("Img_UI/main_ui.plist", pictures)


def write_menu_button_sheet():
    pictures = {}
    for i, label in enumerate(TABS):
        color = c.hsv(0.08 + i * 0.13, 0.55, 0.85)
        canvas = Canvas(116, 92)
        canvas.rounded(2, 4, 114, 90, 18, c.shade(color, 0.5))
        canvas.rounded(2, 2, 114, 86, 18, color, WHITE, 2.5)
        canvas.circle(58, 34, 20, c.shade(color, 1.35), INK, 2)
        canvas.cjk_text(58, 34, label[0], 22, INK)
        canvas.cjk_text(58, 70, label, 20, WHITE, INK, 1.5)
        pictures[f"menu_tab_{i:02d}.png"] = canvas.finish()
    side = [("set", "设置", 0.6), ("kefu", "客服", 0.5), ("card_life", "终身", 0.12),
            ("card_month", "月卡", 0.08), ("daily", "每日", 0.33), ("online", "在线", 0.45),
            ("gift", "签到", 0.95), ("info", "说明", 0.7), ("spare", "活动", 0.85)]
    for name, label, hue in side:
        pictures[f"menu_side_{name}.png"] = round_icon(60, c.hsv(hue, 0.6, 0.85), label, 18)
    use = {"07": (0.0, 0.0, 0.6), "08": (0.0, 0.0, 0.5), "13": (0.33, 0.65, 0.75),
           "14": (0.33, 0.65, 0.6), "29": (0.58, 0.6, 0.85), "30": (0.58, 0.6, 0.7)}
    for number, (h, s, v) in use.items():
        pictures[f"menu_button_{number}.png"] = c.button_picture(200, 70, c.hsv(h, s, v), "使用")
    switches = {"38": ("音乐 开", True), "39": ("音乐 关", False), "40": ("音效 开", True),
                "41": ("音效 关", False)}
    for number, (label, on) in switches.items():
        color = c.hsv(0.33, 0.6, 0.8) if on else c.hsv(0.0, 0.0, 0.55)
        pictures[f"menu_button_{number}.png"] = c.button_picture(160, 60, color, label, 24)
    c.write_sheet("Img_UI/menu_button.plist", pictures)


LEVELUP_TITLE_Y = 15


def write_levelup_sheet():
    pictures = {}
    buttons = {1: ("升级", 0.33), 3: ("解锁", 0.75), 21: ("雇佣", 0.09), 23: ("突破", 0.0)}
    for number, (label, hue) in buttons.items():
        # The title keeps to the top third: the price line ("Text_9") runs below it.
        pictures[f"menu_levelup_{number:02d}.png"] = c.button_picture(
            150, 70, c.hsv(hue, 0.65, 0.88), label, 19, LEVELUP_TITLE_Y)
        pictures[f"menu_levelup_{number + 1:02d}.png"] = c.button_picture(
            150, 70, c.hsv(hue, 0.65, 0.7), label, 19, LEVELUP_TITLE_Y + 4)
    for number, checked in ((25, True), (26, False)):
        box = Canvas(44, 44)
        box.rounded(3, 3, 41, 41, 8, WHITE, INK, 3)
        if checked:
            box.line([(11, 23), (19, 32), (34, 12)], (40, 160, 60, 255), 5)
        pictures[f"menu_levelup_{number}.png"] = box.finish()
    c.write_sheet("Img_UI/menu_levelup.plist", pictures)


def write_skill_sheet():
    pictures = {}
    for i, symbol in enumerate(SKILL_SYMBOLS):
        pictures[f"skill_{i + 1:02d}.png"] = square_icon(88, SKILL_COLORS[i], symbol)
        pictures[f"skill_{i + 1:02d}_01.png"] = square_icon(88, SKILL_COLORS[i], symbol, True)
    for number, symbol, hue in KIND_ICONS:
        pictures[f"skill_{number:02d}.png"] = square_icon(88, c.hsv(hue, 0.6, 0.85), symbol)
    c.write_sheet("Img_UI/skill.plist", dict(sorted(pictures.items())))


def head_picture(color, label, framed):
    canvas = Canvas(80, 80)
    canvas.circle(40, 40, 38, c.shade(color, 0.5))
    canvas.circle(40, 40, 35, color)
    canvas.circle(40, 44, 20, (250, 222, 195, 255), INK, 2)
    canvas.ellipse(40, 28, 22, 11, c.shade(color, 0.6))
    canvas.circle(33, 45, 2.5, INK)
    canvas.circle(47, 45, 2.5, INK)
    canvas.text(40, 70, label, 11, WHITE, INK, 1)
    if framed:
        canvas.ring(40, 40, 37, GOLD, 4)
    return canvas.finish()


def write_head_sheet():
    pictures = {}
    for hero in range(9):
        pictures[f"menu_head_{hero:02d}.png"] = head_picture(HERO_COLORS[hero], str(hero), False)
    for number in range(9, 18):
        color = c.hsv((number - 9) * 0.11, 0.5, 0.85)
        pictures[f"menu_head_{number:02d}.png"] = head_picture(color, f"P{number - 8}", False)
        pictures[f"menu_head_{number:02d}_01.png"] = head_picture(color, f"P{number - 8}", True)
    c.write_sheet("Img_UI/menu_head.plist", pictures)


def write_item_sheet():
    pictures = {}
    for i, (symbol, color) in enumerate(ITEMS):
        canvas = Canvas(84, 84)
        canvas.rounded(4, 4, 80, 80, 14, (40, 30, 55, 230), c.shade(color, 1.2), 3)
        canvas.rounded(18, 16, 66, 68, 6, (245, 230, 195, 255), INK, 2)
        canvas.rounded(12, 12, 72, 22, 5, c.shade(color, 0.8), INK, 2)
        canvas.rounded(12, 62, 72, 72, 5, c.shade(color, 0.8), INK, 2)
        canvas.cjk_text(42, 42, symbol, 26, c.shade(color, 0.7))
        pictures[f"iteam_{i + 1:02d}.png"] = canvas.finish()
    c.write_sheet("Img_UI/iteam.plist", pictures)


# --- effect pictures --------------------------------------------------------------------------


def write_effect_sheet():
    body = Canvas(150, 100)
    body.rounded(4, 4, 146, 96, 12, (150, 90, 40, 255), INK, 3)
    body.rounded(4, 40, 146, 56, 2, GOLD, INK, 2)
    body.rounded(62, 30, 88, 66, 5, GOLD, INK, 2)
    body.circle(75, 50, 5, INK)
    lid = Canvas(156, 54)
    lid.rounded(3, 6, 153, 52, 22, (175, 105, 45, 255), INK, 3)
    lid.rounded(3, 38, 153, 50, 2, GOLD, INK, 2)
    glow = Canvas(220, 220)
    for i in range(14):
        glow.circle(110, 110, 108 - i * 7, (255, 240, 160, 10 + i * 9))
    spark = Canvas(64, 64)
    spark.star(32, 32, 30, 8, 4, (200, 240, 255, 255))
    spark.star(32, 32, 18, 5, 4, WHITE, rotation=45)

    ball = Canvas(60, 100)
    for i in range(8):
        ball.ellipse(30, 40 - i * 4, 24 - i * 2, 30 - i * 2, (255, 120 + i * 15, 30, 90 + i * 20))
    ball.circle(30, 70, 22, (255, 90, 30, 255), (150, 40, 20, 255), 3)
    ball.circle(26, 64, 10, (255, 220, 120, 255))
    blast = Canvas(160, 160)
    blast.star(80, 80, 78, 30, 10, (255, 110, 30, 230))
    blast.star(80, 80, 52, 22, 10, (255, 210, 90, 255), rotation=18)
    blast.circle(80, 80, 22, WHITE)
    aura = Canvas(220, 90)
    aura.ellipse(110, 45, 106, 40, None, (255, 60, 50, 230), 8)
    aura.ellipse(110, 45, 90, 30, None, (255, 160, 120, 160), 4)
    flame = Canvas(40, 56)
    flame.polygon([(20, 2), (36, 36), (20, 54), (4, 36)], (255, 70, 40, 230))
    flame.polygon([(20, 18), (28, 38), (20, 50), (12, 38)], (255, 200, 100, 255))
    arrow = Canvas(40, 64)
    arrow.polygon([(20, 2), (38, 26), (27, 26), (27, 62), (13, 62), (13, 26), (2, 26)],
                  (255, 170, 40, 240), (150, 70, 20, 255), 2)
    speed = Canvas(30, 110)
    speed.rounded(11, 2, 19, 108, 4, (120, 255, 230, 220))
    burst = Canvas(260, 260)
    for i in range(10):
        burst.circle(130, 130, 128 - i * 11, (255, 250, 200, 14 + i * 20))
    burst.star(130, 130, 120, 26, 8, (255, 255, 230, 200))
    ray = Canvas(40, 300)
    ray.polygon([(20, 0), (38, 300), (2, 300)], (255, 245, 190, 150))
    banner = Canvas(520, 110)
    banner.polygon([(0, 20), (40, 55), (0, 90), (60, 90), (60, 20)], (150, 40, 40, 255))
    banner.polygon([(520, 20), (480, 55), (520, 90), (460, 90), (460, 20)], (150, 40, 40, 255))
    banner.rounded(40, 8, 480, 102, 20, (210, 60, 60, 255), GOLD, 5)
    glow_button = Canvas(220, 100)
    glow_button.rounded(4, 4, 216, 96, 40, None, (255, 230, 90, 255), 6)
    glow_button.rounded(14, 14, 206, 86, 34, None, (255, 250, 200, 170), 3)
    c.write_sheet("Img_Effect/eff_main.plist", {
        "eff_chest_body.png": body.finish(),
        "eff_chest_lid.png": lid.finish(),
        "eff_chest_glow.png": glow.finish(),
        "eff_chest_spark.png": spark.finish(),
        "eff_lava_ball.png": ball.finish(),
        "eff_lava_blast.png": blast.finish(),
        "eff_berserk_aura.png": aura.finish(),
        "eff_berserk_flame.png": flame.finish(),
        "eff_atkup_arrow.png": arrow.finish(),
        "eff_speed_line.png": speed.finish(),
        "eff_appear_burst.png": burst.finish(),
        "eff_appear_ray.png": ray.finish(),
        "eff_banner.png": banner.finish(),
        "eff_boss_glow.png": glow_button.finish(),
    })


def write_background():
    width, height = 360, 640  # drawn at half size and stretched over the design area
    canvas = Canvas(width, height)
    sky = gradient(width, height, (70, 110, 170, 255), (150, 190, 210, 255))
    canvas.image.paste(sky.resize((width * c.SUPERSAMPLE, height * c.SUPERSAMPLE)), (0, 0))
    canvas.ellipse(180, 520, 260, 120, (120, 170, 90, 255))  # hills behind the field
    canvas.rounded(0, 150, width, 540, 0, (105, 160, 80, 255))  # grass
    canvas.ellipse(180, 330, 170, 150, (125, 180, 95, 255))  # the field itself
    canvas.rounded(0, 540, width, height, 0, (80, 62, 55, 255))  # ground under the HUD
    for i in range(9):
        x = 20 + i * 40
        canvas.ellipse(x, 160 + (i % 3) * 8, 26, 14, (90, 140, 70, 255))
    c.write_png("Img_Bg/bg_main.png", canvas.finish())


# --- the damage numbers' bitmap font ----------------------------------------------------------

FONT_CHARS = "0123456789.-" + "".join(chr(ord("A") + i) for i in range(26)) + "".join(
    chr(ord("a") + i) for i in range(26))


def write_damage_font():
    """White glyphs with a dark edge; the number layout tints them per label."""
    size, edge = 36, 3
    face = ImageFont.truetype(c.FONT_FILES[True], size)
    ascent, descent = face.getmetrics()
    cell_h = ascent + descent + 2 * edge
    glyphs = []
    for ch in FONT_CHARS:
        left, _, right, _ = face.getbbox(ch)
        glyphs.append((ch, right - left + 2 * edge, left))
    columns, x, y, width = [], 0, 0, 512
    for ch, w, _ in glyphs:
        if x + w > width:
            x, y = 0, y + cell_h + 2
        columns.append((x, y))
        x += w + 2
    height = y + cell_h
    from PIL import Image, ImageDraw
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(page)
    lines = [f'info face="num_damage" size={size}',
             f"common lineHeight={cell_h} base={ascent + edge} scaleW={width} scaleH={height} "
             f"pages=1",
             'page id=0 file="num_damage.png"',
             f"chars count={len(glyphs)}"]
    for (ch, w, left), (gx, gy) in zip(glyphs, columns):
        draw.text((gx + edge - left, gy + edge), ch, font=face, fill=WHITE,
                  stroke_width=edge, stroke_fill=(60, 20, 10, 255))
        lines.append(f"char id={ord(ch)} x={gx} y={gy} width={w} height={cell_h} xoffset=0 "
                     f"yoffset=0 xadvance={w - edge} page=0 chnl=15")
    c.write_png("Img_Font/num_damage.png", page)
    c.write_bytes("Img_Font/num_damage.fnt", ("\n".join(lines) + "\n").encode("utf-8"))


# --- the main hero ----------------------------------------------------------------------------


def write_main_hero():
    """The main hero idles in "animation0" and strikes in "animation1" .. "animation5"; frame 0
    is the idle pose the screen parks it on. Its pictures are the battle's "Img_Solvarn/sv_00"
    frames."""
    idle, wind_up, release = (c.frame(f"sv_00_{pose:02d}.png") for pose in range(3))
    root = c.group("Skeleton_sv_00", [
        c.group("figure", [c.sprite("body", idle, anchor=(0.5, 0))]),
    ])
    animations = [c.animation("animation0", 0, HERO_IDLE_END)]
    image_keys = [(0, idle)]
    position_keys = [(0, (0, 0)), (HERO_IDLE_END, (0, 0))]
    rotation_keys = [(0, 0), (HERO_IDLE_END, 0)]
    scale_keys = [(0, 1.0), (20, (1.03, 0.97)), (40, 1.0), (HERO_IDLE_END, 1.0)]
    # The fifth strike is a leap: a spin about the feet would lay the hero flat mid-way.
    lunges = [(0, 26), (-28, 14), (28, 14), (0, 40), (0, 60)]
    for move in range(5):
        start = HERO_IDLE_END + 1 + move * HERO_MOVE_FRAMES
        end = start + HERO_MOVE_FRAMES - 1
        animations.append(c.animation(f"animation{move + 1}", start, end))
        image_keys += [(start, wind_up), (start + 7, release), (start + 17, idle)]
        position_keys += [(start, (0, 0)), (start + 7, lunges[move]), (end, (0, 0))]
        spin = -12 if move == 1 else 12 if move == 2 else 0
        rotation_keys += [(start, 0), (start + 12, spin), (end, 0)]
        scale_keys += [(start, 1.0), (start + 7, (1.08, 0.94)), (end, 1.0)]
    tl = c.timeline(animations, [
        track("body", "image", image_keys),
        track("figure", "position", position_keys),
        track("figure", "rotation", rotation_keys),
        track("body", "scale", scale_keys),
    ])
    c.write_layout("Obj_Node_Solvarn/Skeleton_sv_00.csb", c.layout(root, tl))


# --- the boss chest ---------------------------------------------------------------------------


def write_chest():
    """Lands in "animation0" (0..40) and opens in "animation1" (41..100); "Button_1" is the
    chest's tap area."""
    root = c.group("Node_baoxiang", [
        c.group("chest", [
            c.sprite("glow", c.frame("eff_chest_glow.png"), position=(0, 40), opacity=0),
            c.sprite("body", c.frame("eff_chest_body.png"), position=(0, 0)),
            c.sprite("lid", c.frame("eff_chest_lid.png"), position=(0, 60), anchor=(0.5, 0.2)),
            c.sprite("spark", c.frame("eff_chest_spark.png"), position=(0, 40), opacity=0),
            c.node("Button", "Button_1",
                   normal=c.frame("main_clear.png"), size=(180, 170), position=(0, 20)),
        ]),
    ])
    end = CHEST_OPEN_END
    tl = c.timeline([c.animation("animation0", 0, CHEST_LANDED),
                     c.animation("animation1", CHEST_LANDED + 1, end)], [
        track("chest", "position", [(0, (0, 760)), (22, (0, 0)), (30, (0, 36)), (36, (0, 0)),
                                      (CHEST_LANDED, (0, 0)), (end, (0, 0))]),
        track("chest", "scale", [(0, 1.0), (22, (1.2, 0.8)), (28, (0.92, 1.08)),
                                   (CHEST_LANDED, 1.0), (48, (1.1, 0.9)), (56, 1.0), (end, 1.0)]),
        track("lid", "position", [(0, (0, 60)), (CHEST_LANDED + 1, (0, 60)), (58, (0, 110)),
                                    (end, (0, 110))]),
        track("lid", "rotation", [(0, 0), (CHEST_LANDED + 1, 0), (58, -35), (end, -35)]),
        track("glow", "opacity", [(0, 0), (CHEST_LANDED + 1, 0), (62, 255), (90, 200),
                                    (end, 0)]),
        track("glow", "scale", [(0, 0.5), (CHEST_LANDED + 1, 0.5), (70, 1.4), (end, 1.6)]),
        track("spark", "opacity", [(0, 0), (56, 0), (66, 255), (92, 255), (end, 0)]),
        track("spark", "position", [(0, (0, 40)), (56, (0, 40)), (86, (0, 170)),
                                      (end, (0, 190))]),
        track("spark", "rotation", [(0, 0), (56, 0), (end, 270)]),
    ])
    c.write_layout("Obj_Node_eff/Node_baoxiang.csb", c.layout(root, tl))


# --- skill effects ----------------------------------------------------------------------------


def write_skill_effects():
    # Skill 2: five balls of lava fall on the field and burst; all gone at the end.
    balls, tracks = [], []
    spots = [(-150, -150), (120, -210), (-40, 40), (160, 150), (-130, 230)]
    for i, (x, y) in enumerate(spots):
        start = i * 6
        land = start + 24
        balls += [c.sprite(f"ball_{i}", c.frame("eff_lava_ball.png"), position=(x, y + 700),
                           opacity=0),
                  c.sprite(f"blast_{i}", c.frame("eff_lava_blast.png"), position=(x, y),
                           opacity=0)]
        tracks += [
            track(f"ball_{i}", "position", [(0, (x + 60, y + 700)), (start, (x + 60, y + 700)),
                                              (land, (x, y))]),
            track(f"ball_{i}", "opacity", [(0, 0), (start, 255), (land, 255), (land + 1, 0)]),
            track(f"blast_{i}", "opacity", [(0, 0), (land, 0), (land + 1, 255), (land + 16, 0)]),
            track(f"blast_{i}", "scale", [(0, 0.3), (land, 0.3), (land + 10, 1.4)]),
        ]
    end = len(spots) * 6 + 24 + 18
    c.write_layout("Obj_Node_eff/Node_boooom.csb", c.layout(
        c.group("Node_boooom", balls), c.timeline([c.animation("animation0", 0, end)], tracks)))

    # Skill 3: a red aura with flames round the main hero, looped.
    flames = [c.sprite(f"flame_{i}", c.frame("eff_berserk_flame.png"),
                       position=(-70 + i * 47, 10)) for i in range(4)]
    tracks = [track("aura", "scale", [(0, 0.9), (20, 1.1), (39, 0.9)]),
              track("aura", "opacity", [(0, 200), (20, 255), (39, 200)])]
    for i in range(4):
        lift = 30 + (i % 2) * 20
        tracks.append(track(f"flame_{i}", "position", [(0, (-70 + i * 47, 0)),
                                                         (39, (-70 + i * 47, lift))]))
        tracks.append(track(f"flame_{i}", "opacity", [(0, 255), (30, 200), (39, 0)]))
    c.write_layout("Obj_Node_eff/Node_kuangbao.csb", c.layout(
        c.group("Node_kuangbao", [c.sprite("aura", c.frame("eff_berserk_aura.png"))] + flames),
        c.timeline([c.animation("animation0", 0, 39)], tracks)))

    # Skill 4: arrows rising round the main hero, looped.
    arrows = [c.sprite(f"arrow_{i}", c.frame("eff_atkup_arrow.png"), opacity=0)
              for i in range(3)]
    tracks = []
    for i in range(3):
        x = -60 + i * 60
        start = i * 8
        tracks += [track(f"arrow_{i}", "position", [(0, (x, -40)), (start, (x, -40)),
                                                      (start + 30, (x, 90))]),
                   track(f"arrow_{i}", "opacity", [(0, 0), (start, 0), (start + 6, 240),
                                                     (start + 30, 0)])]
    c.write_layout("Obj_Node_eff/Node_atkup.csb", c.layout(
        c.group("Node_atkup", arrows),
        c.timeline([c.animation("animation0", 0, 39)], tracks)))

    # Skill 5: speed lines sweeping up over a hero, played once per use.
    lines = [c.sprite(f"line_{i}", c.frame("eff_speed_line.png"), opacity=0) for i in range(4)]
    tracks = []
    for i in range(4):
        x = -36 + i * 24
        start = i * 4
        tracks += [track(f"line_{i}", "position", [(0, (x, 20)), (start, (x, 20)),
                                                     (start + 20, (x, 130))]),
                   track(f"line_{i}", "opacity", [(0, 0), (start, 0), (start + 4, 230),
                                                    (start + 20, 0)])]
    c.write_layout("Obj_Node_eff/Node_sanbeisu.csb", c.layout(
        c.group("Node_sanbeisu", lines),
        c.timeline([c.animation("animation0", 0, 40)], tracks)))


def write_appear_effect():
    """A burst of light where a new hero is announced; it ends faded out."""
    rays = [c.sprite(f"ray_{i}", c.frame("eff_appear_ray.png"), anchor=(0.5, 0),
                     rotation=i * 45, opacity=0) for i in range(8)]
    tracks = [track("burst", "scale", [(0, 0.2), (18, 1.3), (50, 1.5)]),
              track("burst", "opacity", [(0, 255), (30, 255), (50, 0)]),
              track("rays", "rotation", [(0, 0), (50, 90)])]
    for i in range(8):
        tracks.append(track(f"ray_{i}", "opacity", [(0, 0), (8, 220), (34, 180), (50, 0)]))
    root = c.group("Node_sv_eff_99", [
        c.group("rays", rays),
        c.sprite("burst", c.frame("eff_appear_burst.png"), opacity=0),
    ])
    c.write_layout("Obj_Node_eff/Node_sv_eff_99.csb", c.layout(
        root, c.timeline([c.animation("animation0", 0, 50)], tracks)))


def write_name_banners():
    """The banner that names a newly hired hero; it slides in, holds and fades."""
    for hero in range(1, 9):
        root = c.group(f"Node_sv_name_{hero:02d}", [
            c.group("banner", [
                c.sprite("plate", c.frame("eff_banner.png")),
                c.node("Text", "title", text="新英雄加入", fontSize=22, position=(0, 24),
                       textColor=(255, 235, 170)),
                c.node("Text", "name", text=HERO_NAMES[hero], fontSize=40, position=(0, -12),
                       textColor=(255, 255, 255), outlineColor=(90, 20, 20), outlineWidth=2),
            ]),
        ])
        tl = c.timeline([c.animation("animation0", 0, 100)], [
            track("banner", "position", [(0, (-720, 0)), (14, (20, 0)), (20, (0, 0))]),
            track("banner", "opacity", [(0, 255), (80, 255), (100, 0)]),
        ])
        c.write_layout(f"Obj_Node_eff/Node_sv_name_{hero:02d}.csb", c.layout(root, tl))


def write_boss_button_effect():
    root = c.group("Node_bossbutton", [c.sprite("glow", c.frame("eff_boss_glow.png"))])
    tl = c.timeline([c.animation("animation0", 0, 59)], [
        track("glow", "opacity", [(0, 60), (30, 255), (59, 60)]),
        track("glow", "scale", [(0, 0.95), (30, 1.05), (59, 0.95)]),
    ])
    c.write_layout("Obj_Node_eff/Node_bossbutton.csb", c.layout(root, tl))


def write_damage_number():
    font = "Img_Font/num_damage.fnt"
    root = c.group("Node_num", [
        c.node("TextBMFont", "BitmapFontLabel_1", fnt=font, text="0", color=(255, 240, 190),
               scale=NUM_NORMAL_SCALE, visible=False),
        c.node("TextBMFont", "BitmapFontLabel_4", fnt=font, text="0", color=(255, 90, 60),
               scale=NUM_CRIT_SCALE, visible=False),
    ])
    normal, crit = "BitmapFontLabel_1", "BitmapFontLabel_4"
    # Numbers of one monster start at one point, an automatic hit every 0.2 s: each rises a
    # line height (and more) in that time, so the next one never lands on it.
    tl = c.timeline([c.animation("animation0", 0, NUM_NORMAL_END),
                     c.animation("animation1", NUM_CRIT_START, NUM_CRIT_END)], [
        track(normal, "visible", [(0, True), (NUM_CRIT_START, False)]),
        track(crit, "visible", [(0, False), (NUM_CRIT_START, True)]),
        track(normal, "position", [(0, (0, 20)), (NUM_NORMAL_END, (0, 170))]),
        track(normal, "opacity", [(0, 255), (24, 255), (NUM_NORMAL_END, 0)]),
        track(crit, "position", [(NUM_CRIT_START, (0, 30)), (NUM_CRIT_END, (0, 280))]),
        track(crit, "scale", [(NUM_CRIT_START, 1.3), (NUM_CRIT_START + 4, NUM_CRIT_SCALE),
                                (NUM_CRIT_END, NUM_CRIT_SCALE)]),
        track(crit, "opacity", [(NUM_CRIT_START, 255), (72, 255), (NUM_CRIT_END, 0)]),
    ])
    c.write_layout("Obj_Node_eff/Node_num.csb", c.layout(root, tl))


# --- the main layout --------------------------------------------------------------------------


def text(name, position, value="", font_size=24, color=(255, 255, 255), **fields):
    return c.node("Text", name, position=position, text=value, fontSize=font_size,
                  textColor=color, **fields)


def image(name, frame_name, position, size=None, **fields):
    return c.node("ImageView", name, image=c.frame(frame_name), position=position, size=size,
                  **fields)


def button(name, frame_name, position, size=None, pressed=None, children=None, **fields):
    return c.node("Button", name, children, normal=c.frame(frame_name),
                  pressed=c.frame(pressed) if pressed else None, position=position, size=size,
                  **fields)


def bar(name, frame_name, position, size, percent=100, **fields):
    return c.node("LoadingBar", name, image=c.frame(frame_name), position=position, size=size,
                  percent=percent, **fields)


def hud():
    nodes = [
        c.node("Panel", "touch_attack", position=(0, 290), size=(720, 720), touchEnabled=True),
        image("deco_bar_top", "main_bar_top.png", (0, 1280), (720, 170), anchor=(0, 1)),
        image("deco_bar_bottom", "main_bar_bottom.png", (0, 0), (720, 300), anchor=(0, 0)),
    ]

    # Top row: diamonds, the player's name and head, information, service and settings.
    nodes += [
        image("deco_diamond", "main_diamond.png", (90, 1224)),
        button("Button_4", "main_name_button.png", (340, 1226), (250, 64), children=[
            image("Image_1", "menu_head_09.png", (34, 32), (56, 56)),
            text("Text_1", (72, 32), "游客", 24, anchor=(0, 0.5)),
        ]),
        button("Button_3", "menu_side_info.png", (560, 1226)),
        button("Button_5_0", "menu_side_kefu.png", (625, 1226)),
        button("Button_5", "menu_side_set.png", (688, 1226)),
    ]

    # Second row: the side buttons and the gold counter.
    side = [("Button_5_1", "card_life", 45), ("Button_5_2", "card_month", 110),
            ("Button_5_5", "spare", 175), ("Button_5_6", "online", 240),
            ("Button_5_7", "gift", 305), ("Button_5_4", "daily", 370)]
    nodes += [button(name, f"menu_side_{picture}.png", (x, 1160)) for name, picture, x in side]
    nodes += [
        image("deco_gold_plate", "main_plate.png", (630, 1162), (164, 48)),
        c.sprite("deco_gold", c.frame("gold_00.png"), position=(590, 1160)),
        text("Text_gold", (614, 1162), "0", 26, (255, 230, 120), anchor=(0, 0.5),
             outlineColor=(60, 30, 0), outlineWidth=1),
    ]

    # The stage strip: five circles, the boss last, marks over the stages ahead.
    nodes.append(image("deco_strip", "main_strip.png", (240, STRIP_Y), (420, 80)))
    for k, x in enumerate(STRIP_X):
        children = [image("Image_stage", "main_stage_boss.png" if k == 4 else "main_stage.png",
                          (0, 0)),
                    text("Text_2", (0, 0), str(k + 1), 24, (60, 30, 20))]
        if k > 0:
            children.append(image(f"Image_11_{k}", "main_stage_lock.png", (0, 0)))
        nodes.append(c.group(f"mission_{k}", children, position=(x, STRIP_Y),
                             scale=1.0 if k == 0 else 0.7))
    nodes += [
        button("Button_1", "main_boss_go.png", (595, STRIP_Y), (195, 80),
               disabled=c.frame("main_boss_go_off.png")),
        button("Button_2", "main_boss_back.png", (595, STRIP_Y), (195, 80), visible=False),
    ]

    # Wave counter or boss timer, then the monsters' health.
    nodes += [
        text("Text_stage", (240, 1030), "1/5", 26, outlineColor=(30, 20, 40), outlineWidth=1),
        image("time_1", "main_time_frame.png", (240, 1030), visible=False),
        bar("time_2", "main_time_bar.png", (240, 1030), (292, 20), visible=False),
        image("time_3", "main_time_icon.png", (88, 1030), visible=False),
        text("time_4", (240, 1030), "30S", 22, outlineColor=(30, 20, 40), outlineWidth=1,
             visible=False),
        image("deco_hp_frame", "main_hp_frame.png", (360, 985)),
        bar("LoadingBar_2", "main_hp_bar.png", (360, 985), (412, 22)),
        text("Text_hp", (360, 985), "0/0", 20, outlineColor=(20, 30, 20), outlineWidth=1),
    ]

    # A name plate under each hero of the field.
    for k in range(8):
        x, y = HERO_POSITIONS[k + 1]
        nodes.append(c.group(f"name_{k}", [
            image("deco_plate", "main_name_plate.png", (0, 0)),
            text("Text_4_0", (0, 8), HERO_NAMES[k + 1], 16),
            text("Text_4_1", (0, -10), "Lv.1", 14, (255, 230, 120)),
        ], position=(x, y - 14), visible=False))

    # Scrolls, skills and the menu tabs.
    for i, x in enumerate(ITEM_X):
        nodes.append(button(f"iteam_{i}", f"iteam_{i + 1:02d}.png", (x, ITEM_Y), (84, 84),
                            children=[
            bar("LoadingBar_10_0", "main_item_mask.png", (42, 42), (84, 84), 0, visible=False),
            image("deco_count", "main_count.png", (70, 14)),
            text("Text_12_0", (70, 14), "0", 18),
        ]))
    for i in range(7):
        nodes.append(button(f"skill_{i}", f"skill_{i + 1:02d}_01.png", (60 + 100 * i, SKILL_Y),
                            (88, 88), children=[
            bar("LoadingBar_1_0", "main_skill_mask.png", (44, 44), (88, 88), 0, visible=False),
            text("Text_3_0", (44, 16), "00:00", 22, visible=False),
        ]))
    for i in range(6):
        nodes.append(button(f"menu_button_{i}", f"menu_tab_{i:02d}.png", (60 + 120 * i, TAB_Y)))

    nodes.append(c.group("Node_fly_gold", z=100))
    return c.group("Ui_main", nodes)


def dialog_frame(name, children, size=(560, 440), picture="main_dialog.png"):
    return c.node("Panel", name, children, position=(360, 640), anchor=(0.5, 0.5), size=size,
                  backgroundImage=c.frame(picture), visible=False)


def ask_first_box():
    return [button("Button_2", "menu_levelup_25.png", (60, 62), (44, 44)),
            text("deco_ask_first", (92, 62), "使用前确认", 22, (90, 60, 40), anchor=(0, 0.5))]


def skill_page(name, use_button):
    """The skill or item page ("erji") and the cooldown page ("erji_1") share this face. Texts
    do not wrap: the description gets the dialog's whole width on one line."""
    dark = (90, 60, 40)
    return dialog_frame(name, [
        text("Text_2", (280, 396), "", 32, (120, 50, 20)),
        image("Image_5", "skill_01.png", (280, 300), (96, 96)),
        text("Text_3", (280, 220), "", 20, dark, size=(510, 40), hAlign="center",
             vAlign="center"),
        text("Text_4", (280, 160), "", 24, (200, 50, 40)),
        button("Button_1", "main_close.png", (528, 410)),
        *ask_first_box(),
        use_button,
    ])


def info_list():
    # Texts do not wrap, so every line is broken here (20 characters fit the page).
    paragraphs = [
        "点击屏幕攻击怪物，击败怪物掉落金币，\n滑过地上的金币即可收集。",
        "用金币升级英雄：主角提升点击伤害，\n其他英雄会自动攻击怪物。",
        "主角等级达到10、25、50、100、150、\n200、250级时依次解锁七个主动技能。",
        "每五关有一个BOSS，需在30秒内击败，\n打不过可以先回到上一关积攒实力。",
        "击败BOSS会掉落宝箱，点击宝箱获得宝石，\n镶嵌宝石可以获得更多加成。",
        "离线期间英雄仍会战斗，收益最长累计8小时，\n持有月卡或终身卡为12小时。",
        "卷轴道具可以提升金币、英雄秒伤和\n点击伤害，或清除技能冷却。",
    ]
    items = [text(f"Text_info_{i}", (0, 0), p, 24, (90, 60, 40), size=(540, 70), hAlign="left",
                  vAlign="top") for i, p in enumerate(paragraphs)]
    return c.node("ListView", "ListView_1", items, position=(30, 110), size=(540, 620),
                  itemMargin=10)


def dialog_host():
    dark = (90, 60, 40)
    erji = skill_page("erji", button("Button_3", "menu_button_29.png", (400, 62), (200, 70)))
    erji_1 = skill_page("erji_1", button("Button_3", "main_button_pay.png", (400, 62), (200, 62),
                                         children=[
        image("deco_price_diamond", "main_diamond.png", (58, 30.97), (36, 36)),
        text("Text_9", (120, 30.97), "200", 28, outlineColor=(120, 50, 10), outlineWidth=1),
    ]))
    erji_0 = dialog_frame("erji_0", [
        text("deco_title", (280, 396), "离线收益", 32, (120, 50, 20)),
        text("deco_away", (280, 320), "你离开了", 24, dark),
        text("Text_3", (280, 270), "00:00:00 （最长8小时），", 26, dark),
        text("deco_gain", (280, 220), "英雄们为你赚取了", 24, dark),
        text("Text_3_0", (280, 170), "0金币", 34, (200, 120, 0), outlineColor=(90, 50, 0),
             outlineWidth=1),
        button("Button_3", "main_button_ok.png", (280, 62), (200, 70)),
    ])
    erji_2 = dialog_frame("erji_2", [
        text("deco_title", (280, 396), "提示", 32, (120, 50, 20)),
        text("deco_text", (280, 250), "钻石不足", 32, dark),
        button("Button_3", "main_button_ok.png", (280, 62), (200, 70)),
    ])
    erji_3 = dialog_frame("erji_3", [
        text("deco_title", (300, 776), "游戏说明", 34, (120, 50, 20)),
        info_list(),
        button("Button_1", "main_close.png", (568, 790)),
    ], size=(600, 820), picture="main_dialog_tall.png")
    return c.node("Panel", "Ui_main_second", [erji, erji_0, erji_1, erji_2, erji_3],
                  size=(720, 1280), backgroundColor=(0, 0, 0), backgroundOpacity=150,
                  touchEnabled=True, visible=False)


def effect_node(name, layout_file, position):
    return c.file_node(name, layout_file, position=position, visible=False)


def field():
    """The battle, the heroes, the summons and the skill effects, drawn under the HUD."""
    nodes = [c.group("Node_game")]
    for hero in range(1, 9):
        nodes.append(c.file_node(f"sv_{hero:02d}", f"Obj_Node_Solvarn/Node_sv_{hero:02d}.csb",
                                 position=HERO_POSITIONS[hero]))
    nodes += [c.file_node(f"Node_sishen_0{k}", "Obj_Node_eff/Node_sishen.csb", visible=False)
              for k in range(1, 4)]
    nodes.append(c.file_node("sv_00", "Obj_Node_Solvarn/Skeleton_sv_00.csb",
                             position=MAIN_HERO_POSITION))
    aura = (MAIN_HERO_POSITION[0], MAIN_HERO_POSITION[1] + 60)
    nodes += [effect_node("Node_boooom", "Obj_Node_eff/Node_boooom.csb", FIELD_CENTRE),
              effect_node("Node_kuangbao", "Obj_Node_eff/Node_kuangbao.csb", aura),
              effect_node("Node_atkup", "Obj_Node_eff/Node_atkup.csb", aura)]
    return nodes


def placeholder_panel(name, position=(0, 0), size=(720, 1280)):
    return panels.placeholder(name, position, size)


# Big panels built by their own modules; the others stay placeholders until they arrive.
BIG_PANEL_BUILDERS = {
    "Ui_lv_up": panels.lv_up_panel,
    "Ui_gem": gem_panel.gem_panel,
    "Ui_mission": achievements_quests.quest_panel,
    "Ui_success": achievements_quests.achievement_panel,
    "Ui_rank": rank_shop.rank_panel,
    "Ui_shop": rank_shop.shop_panel,
}


def big_panel(name):
    builder = BIG_PANEL_BUILDERS.get(name)
    if builder:
        return builder()
    return placeholder_panel(name, panels.BIG_PANEL_POSITION, panels.BIG_PANEL_SIZE)


def write_scene():
    big = [big_panel(name)
           for name in ("Ui_lv_up", "Ui_gem", "Ui_mission", "Ui_success", "Ui_rank", "Ui_shop")]
    small = [panels.setting_panel(), rank_shop.nickname_panel(), gift_cards.login_gift_panel(),
             daily_online.daily_panel(), daily_online.online_panel(), gift_cards.cards_panel(),
             panels.customer_service_panel()]
    root = c.group("Scene_main", [
        c.node("ImageView", "deco_background", image=c.file("Img_Bg/bg_main.png"),
               anchor=(0, 0), size=(720, 1280)),
        *field(),
        hud(),
        c.file_node("Node_chest", "Obj_Node_eff/Node_baoxiang.csb", position=(360, 560),
                    visible=False),
        *big,
        *small,
        dialog_host(),
        panels.message_panel(),
        panels.get_reward_panel(),
    ], size=(720, 1280))
    c.write_layout("Scene_main.csb", c.layout(root))
