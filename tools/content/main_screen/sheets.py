"""The main screen's pictures: the HUD's sheets, the effect pictures, the background and the
bitmap font of the damage numbers (the sheets are listed in main_scene.py).
"""

from main_screen.style import *  # noqa: F401,F403 (the shared look)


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
