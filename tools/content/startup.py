"""Content of the start-up screens and the tutorial overlays, and the plain fillers of the
preload lists.

Written here:

    advice.png                         the notice shown on black for the first three seconds
    music01.jpg                        the sound prompt (shown at scale 1.5 over the screen)
    Img_Bg/bg_start.png, title.png     background and title of the loading and opening screens
    Img_Effect/loading_ring.png, loading_dot.png
                                       the loading spinner and dots (files: no sheet is
                                       loaded yet when the loading screen shows)
    Img_UI/help.plist                  pointing hand, target ring, hint bubble, OK button
    Img_UI/gem.plist                   the 55 gems "gem_01_01.png" .. "gem_05_11.png", essence
    Obj_Layer_csd/Layer_loading.csb    "Text_1" progress, "Text_2" hint, "FileNode_1"/"_2"
    Obj_Layer_csd/Layer_open.csb       "Button_1" starts the game
    Obj_Node_eff/Node_loading_01.csb   the spinner, "animation0" loops
    Obj_Node_eff/Node_loading_02.csb   the dots, "animation0" loops
    Obj_help_csd/Layer_help_00.csb .. Layer_help_14.csb
                                       "animation0" intro, "animation1" idle loop, "Button_1"
                                       (Layer_help_05, the gem hint, has no button and lets
                                       touches through; Layer_help_13 has no animation)

The preload lists (game/scenes/PreloadLists.cpp) name 76 sheets and 124 layouts. Entries that
no other module writes get plain content here: a sheet without frames, a layout whose root is
a bare node named "plain". A plain file is written only where there is no file yet or a plain
one, so another module that takes a name over keeps its own content.

The sound prompt's squares are fixed by the game: yes at x 90..190, y 130..230 and no at
x 530..630, y 130..230 (design units, origin at the lower left).
"""

import json
from io import BytesIO
from pathlib import Path

from PIL import Image

import common as c
import panels
from common import Canvas


WHITE = (255, 255, 255, 255)
INK = (40, 30, 45, 255)
CREAM = (255, 246, 224, 255)
BROWN = (110, 70, 40, 255)
GOLD = (255, 205, 60, 255)

DESIGN = (720, 1280)
CENTRE = (360, 640)

# The sound prompt: its picture is scaled 1.5 and centred on the screen.
PROMPT_SCALE = 1.5
PROMPT_SIZE = (480, 854)
YES_SQUARE = (90, 130, 190, 230)  # left, bottom, right, top in design units
NO_SQUARE = (530, 130, 630, 230)

# Timeline frames of the help overlays (60 a second).
INTRO_END = 20
LOOP_START, LOOP_END = 21, 80


def generate():
    write_notice()
    write_sound_prompt()
    write_backgrounds()
    write_loading_effects()
    write_loading_layout()
    write_open_layout()
    write_help_sheet()
    write_gem_sheet()
    write_help_layouts()
    write_plain_fillers()


# --- drawing helpers --------------------------------------------------------------------------






def vertical_gradient(width, height, top, bottom):
    """A picture fading from top to bottom colour, row by row."""
    picture = Image.new("RGBA", (width, height))
    for y in range(height):
        t = y / max(1, height - 1)
        row = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(4))
        picture.paste(row, (0, y, width, y + 1))
    return picture


def over_gradient(canvas, top, bottom):
    """The canvas's drawing laid over a gradient (ImageDraw replaces pixels, it does not blend,
    so the shapes are drawn on their own and composited)."""
    return Image.alpha_composite(vertical_gradient(canvas.width, canvas.height, top, bottom),
                                 canvas.finish())




def design_to_prompt_pixels(x, y):
    """A design point to a pixel of the prompt picture (origin at its top-left pixel)."""
    width, height = PROMPT_SIZE
    left = CENTRE[0] - width * PROMPT_SCALE / 2
    top = CENTRE[1] + height * PROMPT_SCALE / 2
    return (x - left) / PROMPT_SCALE, (top - y) / PROMPT_SCALE


# --- the notice and the sound prompt ----------------------------------------------------------


