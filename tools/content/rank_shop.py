"""The leaderboard page "Ui_rank", the nickname panel "Ui_signin" and the shop page "Ui_shop" of
the main layout, and what they load of their own:

    Obj_Node_eff/Node_touxiang.csb   one head of the nickname panel: "button_touch", the framed
                                     head "Image_3" and the plain one "Image_3_0"; animations
                                     "animation0" (reset), "animation1" (selected, looping),
                                     "animation2" (becoming selected), "animation3" (becoming
                                     unselected)
    Img_Effect/eff_spare_12.plist    this module's sheet (a preloaded slot): the gold pop-up's
                                     "money.png" and the shop's and the board's icons
    sensitive.clt                    the words banned in player names, one line, ';' between
    Img_Panel/rank_*.png, shop_*.png the rows' and dialogs' pictures (plain files)

tools/content/main_scene.py takes the three panels' root nodes from rank_panel(),
nickname_panel() and shop_panel(), each hidden (the game shows a panel by making it visible).

Numbers the game relies on: the rank rows 0-9 carry the places 1-10 in their "rank" labels (the
game writes only rows 10-14); every shop goods button and the rename button hold their label
("Text_4", "Text_1") at y 30.97, where it rests, and the game sinks it to 26.97 while pressed;
the name field takes at most 12 characters.
"""

import common as c
import panels
from common import Canvas

SHEET = "Img_Effect/eff_spare_12.plist"
HEAD_LAYOUT = "Obj_Node_eff/Node_touxiang.csb"
WORD_FILE = "sensitive.clt"
DIGITS_FONT = "Img_Font/num_damage.fnt"

WHITE = (255, 255, 255, 255)
INK = (40, 30, 45, 255)
TITLE = panels.TITLE
DARK = panels.DARK
GOLD_TEXT = panels.GOLD_TEXT
PANEL_BACK = (36, 28, 52)
LABEL_Y = 30.97
NAME_MAX_CHARACTERS = 12

RANK_ROWS = 15
RANK_ROW_SIZE = (660, 100)
PLAYER_ROW = 12
SHOP_ROW_SIZE = (660, 160)
GOODS_BUTTON = (160, 62)

# Made-up players above the player offer a visit to the shop.
MEDAL_COLORS = [(255, 205, 60), (210, 215, 225), (215, 140, 80)]

# Gem colours of the shop's rows 3-7 (green, blue, purple, red, yellow) as the gem sheet numbers
# them ("gem_05_04.png" is the level-4 green gem).
SHOP_GEM_ROWS = [(5, "4级绿宝石"), (4, "4级蓝宝石"), (3, "4级紫宝石"), (2, "4级红宝石"),
                 (1, "4级黄宝石")]

# Banned in player names: abuse, impersonating the game's staff, and the illegal trades a name
# must not advertise. None of them occurs in the leaderboard's names.
BANNED_WORDS = [
    "管理员", "客服", "官方", "系统消息", "版主", "GM", "admin", "Admin", "ADMIN",
    "傻逼", "煞笔", "沙比", "傻B", "傻b", "SB", "草泥马", "操你", "日你", "妈的", "他妈",
    "你妈", "去死", "滚蛋", "贱人", "婊子", "畜生", "王八蛋", "混蛋", "废物", "脑残", "白痴",
    "fuck", "Fuck", "FUCK", "shit", "Shit", "bitch", "Bitch", "asshole", "cunt", "nigger",
    "色情", "黄色网站", "裸聊", "约炮", "嫖娼", "卖淫", "赌博", "博彩", "赌场", "毒品", "冰毒",
    "海洛因", "大麻", "枪支", "代练", "外挂", "刷钻", "刷钻石", "免费钻石", "代充", "加微信",
    "加QQ", "微信号", "QQ号", "http", "www.", ".com", "法轮", "台独", "藏独", "疆独", "恐怖分子",
    "纳粹", "希特勒",
]


