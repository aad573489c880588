"""The main screen's effect layouts and their timelines: the main hero, the boss chest, the
skill effects, the appear burst, the name banners, the boss button's glow and the damage
numbers.
"""

from main_screen.style import *  # noqa: F401,F403 (the shared look)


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
        *c.fade("glow", [(0, 0), (CHEST_LANDED + 1, 0), (62, 255), (90, 200), (end, 0)]),
        track("glow", "scale", [(0, 0.5), (CHEST_LANDED + 1, 0.5), (70, 1.4), (end, 1.6)]),
        *c.fade("spark", [(0, 0), (56, 0), (66, 255), (92, 255), (end, 0)]),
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
            *c.fade(f"ball_{i}", [(0, 0), (start, 255), (land, 255), (land + 1, 0)]),
            *c.fade(f"blast_{i}", [(0, 0), (land, 0), (land + 1, 255), (land + 16, 0)]),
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
        tracks += c.fade(f"flame_{i}", [(0, 255), (30, 200), (39, 0)])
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
                   *c.fade(f"arrow_{i}", [(0, 0), (start, 0), (start + 6, 240), (start + 30, 0)])]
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
                   *c.fade(f"line_{i}", [(0, 0), (start, 0), (start + 4, 230), (start + 20, 0)])]
    c.write_layout("Obj_Node_eff/Node_sanbeisu.csb", c.layout(
        c.group("Node_sanbeisu", lines),
        c.timeline([c.animation("animation0", 0, 40)], tracks)))


def write_appear_effect():
    """A burst of light where a new hero is announced; it ends faded out."""
    rays = [c.sprite(f"ray_{i}", c.frame("eff_appear_ray.png"), anchor=(0.5, 0),
                     rotation=i * 45, opacity=0) for i in range(8)]
    tracks = [track("burst", "scale", [(0, 0.2), (18, 1.3), (50, 1.5)]),
              *c.fade("burst", [(0, 255), (30, 255), (50, 0)]),
              track("rays", "rotation", [(0, 0), (50, 90)])]
    for i in range(8):
        tracks += c.fade(f"ray_{i}", [(0, 0), (8, 220), (34, 180), (50, 0)])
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