def write_notice():
    lines = ["抵制不良游戏，拒绝盗版游戏。", "注意自我保护，谨防受骗上当。",
             "适度游戏益脑，沉迷游戏伤身。", "合理安排时间，享受健康生活。"]
    canvas = Canvas(640, 420)
    canvas.rounded(2, 2, 638, 418, 24, (24, 24, 30, 255), (200, 200, 210, 255), 2)
    canvas.cjk_text(320, 70, "健康游戏忠告", 44, WHITE)
    canvas.line([(120, 118), (520, 118)], (150, 150, 160, 255), 2)
    for i, line in enumerate(lines):
        canvas.cjk_text(320, 172 + i * 58, line, 30, (225, 225, 230, 255))
    c.write_png("advice.png", canvas.finish())


def square_in_prompt(square):
    """A design square of the prompt as a box of the picture's pixels."""
    left, bottom, right, top = square
    x0, y0 = design_to_prompt_pixels(left, top)
    x1, y1 = design_to_prompt_pixels(right, bottom)
    return x0, y0, x1, y1


def prompt_button(canvas, box, color, label):
    x0, y0, x1, y1 = box
    canvas.rounded(x0, y0 + 3, x1, y1, 12, c.shade(color, 0.5))
    canvas.rounded(x0, y0, x1, y1 - 3, 12, color, WHITE, 2)
    canvas.cjk_text((x0 + x1) / 2, (y0 + y1) / 2 - 2, label, 24, WHITE, c.shade(color, 0.4), 1.5)


def speaker(canvas, cx, cy, color):
    canvas.rounded(cx - 46, cy - 24, cx - 16, cy + 24, 6, color)
    canvas.polygon([(cx - 20, cy - 24), (cx + 18, cy - 58), (cx + 18, cy + 58), (cx - 20, cy + 24)],
                   color)
    for r in (40, 62, 84):
        canvas.arc(cx + 14, cy, r, -45, 45, color, 8)


def write_sound_prompt():
    width, height = PROMPT_SIZE
    canvas = Canvas(width, height)
    canvas.circle(width / 2, 300, 130, (255, 255, 255, 36))
    speaker(canvas, width / 2 - 20, 300, CREAM)
    canvas.cjk_text(width / 2, 500, "是否开启游戏声音？", 34, WHITE, (10, 10, 30, 255), 2)
    canvas.cjk_text(width / 2, 552, "音乐和音效可以随时在设置中切换", 20, (200, 200, 225, 255))
    prompt_button(canvas, square_in_prompt(YES_SQUARE), c.hsv(0.33, 0.65, 0.75), "开启")
    prompt_button(canvas, square_in_prompt(NO_SQUARE), c.hsv(0.0, 0.6, 0.8), "关闭")
    picture = over_gradient(canvas, (40, 46, 92, 255), (14, 12, 30, 255)).convert("RGB")
    out = BytesIO()
    picture.save(out, format="JPEG", quality=88, optimize=True)
    c.write_bytes("music01.jpg", out.getvalue())


# --- loading and opening screens --------------------------------------------------------------


def write_backgrounds():
    # Half the design size; the layouts stretch it over the screen.
    width, height = 360, 640
    canvas = Canvas(width, height)
    for x, y, r in [(60, 80, 2), (300, 50, 1.5), (200, 120, 1.2), (110, 170, 1.6), (330, 200, 2),
                    (20, 260, 1.2), (250, 280, 1.4)]:
        canvas.circle(x, y, r, (255, 255, 230, 200))
    canvas.circle(290, 300, 30, (255, 244, 210, 230))
    canvas.polygon([(0, 520), (90, 430), (170, 500), (260, 410), (360, 490), (360, 640), (0, 640)],
                   (34, 40, 80, 255))
    canvas.polygon([(0, 580), (120, 510), (220, 570), (300, 530), (360, 560), (360, 640),
                    (0, 640)], (22, 24, 52, 255))
    c.write_png("Img_Bg/bg_start.png", over_gradient(canvas, (56, 92, 160, 255), (24, 20, 48, 255)))

    title = Canvas(600, 220)
    title.rounded(40, 150, 560, 200, 24, (0, 0, 0, 90))
    title.text(300, 80, "SOLVARN", 96, GOLD, (90, 40, 10, 255), 5)
    title.text(300, 175, "HEROES", 44, WHITE, (40, 30, 80, 255), 3)
    title.star(22, 36, 20, 8, 5, GOLD)
    title.star(578, 36, 20, 8, 5, GOLD)
    c.write_png("Img_Bg/title.png", title.finish())