def generate():
    write_sheet()
    write_pictures()
    write_head_layout()
    write_word_file()


# --- pictures ---------------------------------------------------------------------------------


def picture(name):
    return c.file(f"Img_Panel/{name}.png")


def money_picture():
    """A heap of coins: the gold order's pop-up icon."""
    canvas = Canvas(80, 80)
    coin, edge = (255, 205, 60, 255), (150, 95, 20, 255)
    for cx, cy in [(24, 58), (56, 58), (40, 60), (30, 44), (50, 44), (40, 28)]:
        canvas.ellipse(cx, cy, 18, 12, c.shade(coin, 0.75), edge, 2)
        canvas.ellipse(cx, cy - 3, 18, 12, coin, edge, 2)
        canvas.ellipse(cx, cy - 3, 9, 5, c.shade(coin, 1.3))
    return canvas.finish()


def random_gem_picture():
    """A bag with a question mark: the random-gem orders."""
    canvas = Canvas(80, 80)
    bag = c.hsv(0.08, 0.55, 0.7)
    canvas.polygon([(28, 20), (52, 20), (46, 30), (34, 30)], c.shade(bag, 0.8), INK, 2)
    canvas.ellipse(40, 52, 28, 24, bag, INK, 2.5)
    canvas.rounded(30, 26, 50, 32, 3, (230, 60, 60, 255), INK, 1.5)
    canvas.text(40, 53, "?", 30, WHITE, INK, 2)
    return canvas.finish()




def trophy_picture():
    canvas = Canvas(64, 64)
    gold = (255, 205, 60, 255)
    canvas.arc(14, 24, 9, 90, 270, gold, 4)
    canvas.arc(50, 24, 9, 270, 450, gold, 4)
    canvas.polygon([(14, 10), (50, 10), (46, 34), (32, 42), (18, 34)], gold, INK, 2)
    canvas.rounded(28, 40, 36, 50, 1, gold, INK, 1.5)
    canvas.rounded(18, 50, 46, 58, 3, c.shade(gold, 0.7), INK, 2)
    return canvas.finish()


def write_sheet():
    c.write_sheet(SHEET, {
        "money.png": money_picture(),
        "shop_gem_random.png": random_gem_picture(),
        "shop_diamond.png": c.diamond_picture(34),
        "rank_trophy.png": trophy_picture(),
    })


def row_picture(size, fill, outline):
    width, height = size
    canvas = Canvas(width, height)
    canvas.rounded(2, 4, width - 2, height - 2, 18, c.shade(fill, 0.5))
    canvas.rounded(2, 2, width - 2, height - 6, 18, fill, outline, 3)
    return canvas.finish()


def medal_picture(color):
    canvas = Canvas(60, 60)
    canvas.polygon([(18, 0), (28, 0), (30, 24), (20, 24)], (200, 60, 60, 255))
    canvas.polygon([(42, 0), (32, 0), (30, 24), (40, 24)], (60, 90, 200, 255))
    canvas.circle(30, 38, 20, color + (255,), c.shade(color + (255,), 0.55), 3)
    return canvas.finish()


def write_pictures():
    violet, gold = (64, 50, 88, 255), (255, 215, 120, 255)
    pictures = {
        "rank_row": row_picture(RANK_ROW_SIZE, violet, (150, 120, 200, 255)),
        "rank_row_player": row_picture(RANK_ROW_SIZE, (96, 70, 40, 255), gold),
        "header_plate": c.panel_picture(320, 56, (28, 22, 44, 220), radius=28,
                                      outline=(255, 230, 150, 255), border=3),
        "shop_row": row_picture(SHOP_ROW_SIZE, violet, (150, 120, 200, 255)),
        "shop_goods": c.button_picture(*GOODS_BUTTON, c.hsv(0.09, 0.8, 0.95)),
        "shop_tab": c.button_picture(150, 60, c.hsv(0.58, 0.6, 0.85)),
        "shop_tab_on": c.button_picture(150, 60, c.hsv(0.12, 0.75, 0.95)),
        "signin_dialog": panels.dialog_picture(600, 760),
        "signin_field": c.panel_picture(420, 64, (255, 255, 255, 255), radius=14,
                                        outline=(170, 130, 90, 255), border=3),
        "signin_rename": c.button_picture(220, 70, c.hsv(0.09, 0.8, 0.95)),
        "signin_head_touch": Canvas(4, 4).finish(),
    }
    for k, color in enumerate(MEDAL_COLORS):
        pictures[f"rank_medal_{k + 1}"] = medal_picture(color)
    for name, image in pictures.items():
        c.write_png(f"Img_Panel/{name}.png", image)


