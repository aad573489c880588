"""Content of the main screen: the layout "Scene_main.csb" (here), the HUD's sheets and the bitmap
font of the damage numbers (sheets.py), the main hero and the skill, chest, number,
banner and appear effects (effects.py), on the look of main_screen/style.py.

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

import achievements_quests
import daily_online
import gem_panel
import gift_cards
import panels
import rank_shop
from main_screen import effects, sheets
from main_screen.style import *  # noqa: F401,F403 (the shared look; other areas use its helpers)


def generate():
    sheets.write_ui_sheets()
    sheets.write_effect_sheet()
    sheets.write_background()
    sheets.write_damage_font()
    effects.write_main_hero()
    effects.write_chest()
    effects.write_skill_effects()
    effects.write_appear_effect()
    effects.write_name_banners()
    effects.write_boss_button_effect()
    effects.write_damage_number()
    write_scene()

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


def still(name, nodes):
    """Neighbours in the HUD's drawing order that change rarely (at a new stage, a hero's level
    or a scroll), in a plain group at the origin: the HUD is walked again on most frames (its
    gold, health and skill texts and the flying coins), and a group that stands still adds what
    it drew last time as one block instead of placing each of its nodes anew."""
    return c.group(name, nodes)


def hud():
    nodes = [
        c.node("Panel", "touch_attack", position=(0, 290), size=(720, 720), touchEnabled=True),
        still("deco_top_row", [
            image("deco_bar_top", "main_bar_top.png", (0, 1280), (720, 170), anchor=(0, 1)),
            image("deco_bar_bottom", "main_bar_bottom.png", (0, 0), (720, 300), anchor=(0, 0)),
            image("deco_diamond", "main_diamond.png", (90, 1224)),
        ]),
    ]

    # Top row: diamonds, the player's name and head, information, service and settings.
    nodes += [
        button("Button_4", "main_name_button.png", (340, 1226), (250, 64), children=[
            image("Image_1", "menu_head_09.png", (34, 32), (56, 56)),
            text("Text_1", (72, 32), "游客", 24, anchor=(0, 0.5)),
        ]),
    ]

    # Second row: the side buttons and the gold counter.
    side = [("Button_5_1", "card_life", 45), ("Button_5_2", "card_month", 110),
            ("Button_5_5", "spare", 175), ("Button_5_6", "online", 240),
            ("Button_5_7", "gift", 305), ("Button_5_4", "daily", 370)]
    nodes += [
        still("deco_side_row", [
            button("Button_3", "menu_side_info.png", (560, 1226)),
            button("Button_5_0", "menu_side_kefu.png", (625, 1226)),
            button("Button_5", "menu_side_set.png", (688, 1226)),
            *[button(name, f"menu_side_{picture}.png", (x, 1160)) for name, picture, x in side],
            image("deco_gold_plate", "main_plate.png", (630, 1162), (164, 48)),
            c.sprite("deco_gold", c.frame("gold_00.png"), position=(590, 1160)),
        ]),
        text("Text_gold", (614, 1162), "0", 26, (255, 230, 120), anchor=(0, 0.5),
             outlineColor=(60, 30, 0), outlineWidth=1),
    ]

    # The stage strip: five circles, the boss last, marks over the stages ahead.
    strip = [image("deco_strip", "main_strip.png", (240, STRIP_Y), (420, 80))]
    for k, x in enumerate(STRIP_X):
        children = [image("Image_stage", "main_stage_boss.png" if k == 4 else "main_stage.png",
                          (0, 0)),
                    text("Text_2", (0, 0), str(k + 1), 24, (60, 30, 20))]
        if k > 0:
            children.append(image(f"Image_11_{k}", "main_stage_lock.png", (0, 0)))
        strip.append(c.group(f"mission_{k}", children, position=(x, STRIP_Y),
                             scale=1.0 if k == 0 else 0.7))
    strip += [
        button("Button_1", "main_boss_go.png", (595, STRIP_Y), (195, 80),
               disabled=c.frame("main_boss_go_off.png")),
        button("Button_2", "main_boss_back.png", (595, STRIP_Y), (195, 80), visible=False),
    ]

    # Wave counter or boss timer, then the monsters' health.
    strip += [
        text("Text_stage", (240, 1030), "1/5", 26, outlineColor=(30, 20, 40), outlineWidth=1),
        image("time_1", "main_time_frame.png", (240, 1030), visible=False),
        bar("time_2", "main_time_bar.png", (240, 1030), (292, 20), visible=False),
        image("time_3", "main_time_icon.png", (88, 1030), visible=False),
        text("time_4", (240, 1030), "30S", 22, outlineColor=(30, 20, 40), outlineWidth=1,
             visible=False),
        image("deco_hp_frame", "main_hp_frame.png", (360, 985)),
    ]
    nodes.append(still("deco_stage_row", strip))
    nodes += [
        bar("LoadingBar_2", "main_hp_bar.png", (360, 985), (412, 22)),
        text("Text_hp", (360, 985), "0/0", 20, outlineColor=(20, 30, 20), outlineWidth=1),
    ]

    # A name plate under each hero of the field.
    plates = []
    for k in range(8):
        x, y = HERO_POSITIONS[k + 1]
        plates.append(c.group(f"name_{k}", [
            image("deco_plate", "main_name_plate.png", (0, 0)),
            text("Text_4_0", (0, 8), HERO_NAMES[k + 1], 16),
            text("Text_4_1", (0, -10), "Lv.1", 14, (255, 230, 120)),
        ], position=(x, y - 14), visible=False))
    nodes.append(still("deco_plates", plates))

    # Scrolls, skills and the menu tabs.
    nodes.append(still("deco_items", [
        button(f"iteam_{i}", f"iteam_{i + 1:02d}.png", (x, ITEM_Y), (84, 84), children=[
            bar("LoadingBar_10_0", "main_item_mask.png", (42, 42), (84, 84), 0, visible=False),
            image("deco_count", "main_count.png", (70, 14)),
            text("Text_12_0", (70, 14), "0", 18),
        ]) for i, x in enumerate(ITEM_X)
    ]))
    for i in range(7):
        nodes.append(button(f"skill_{i}", f"skill_{i + 1:02d}_01.png", (60 + 100 * i, SKILL_Y),
                            (88, 88), children=[
            bar("LoadingBar_1_0", "main_skill_mask.png", (44, 44), (88, 88), 0, visible=False),
            text("Text_3_0", (44, 16), "00:00", 22, visible=False),
        ]))
    nodes.append(still("deco_tabs", [
        button(f"menu_button_{i}", f"menu_tab_{i:02d}.png", (60 + 120 * i, TAB_Y))
        for i in range(6)
    ]))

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