def write_loading_effects():
    # Picture files, not sheet frames: the loading screen shows before any sheet is loaded.
    ring = Canvas(200, 200)
    ring.ring(100, 100, 88, (255, 255, 255, 50), 10)
    ring.arc(100, 100, 88, -90, 30, GOLD, 12)
    ring.circle(100, 12, 9, (255, 240, 180, 255))
    c.write_png("Img_Effect/loading_ring.png", ring.finish())
    dot = Canvas(24, 24)
    dot.circle(12, 12, 10, CREAM)
    c.write_png("Img_Effect/loading_dot.png", dot.finish())

    spinner = c.group("Node_loading_01", [c.sprite("ring", c.file("Img_Effect/loading_ring.png"))])
    c.write_layout("Obj_Node_eff/Node_loading_01.csb", c.layout(spinner, c.timeline(
        [c.animation("animation0", 0, 60)],
        [c.track("ring", "rotation", [(0, 0), (60, 360)])])))

    dots = c.group("Node_loading_02", [
        c.sprite(f"dot_{i}", c.file("Img_Effect/loading_dot.png"), position=(-40 + 40 * i, 0))
        for i in range(3)])
    tracks = []
    for i in range(3):
        # Each dot swells in turn: rest, grow, back to rest, rest until the loop ends.
        start = i * 12
        frames = sorted({0, start, start + 12, start + 24, 60})
        swell = {start + 12}
        tracks.append(c.track(f"dot_{i}", "scale",
                              [(f, 1.2 if f in swell else 0.6) for f in frames]))
        tracks.append(c.track(f"dot_{i}", "opacity",
                              [(f, 255 if f in swell else 120) for f in frames]))
    c.write_layout("Obj_Node_eff/Node_loading_02.csb",
                   c.layout(dots, c.timeline([c.animation("animation0", 0, 60)], tracks)))


def background_nodes():
    return [
        c.node("ImageView", "bg", image=c.file("Img_Bg/bg_start.png"), anchor=(0, 0),
               size=DESIGN),
        c.node("ImageView", "title", image=c.file("Img_Bg/title.png"), position=(360, 960)),
    ]


def write_loading_layout():
    root = c.group("Layer_loading", [
        *background_nodes(),
        c.file_node("FileNode_1", "Obj_Node_eff/Node_loading_01.csb", position=(360, 520)),
        c.node("Text", "Text_1", position=(360, 520), text="0%", fontSize=40, textColor=WHITE[:3],
               outlineColor=(20, 20, 50), outlineWidth=2),
        c.file_node("FileNode_2", "Obj_Node_eff/Node_loading_02.csb", position=(360, 360)),
        c.node("Text", "Text_2", position=(360, 220), text="", fontSize=26,
               textColor=(235, 230, 255), size=(640, 80), hAlign="center", vAlign="center"),
    ], size=DESIGN)
    c.write_layout("Obj_Layer_csd/Layer_loading.csb", c.layout(root))


def write_open_layout():
    start = c.button_picture(300, 96, c.hsv(0.1, 0.8, 0.95), "开始游戏", 40)
    c.write_png("Img_Bg/button_start.png", start)
    root = c.group("Layer_open", [
        *background_nodes(),
        c.node("Button", "Button_1", normal=c.file("Img_Bg/button_start.png"), position=(360, 360),
               zoomOnPress=True),
        c.node("Text", "Text_1", position=(360, 260), text="点击开始冒险", fontSize=24,
               textColor=(220, 220, 245)),
    ], size=DESIGN)
    c.write_layout("Obj_Layer_csd/Layer_open.csb", c.layout(root))


# --- tutorial overlays ------------------------------------------------------------------------