# --- node helpers -----------------------------------------------------------------------------


text = panels.text
button = panels.button


def image(name, source, position, size=None, **fields):
    return c.node("ImageView", name, image=source, position=position, size=size, **fields)


def diamond_label(name, position, value, font_size=28):
    """A price: the diamond and the label, which holds the diamond so both sink together."""
    return text(name, position, value, font_size, outlineColor=(120, 50, 10), outlineWidth=1,
                children=[image("deco_diamond", c.frame("shop_diamond.png"), (-22, 14))])


def page_header(title, width, height):
    return [
        text("deco_title", (40, height - 42), title, 34, anchor=(0, 0.5),
             outlineColor=(20, 10, 30), outlineWidth=2),
        panels.close_button("close", (width - 40, height - 42)),
    ]


# --- the leaderboard --------------------------------------------------------------------------


def rank_row(index):
    """Row 12 is the player's; rows 0-9 keep their place numbers, the game writes the others."""
    width, height = RANK_ROW_SIZE
    left = (0, 0.5)
    background = "rank_row_player" if index == PLAYER_ROW else "rank_row"
    children = []
    if index < len(MEDAL_COLORS):
        children.append(image("deco_medal", picture(f"rank_medal_{index + 1}"), (52, 46)))
    place = str(index + 1) if index < 10 else ""
    children += [
        # Places below the top ten run to six digits: smaller, they keep clear of the head.
        c.node("TextBMFont", "rank", fnt=DIGITS_FONT, text=place, position=(56, 50),
               scale=0.8 if index < 10 else 0.5, color=(255, 240, 190)),
        image("head", c.frame("menu_head_09_01.png"), (150, 50), (76, 76)),
        text("name", (202, 66), "", 26, anchor=left, outlineColor=(20, 10, 30), outlineWidth=1),
        text("stage", (202, 30), "最高关卡数：0", 20, GOLD_TEXT, anchor=left),
    ]
    if index == PLAYER_ROW:
        # The game hides this row's visit button; the mark stands where it would.
        children.append(text("deco_me", (600, 50), "我", 30, GOLD_TEXT, outlineColor=(60, 30, 0),
                             outlineWidth=2))
    children.append(button("visit", panels.picture("button_small"), (600, 50), (96, 52),
                           title="拜访", title_size=24, visible=index != PLAYER_ROW))
    return c.node("Panel", f"rank_0_{index}", children, size=RANK_ROW_SIZE,
                  backgroundImage=picture(background))


def rank_gap():
    """Between the ten first places and the player's neighbours."""
    return c.node("Panel", "deco_gap", [text("deco_dots", (330, 18), "· · ·", 28,
                                             (200, 190, 220))], size=(660, 36))


def rank_panel():
    width, height = panels.BIG_PANEL_SIZE
    rows = [rank_row(k) for k in range(10)] + [rank_gap()] + [rank_row(k) for k in range(10, 15)]
    return c.node("Panel", "Ui_rank", [
        *page_header("排行榜", width, height),
        image("deco_plate", picture("header_plate"), (460, height - 42)),
        image("deco_trophy", c.frame("rank_trophy.png"), (328, height - 42), (44, 44)),
        text("deco_mine", (475, height - 42), "我的排名：", 24, (200, 190, 220), anchor=(1, 0.5)),
        text("Text_1", (481, height - 42), "0", 30, GOLD_TEXT, anchor=(0, 0.5),
             outlineColor=(60, 30, 0), outlineWidth=1),
        c.node("ListView", "rank_di", rows, position=(30, 14), size=(660, 930), itemMargin=8),
    ], position=panels.BIG_PANEL_POSITION, size=panels.BIG_PANEL_SIZE,
        backgroundColor=PANEL_BACK, touchEnabled=True, visible=False)


