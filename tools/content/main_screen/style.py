"""The look of the main screen shared by its pictures, effects and layout: colours, where
things stand, the frames the game relies on, the skill and item icons, and the drawing helpers.
"""

import math

from PIL import ImageFont

import common as c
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