def hand_picture():
    """A pointing hand, fingertip at the top centre."""
    canvas = Canvas(96, 120)
    skin, line = (255, 236, 214, 255), (120, 80, 60, 255)
    canvas.rounded(20, 56, 84, 114, 20, skin, line, 3)  # palm
    canvas.rounded(37, 4, 59, 72, 11, skin, line, 3)  # index finger
    for i, y in enumerate((54, 70, 86)):
        canvas.rounded(54, y, 88 - i * 3, y + 18, 9, skin, line, 2.5)  # folded fingers
    canvas.rounded(10, 64, 36, 84, 10, skin, line, 2.5)  # thumb
    canvas.rounded(40, 8, 56, 16, 4, (255, 250, 245, 255))  # nail shine
    return canvas.finish()


def ring_picture():
    canvas = Canvas(128, 128)
    canvas.ring(64, 64, 58, (255, 220, 80, 255), 7)
    canvas.ring(64, 64, 48, (255, 255, 255, 150), 3)
    return canvas.finish()


def write_help_sheet():
    c.write_sheet("Img_UI/help.plist", {
        "help_hand.png": hand_picture(),
        "help_ring.png": ring_picture(),
        "help_bubble.png": c.panel_picture(600, 180, CREAM, radius=28, outline=BROWN, border=4),
        "help_ok.png": c.button_picture(220, 80, c.hsv(0.33, 0.65, 0.75), "知道了", 32),
    })


def main_layout():
    path = c.asset_path("Scene_main.csb")
    if not path.exists():
        return None
    return json.loads(path.read_text(encoding="utf-8"))["root"]


DEFAULT_ANCHORS = {"Node": (0, 0), "Panel": (0, 0), "ScrollView": (0, 0), "ListView": (0, 0),
                   "FileNode": (0, 0), "ColorLayer": (0, 0)}


def centre_in(node, origin, names):
    """Centre, in design units, of the node reached by `names` (each found anywhere below the
    one before) under `node`, whose parent's space starts at `origin`. Scales are ignored: the
    overlays only need to point near their target."""
    x, y = node.get("position", [0, 0])
    width, height = node.get("size", [0, 0])
    ax, ay = node.get("anchor", DEFAULT_ANCHORS.get(node["kind"], (0.5, 0.5)))
    left, bottom = origin[0] + x - ax * width, origin[1] + y - ay * height
    if not names:
        return left + width / 2, bottom + height / 2
    for child in node.get("children", []):
        rest = names[1:] if child.get("name") == names[0] else names
        found = centre_in(child, (left, bottom), rest)
        if found:
            return found
    return None


def target(path, fallback):
    """Where a node of the main screen ("a/b" for b inside a) sits; fallback until the main
    layout has it."""
    root = main_layout()
    found = centre_in(root, (0, 0), path.split("/")) if root else None
    return found or fallback


def hint_bubble(text, position):
    return c.node("ImageView", "bubble", [
        c.node("Text", "Text_1", position=(300, 90), text=text, fontSize=28, textColor=BROWN[:3],
               size=(540, 140), hAlign="center", vAlign="center"),
    ], image=c.frame("help_bubble.png"), position=position)


def mask():
    """Dims the screen and keeps touches from the main screen under the overlay."""
    return c.node("Panel", "mask", size=DESIGN, backgroundColor=(0, 0, 0), backgroundOpacity=150,
                  touchEnabled=True)


def intro_tracks(with_mask=True):
    tracks = [
        c.track("bubble", "scale", [(0, 0.6), (12, 1.06), (INTRO_END, 1.0)]),
        c.track("bubble", "opacity", [(0, 0), (10, 255)]),
    ]
    if with_mask:
        tracks.append(c.track("mask", "opacity", [(0, 0), (INTRO_END, 255)]))
    return tracks


def pointing_overlay(name, text, point, size=120, bubble_y=None):
    """Dims the screen; the ring over the target is "Button_1", a hand points at it."""
    tx, ty = point
    below = ty >= 400  # near the bottom edge the hand comes from above, pointing down
    hand_at = (tx, ty - size / 2 - 55) if below else (tx, ty + size / 2 + 55)
    away = (hand_at[0], hand_at[1] - 24) if below else (hand_at[0], hand_at[1] + 24)
    if bubble_y is None:
        bubble_y = max(260, ty - 330) if ty > 640 else min(1000, ty + 360)
    root = c.group(name, [
        mask(),
        c.node("Button", "Button_1", normal=c.frame("help_ring.png"), position=point,
               size=(size, size), zoomOnPress=True),
        c.sprite("hand", c.frame("help_hand.png"), position=hand_at, rotation=0 if below else 180),
        hint_bubble(text, (360, bubble_y)),
    ], size=DESIGN)
    tracks = intro_tracks() + [
        c.track("hand", "opacity", [(0, 0), (INTRO_END, 255)]),
        c.track("hand", "position", [(LOOP_START, hand_at), (50, away), (LOOP_END, hand_at)]),
        c.track("Button_1", "scale", [(0, 0.2), (INTRO_END, 1.0), (LOOP_START, 1.0), (50, 1.12),
                                      (LOOP_END, 1.0)]),
    ]
    return root, tracks