# --- the nickname panel -----------------------------------------------------------------------

HEAD_SIZE = 96
HEAD_RESET, HEAD_LOOP, HEAD_IN, HEAD_OUT = (0, 1), (10, 69), (70, 85), (90, 105)


def write_head_layout():
    """One head: the plain picture at rest, the framed one while it is the chosen head."""
    root = c.group("Node_touxiang", [
        image("Image_3_0", c.frame("menu_head_09.png"), (0, 0), (HEAD_SIZE, HEAD_SIZE)),
        image("Image_3", c.frame("menu_head_09_01.png"), (0, 0), (HEAD_SIZE, HEAD_SIZE),
              visible=False),
        button("button_touch", picture("signin_head_touch"), (0, 0), (HEAD_SIZE, HEAD_SIZE)),
    ])
    reset_start, reset_end = HEAD_RESET
    loop_start, loop_end = HEAD_LOOP
    in_start, in_end = HEAD_IN
    out_start, out_end = HEAD_OUT
    loop_middle = (loop_start + loop_end) // 2
    tl = c.timeline([
        c.animation("animation0", *HEAD_RESET),
        c.animation("animation1", *HEAD_LOOP),
        c.animation("animation2", *HEAD_IN),
        c.animation("animation3", *HEAD_OUT),
    ], [
        c.track("Image_3", "visible", [(reset_start, False), (loop_start, True), (in_start, True),
                                       (out_start, True), (out_end, False)]),
        c.track("Image_3_0", "visible", [(reset_start, True), (loop_start, False),
                                         (in_start, False), (out_start, False), (out_end, True)]),
        c.track("Image_3", "scale", [(reset_start, 1.0), (reset_end, 1.0), (loop_start, 1.12),
                                     (loop_middle, 1.04), (loop_end, 1.12), (in_start, 0.9),
                                     (in_end, 1.12), (out_start, 1.12), (out_end, 1.0)]),
        c.track("Image_3_0", "scale", [(reset_start, 1.0), (reset_end, 1.0), (out_end, 1.0)]),
        c.track("Image_3", "opacity", [(reset_start, 255), (loop_start, 255), (loop_end, 255),
                                       (in_start, 80), (in_start + 6, 255), (out_start, 255),
                                       (out_end, 120)]),
    ])
    c.write_layout(HEAD_LAYOUT, c.layout(root, tl))


def nickname_panel():
    width, height = 600, 760
    heads = []
    for i in range(9):
        column, line = i % 3, i // 3
        heads.append(c.file_node(f"FileNode_1_{i}", HEAD_LAYOUT,
                                 position=(150 + 150 * column, 470 - 120 * line)))
    rename = c.node("Button", "Button_3", [
        diamond_label("Text_1", (124, LABEL_Y), "100", 28),
        text("deco_rename", (110, 92), "修改昵称需要消耗100钻石", 20, DARK),
    ], normal=picture("signin_rename"), position=(width / 2, 70), size=(220, 70))
    return panels.dimmed_screen("Ui_signin", [
        panels.dialog("deco_frame", (width, height), "signin_dialog", [
            text("deco_title", (width / 2, height - 46), "设置昵称", 34, TITLE),
            panels.close_button("Button_2", (width - 32, height - 32)),
            text("deco_name", (width / 2, 636), "昵称", 26, DARK),
            image("deco_field", picture("signin_field"), (width / 2, 580)),
            c.node("TextField", "TextField_1", text="", placeholder="请输入昵称",
                   maxLength=NAME_MAX_CHARACTERS, fontSize=28, textColor=(60, 40, 30),
                   hAlign="center", position=(width / 2, 580), size=(400, 56)),
            text("deco_heads", (width / 2, 528), "选择头像", 26, DARK),
            *heads,
            button("Button_1", panels.picture("button_ok"), (width / 2, 70), title="确定"),
            rename,
        ]),
    ])