def message_overlay(name, text):
    """A hint in the middle of the dimmed screen; "Button_1" under it dismisses it."""
    root = c.group(name, [
        mask(),
        hint_bubble(text, (360, 700)),
        c.node("Button", "Button_1", normal=c.frame("help_ok.png"), position=(360, 540),
               zoomOnPress=True),
    ], size=DESIGN)
    tracks = intro_tracks() + [
        c.track("Button_1", "opacity", [(0, 0), (INTRO_END, 255)]),
        c.track("Button_1", "scale", [(LOOP_START, 1.0), (50, 1.06), (LOOP_END, 1.0)]),
    ]
    return root, tracks


def drag_overlay(name, text, start, end):
    """The gem hint: a hand drags from a gem to the first slot. Nothing in it takes touches, so
    the player drags in the gem panel beneath; the overlay closes once the gem is placed."""
    root = c.group(name, [
        c.sprite("trail_start", c.frame("help_ring.png"), position=start, scale=0.7),
        c.sprite("trail_end", c.frame("help_ring.png"), position=end, scale=0.9),
        c.sprite("hand", c.frame("help_hand.png"), position=(start[0], start[1] - 60)),
        hint_bubble(text, (360, 1060)),
    ], size=DESIGN)
    lifted = (start[0], start[1] - 60)
    dropped = (end[0], end[1] - 60)
    tracks = intro_tracks(with_mask=False) + [
        c.track("hand", "opacity", [(0, 0), (INTRO_END, 255), (LOOP_START, 255), (70, 255),
                                    (LOOP_END, 0)]),
        c.track("hand", "position", [(LOOP_START, lifted), (30, lifted), (65, dropped),
                                     (LOOP_END, dropped)]),
        c.track("trail_end", "scale", [(LOOP_START, 0.9), (65, 0.9), (72, 1.1), (LOOP_END, 0.9)]),
    ]
    return root, tracks


def help_timeline(tracks):
    return c.timeline([c.animation("animation0", 0, INTRO_END),
                       c.animation("animation1", LOOP_START, LOOP_END)], tracks)


def write_help_layouts():
    tab_heroes = target("menu_button_0", (60, 50))
    tab_gems = target("menu_button_1", (180, 50))
    overlays = {
        0: pointing_overlay("Layer_help_00", "点击怪物进行攻击", CENTRE, 220),
        1: pointing_overlay("Layer_help_01", "点击这里打开英雄面板", tab_heroes),
        2: pointing_overlay("Layer_help_02", "点击升级主角，提高点击伤害",
                            panels.level_up_button_centre(0), 140),
        3: pointing_overlay("Layer_help_03", "再点一次，关闭英雄面板", tab_heroes),
        4: pointing_overlay("Layer_help_04", "获得了宝石！点击这里打开宝石面板", tab_gems),
        5: drag_overlay("Layer_help_05", "按住宝石，把它拖到第一个宝石槽里",
                        target("Ui_gem/gem_0_0", (104, 468)), target("Ui_gem/gem_0", (255, 853))),
        6: pointing_overlay("Layer_help_06", "再点一次，关闭宝石面板", tab_gems),
        7: message_overlay("Layer_help_07", "镶嵌的宝石一直提供加成，\n四颗同级宝石可以合成更高一级"),
        8: pointing_overlay("Layer_help_08", "点击雇佣新英雄，他会自动攻击怪物",
                            panels.level_up_button_centre(1), 140),
        9: pointing_overlay("Layer_help_09", "获得了魔力卷轴！点击使用它",
                            target("iteam_3", (665, 250)), 100),
        10: pointing_overlay("Layer_help_10", "点击使用卷轴",
                             target("Ui_main_second/erji/Button_3", (480, 482)), 160,
                             bubble_y=990),
        11: message_overlay("Layer_help_11", "魔力卷轴生效了！\n30秒内点击伤害提高100%，快打败BOSS"),
        12: message_overlay("Layer_help_12", "BOSS太强了？\n升级英雄、使用卷轴后再来挑战吧"),
        13: message_overlay("Layer_help_13", "英雄越多，离线时赚的金币也越多。\n去冒险吧！"),
        14: message_overlay("Layer_help_14", "BOSS来了！\n在30秒内打败它"),
    }
    for number, (root, tracks) in overlays.items():
        # The last hint stays still: the game plays no animation on it.
        tl = None if number == 13 else help_timeline(tracks)
        c.write_layout(f"Obj_help_csd/Layer_help_{number:02d}.csb", c.layout(root, tl))