# --- the shop ---------------------------------------------------------------------------------


def goods_button(name, price, position, caption):
    return c.node("Button", name, [
        diamond_label("Text_4", (96, LABEL_Y), str(price), 26),
        text("deco_caption", (GOODS_BUTTON[0] / 2, 84), caption, 20, (230, 220, 240)),
    ], normal=picture("shop_goods"), position=position, size=GOODS_BUTTON)


def shop_row(index, icon, title, buttons, description=None):
    width, height = SHOP_ROW_SIZE
    left = (0, 0.5)
    children = [
        image("deco_icon", icon, (70, height / 2), (84, 84)),
        text("deco_name", (130, 126), title, 28, anchor=left, outlineColor=(20, 10, 30),
             outlineWidth=1),
    ]
    if description is not None:
        children.append(text("font_1_0", (130, 90), description, 20, GOLD_TEXT, anchor=left))
    children += buttons
    return c.node("ImageView", f"Image_12_{index}", children, image=picture("shop_row"),
                  size=SHOP_ROW_SIZE)


def shop_rows():
    right, left = (565, 42), (385, 42)
    rows = [
        shop_row(0, c.frame("money.png"), "金币", [goods_button("Button_1", 500, right, "购买")],
                 "（500.00K）"),
        shop_row(1, c.frame("boll_01.png"), "宝石精华", [
            goods_button("Button_1_0", 300, left, "x1"),
            goods_button("Button_1_1", 2700, right, "x10"),
        ]),
        shop_row(2, c.frame("shop_gem_random.png"), "随机宝石（1-3级）", [
            goods_button("Button_1_0", 300, left, "x1"),
            goods_button("Button_1_1", 2700, right, "x10"),
        ]),
    ]
    for r, (sheet_color, title) in enumerate(SHOP_GEM_ROWS, start=3):
        rows.append(shop_row(r, c.frame(f"gem_0{sheet_color}_04.png"), title, [
            goods_button("Button_1_0", 2800, left, "x1"),
            goods_button("Button_1_1", 25200, right, "x10"),
        ], ""))
    return rows


def shop_panel():
    width, height = panels.BIG_PANEL_SIZE
    return c.node("Panel", "Ui_shop", [
        *page_header("商店", width, height),
        image("deco_plate", picture("header_plate"), (460, height - 42)),
        image("deco_diamond", c.frame("main_diamond.png"), (328, height - 42), (44, 44)),
        text("deco_mine", (430, height - 42), "钻石：", 24, (200, 190, 220), anchor=(1, 0.5)),
        text("Text_1", (436, height - 42), "0", 30, (150, 230, 255), anchor=(0, 0.5),
             outlineColor=(20, 40, 80), outlineWidth=1),
        c.node("ImageView", "Image_2", [
            c.node("Button", "Button_1_0", normal=picture("shop_tab"),
                   disabled=picture("shop_tab_on"), position=(95, 30), size=(150, 60),
                   title="道具", titleSize=26),
        ], image=picture("clear"), position=(360, height - 110), size=(660, 60)),
        c.node("ListView", "libao", shop_rows(), position=(30, 14), size=(660, 870),
               itemMargin=8, visible=False),
    ], position=panels.BIG_PANEL_POSITION, size=panels.BIG_PANEL_SIZE,
        backgroundColor=PANEL_BACK, touchEnabled=True, visible=False)


# --- banned words -----------------------------------------------------------------------------


def write_word_file():
    # No line break at the end: it would belong to the last word.
    c.write_bytes(WORD_FILE, ";".join(BANNED_WORDS).encode("utf-8"))