# --- gems -------------------------------------------------------------------------------------

GEM_HUES = [0.14, 0.0, 0.78, 0.6, 0.36]  # yellow, red, purple, blue, green
GEM_LEVELS = 11


def gem_picture(color_index, level):
    base = c.hsv(GEM_HUES[color_index], 0.75, 0.95)
    dark, light = c.shade(base, 0.5), c.shade(base, 1.5)
    canvas = Canvas(64, 64)
    outline = [(32, 4), (56, 22), (48, 56), (16, 56), (8, 22)]
    canvas.polygon(outline, base, dark, 2.5)
    canvas.polygon([(32, 4), (44, 22), (32, 30), (20, 22)], light)
    canvas.polygon([(8, 22), (20, 22), (32, 30), (16, 56)], c.shade(base, 0.8))
    canvas.polygon([(56, 22), (44, 22), (32, 30), (48, 56)], c.shade(base, 0.65))
    canvas.circle(48, 50, 11, INK)
    canvas.text(48, 50, str(level + 1), 13 if level < 9 else 11, WHITE)
    return canvas.finish()


def essence_picture():
    canvas = Canvas(56, 56)
    canvas.circle(28, 28, 25, c.hsv(0.5, 0.5, 0.6), WHITE, 2)
    canvas.circle(28, 28, 17, c.hsv(0.5, 0.35, 0.95))
    canvas.ellipse(21, 20, 6, 4, (255, 255, 255, 200))
    return canvas.finish()


def write_gem_sheet():
    pictures = {}
    for color_index in range(len(GEM_HUES)):
        for level in range(GEM_LEVELS):
            pictures[f"gem_{color_index + 1:02d}_{level + 1:02d}.png"] = gem_picture(color_index,
                                                                                   level)
    pictures["boll_01.png"] = essence_picture()
    c.write_sheet("Img_UI/gem.plist", pictures)


# --- plain fillers of the preload lists -------------------------------------------------------

PLAIN_SHEETS = ([f"Img_Effect/eff_spare_{n:02d}.plist" for n in range(1, 23)] +
                ["Img_UI/panel.plist"])
PLAIN_LAYOUTS = ([f"Obj_Layer_csd/Layer_spare_{n:02d}.csb" for n in range(1, 23)] +
                 [f"Obj_Node_eff/Node_spare_{n:02d}.csb" for n in range(1, 5)])


def is_plain_or_missing(relative, plain):
    path = c.asset_path(relative)
    if not path.exists():
        return True
    try:
        return plain(json.loads(path.read_text(encoding="utf-8")))
    except (ValueError, UnicodeDecodeError):
        return False  # somebody's file, even if damaged: not ours to replace


def write_plain_fillers():
    empty = Image.new("RGBA", (1, 1), (0, 0, 0, 0))
    for sheet in PLAIN_SHEETS:
        if is_plain_or_missing(sheet, lambda value: value.get("frames") == {}):
            picture = Path(sheet).with_suffix(".png")
            c.write_png(str(picture), empty)
            c.write_json(sheet, {"image": picture.name, "frames": {}})
    for layout in PLAIN_LAYOUTS:
        if is_plain_or_missing(layout, lambda value: value.get("root", {}).get("name") == "plain"):
            c.write_layout(layout, c.layout(c.group("plain")))
