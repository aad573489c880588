"""Content of the battle field: monsters, heroes, coins, projectiles and effects.

Layouts (Obj_...) name their pictures as frames of the sheets written here; the loading screen
loads every sheet before the battle is built. The sheets:

    Img_Kaijyuu/gs_01.plist .. gs_30.plist   monster pictures, two frames each (eyes open/shut)
    Img_Solvarn/sv_00.plist .. sv_08.plist   hero figures: idle, wind-up and release poses
    Img_Effect/eff_gold.plist                the coin "gold_00.png" and its shine
    Img_Effect/eff_monster.plist             appear ring and glow, death puff
    Img_Effect/eff_hit.plist                 tap spark, hero hit bursts, hero 1's missile
    Img_Effect/eff_slash.plist               the main hero's five attack slashes
    Img_Effect/eff_sishen.plist              the summoned attacker

Frame numbers the game relies on: effects are parked at frame 40 of "animation0" (appear and
death), a hero's shot leaves at frame 20 of "d2", and frame 1 is a hero's ready pose.
"""

import math
import random

import common as c
from common import Canvas

MONSTER_KINDS = 30
HEROES = 8  # heroes 1..8 fight on the field; hero 0 (the main hero) has a sheet only
ATTACK_EFFECTS = 5

# Timeline frames (60 a second).
PARKED_FRAME = 40  # monster effects wait here, paused, until played
SHOT_FRAME = 20  # a hero's projectile leaves at this frame of "d2"
D2_END = 40
D1_START, D1_END = 41, 60

HERO_COLORS = [
    c.hsv(0.02, 0.75, 0.90),  # 1 fire mage
    c.hsv(0.58, 0.70, 0.90),  # 2 archer
    c.hsv(0.33, 0.65, 0.75),  # 3 ranger
    c.hsv(0.78, 0.55, 0.85),  # 4 sorceress
    c.hsv(0.12, 0.80, 0.95),  # 5 monk
    c.hsv(0.50, 0.60, 0.70),  # 6 gunner
    c.hsv(0.92, 0.55, 0.90),  # 7 dancer
    c.hsv(0.66, 0.45, 0.55),  # 8 knight
]
MAIN_HERO_COLOR = c.hsv(0.60, 0.35, 0.95)

WHITE = (255, 255, 255, 255)
INK = (40, 30, 45, 255)


def generate():
    write_bars()
    write_coin()
    write_monsters()
    write_monster_effects()
    write_hit_effects()
    write_attack_effects()
    write_summon()
    write_heroes()


# --- health bar -------------------------------------------------------------------------------


def write_bars():
    c.write_png("bar_hp_00.png",
                c.panel_picture(84, 14, (30, 24, 36, 230), radius=6, outline=(250, 240, 220, 255),
                                border=2))
    fill = Canvas(78, 8)
    fill.rounded(0, 0, 78, 8, 4, (225, 55, 60, 255))
    fill.rounded(2, 1, 76, 3.5, 2, (255, 150, 140, 255))
    c.write_png("bar_hp_01.png", fill.finish())


# --- coins ------------------------------------------------------------------------------------


def coin_picture():
    canvas = Canvas(40, 40)
    canvas.circle(20, 20, 19, (190, 120, 20, 255))
    canvas.circle(20, 19, 17, (255, 200, 40, 255))
    canvas.circle(20, 19, 12.5, None, (215, 150, 25, 255), 2)
    canvas.star(20, 19, 8, 3.5, 5, (255, 240, 150, 255))
    canvas.ellipse(13, 11, 4, 2.5, (255, 250, 220, 200))
    return canvas.finish()


def shine_picture():
    canvas = Canvas(48, 48)
    canvas.star(24, 24, 23, 4, 4, (255, 250, 200, 230))
    canvas.star(24, 24, 14, 3, 4, (255, 255, 255, 255), rotation=45)
    return canvas.finish()


def write_coin():
    c.write_sheet("Img_Effect/eff_gold.plist",
                  {"gold_00.png": coin_picture(), "gold_shine.png": shine_picture()})
    # Landing: the coin squashes on the ground and glints.
    root = c.group("Node_gold", [
        c.sprite("shine", c.frame("gold_shine.png"), opacity=0),
        c.sprite("coin", c.frame("gold_00.png")),
    ])
    tl = c.timeline([c.animation("animation0", 0, 20)], [
        c.track("coin", "scale", [(0, 1.0), (5, (1.3, 0.7)), (10, (0.9, 1.1)), (15, 1.0)]),
        c.track("coin", "position", [(0, (0, 0)), (5, (0, -3)), (10, (0, 2)), (15, (0, 0))]),
        *c.fade("shine", [(0, 0), (8, 255), (20, 0)]),
        c.track("shine", "scale", [(0, 0.3), (8, 1.0), (20, 0.6)]),
    ])
    c.write_layout("Obj_Node_eff/Node_gold.csb", c.layout(root, tl))


# --- monsters ---------------------------------------------------------------------------------


def monster_look(kind):
    """Body shape, colours and features of monster kind 0..29, fixed per kind."""
    rng = random.Random(1000 + kind)
    hue = (kind * 0.618034) % 1.0
    return {
        "shape": kind % 5,
        "feature": (kind // 5) % 4,
        "eyes": 1 + (kind * 7 // 3) % 3,
        "body": c.hsv(hue, 0.55 + 0.2 * rng.random(), 0.80 + 0.15 * rng.random()),
        "accent": c.hsv(hue + 0.45, 0.65, 0.95),
        "mouth": rng.randrange(3),
    }


def draw_monster(kind, eyes_open):
    look = monster_look(kind)
    body, accent = look["body"], look["accent"]
    dark = c.shade(body, 0.55)
    canvas = Canvas(160, 160)
    canvas.ellipse(80, 148, 52, 9, (0, 0, 0, 70))  # shadow

    # feet
    canvas.ellipse(56, 138, 16, 10, dark)
    canvas.ellipse(104, 138, 16, 10, dark)

    feature = look["feature"]
    if feature == 1:  # horns
        canvas.polygon([(44, 52), (34, 8), (64, 40)], c.shade(accent, 1.2), INK, 2)
        canvas.polygon([(116, 52), (126, 8), (96, 40)], c.shade(accent, 1.2), INK, 2)
    elif feature == 2:  # ears
        canvas.circle(36, 44, 18, body, INK, 3)
        canvas.circle(124, 44, 18, body, INK, 3)
        canvas.circle(36, 44, 9, accent)
        canvas.circle(124, 44, 9, accent)
    elif feature == 3:  # antenna
        canvas.line([(80, 40), (92, 12)], INK, 4)
        canvas.circle(93, 11, 8, accent, INK, 2)

    shape = look["shape"]
    if shape == 0:  # round
        canvas.circle(80, 88, 56, body, INK, 3)
    elif shape == 1:  # egg
        canvas.ellipse(80, 84, 47, 62, body, INK, 3)
    elif shape == 2:  # slime
        canvas.ellipse(80, 98, 68, 46, body, INK, 3)
    elif shape == 3:  # spiky
        canvas.star(80, 88, 68, 52, 12, INK)
        canvas.star(80, 88, 64, 50, 12, body)
    else:  # block
        canvas.rounded(28, 34, 132, 142, 24, body, INK, 3)

    canvas.ellipse(80, 112, 32, 22, c.shade(body, 1.35))  # belly

    count = look["eyes"]
    spots = {1: [(80, 74)], 2: [(62, 76), (98, 76)], 3: [(56, 80), (80, 66), (104, 80)]}[count]
    radius = {1: 17, 2: 13, 3: 10}[count]
    for x, y in spots:
        if eyes_open:
            canvas.circle(x, y, radius, WHITE, INK, 2.5)
            canvas.circle(x + radius * 0.2, y + radius * 0.1, radius * 0.5, INK)
            canvas.circle(x + radius * 0.35, y - radius * 0.2, radius * 0.18, WHITE)
        else:
            canvas.arc(x, y - radius * 0.3, radius, 20, 160, INK, 3)

    mouth = look["mouth"]
    if mouth == 0:
        canvas.arc(80, 88, 16, 25, 155, INK, 3)
    elif mouth == 1:
        canvas.rounded(64, 94, 96, 104, 4, INK)
        canvas.polygon([(68, 94), (72, 100), (76, 94)], WHITE)
        canvas.polygon([(84, 94), (88, 100), (92, 94)], WHITE)
    else:
        canvas.ellipse(80, 98, 8, 6, INK)
    return canvas.finish()


def monster_name(kind):
    return f"gs_{kind + 1:02d}"


def write_monsters():
    for kind in range(MONSTER_KINDS):
        name = monster_name(kind)
        open_frame, shut_frame = f"{name}_00.png", f"{name}_01.png"
        c.write_sheet(f"Img_Kaijyuu/{name}.plist", {
            open_frame: draw_monster(kind, True),
            shut_frame: draw_monster(kind, False),
        })
        root = c.group(name, [c.sprite("body", c.frame(open_frame))])
        # A second of breathing with a blink near its end; the monster loops it.
        tl = c.timeline([c.animation("a1", 0, 59)], [
            c.track("body", "scale", [(0, 1.0), (15, (1.04, 0.96)), (30, 1.0), (45, (0.97, 1.03)),
                                      (59, 1.0)]),
            c.track("body", "image", [(0, c.frame(open_frame)), (48, c.frame(shut_frame)),
                                      (54, c.frame(open_frame))]),
        ])
        c.write_layout(f"Obj_Kaijyuu_csd/{name}.csb", c.layout(root, tl))


# --- monster effects: appear and death --------------------------------------------------------


def write_monster_effects():
    ring = Canvas(128, 128)
    ring.ring(64, 64, 58, (170, 240, 255, 255), 8)
    ring.ring(64, 64, 46, (255, 255, 255, 180), 3)
    glow = Canvas(96, 96)
    for i in range(12):
        glow.circle(48, 48, 46 - i * 3.5, (150, 230, 255, 12 + i * 8))
    puff = Canvas(96, 96)
    for dx, dy, r in [(-18, 6, 24), (18, 4, 26), (0, -14, 28), (0, 14, 26)]:
        puff.circle(48 + dx, 48 + dy, r, (235, 230, 245, 235))
    for dx, dy, r in [(-10, 0, 12), (12, -4, 10)]:
        puff.circle(48 + dx, 48 + dy, r, (255, 255, 255, 255))
    bit = Canvas(24, 24)
    bit.star(12, 12, 11, 4, 4, (255, 220, 120, 255))
    c.write_sheet("Img_Effect/eff_monster.plist", {
        "eff_appear_ring.png": ring.finish(),
        "eff_appear_glow.png": glow.finish(),
        "eff_die_puff.png": puff.finish(),
        "eff_die_bit.png": bit.finish(),
    })

    # Appear: a ring opens where the monster drops in. Frame 40 shows nothing: the effect is
    # parked there between waves.
    appear = c.group("Node_shuaguai", [
        c.sprite("glow", c.frame("eff_appear_glow.png"), scale=(1.6, 0.6)),
        c.sprite("ring", c.frame("eff_appear_ring.png"), scale=(1.0, 0.4)),
    ])
    appear_fades = [
        *c.fade("ring", [(0, 255), (16, 255), (30, 0)]),
        *c.fade("glow", [(0, 0), (8, 220), (30, 0)]),
    ]
    appear_tl = c.timeline([c.animation("animation0", 0, PARKED_FRAME)], [
        c.track("ring", "scale", [(0, (0.2, 0.08)), (24, (1.5, 0.6))]),
        *appear_fades,
        c.shown_with_its_pictures(appear_fades),
    ])
    c.write_layout("Obj_Node_eff/Node_shuaguai.csb", c.layout(appear, appear_tl))

    # Death: a puff with sparks flying out; gone by frame 40.
    bits = []
    bit_tracks = []
    for i in range(6):
        angle = math.radians(i * 60 + 30)
        name = f"bit_{i}"
        bits.append(c.sprite(name, c.frame("eff_die_bit.png"), opacity=0))
        far = (round(70 * math.cos(angle), 1), round(70 * math.sin(angle), 1))
        bit_tracks += [
            c.track(name, "position", [(0, (0, 0)), (30, far)]),
            *c.fade(name, [(0, 255), (20, 255), (34, 0)]),
            c.track(name, "rotation", [(0, 0), (34, 180)]),
        ]
    die = c.group("Node_die", [c.sprite("puff", c.frame("eff_die_puff.png"), opacity=0)] + bits)
    die_tracks = [
        c.track("puff", "scale", [(0, 0.3), (14, 1.3), (36, 1.6)]),
        *c.fade("puff", [(0, 255), (18, 230), (36, 0)]),
    ] + bit_tracks
    die_tl = c.timeline([c.animation("animation0", 0, PARKED_FRAME)],
                        die_tracks + [c.shown_with_its_pictures(die_tracks)])
    c.write_layout("Obj_Node_eff/Node_die.csb", c.layout(die, die_tl))


# --- hits: the tap spark, the heroes' bursts and hero 1's missile ------------------------------


def burst_picture(color):
    canvas = Canvas(96, 96)
    canvas.star(48, 48, 46, 14, 8, c.shade(color, 1.3))
    canvas.star(48, 48, 30, 10, 8, WHITE, rotation=22.5)
    canvas.circle(48, 48, 9, WHITE)
    return canvas.finish()


def bolt_picture():
    """Points along +x: the missile is turned so that +x faces its aim."""
    canvas = Canvas(64, 28)
    canvas.ellipse(34, 14, 26, 9, (255, 140, 40, 220))
    canvas.ellipse(42, 14, 16, 6, (255, 230, 120, 255))
    canvas.circle(52, 14, 5, WHITE)
    return canvas.finish()


def trail_picture():
    canvas = Canvas(48, 20)
    for i in range(6):
        canvas.circle(40 - i * 7, 10, 8 - i, (255, 170 - i * 15, 60, 200 - i * 30))
    return canvas.finish()


def write_hit_effects():
    touch = Canvas(72, 72)
    touch.star(36, 36, 34, 8, 6, (255, 250, 210, 255))
    touch.circle(36, 36, 8, WHITE)
    touch_ring = Canvas(80, 80)
    touch_ring.ring(40, 40, 36, (255, 255, 255, 230), 5)
    pictures = {"eff_touch.png": touch.finish(), "eff_touch_ring.png": touch_ring.finish()}
    for hero in range(1, HEROES + 1):
        pictures[f"eff_sv_hit_{hero:02d}.png"] = burst_picture(HERO_COLORS[hero - 1])
    pictures["eff_sv_bolt.png"] = bolt_picture()
    pictures["eff_sv_trail.png"] = trail_picture()
    c.write_sheet("Img_Effect/eff_hit.plist", pictures)

    # The tap spark (TouchEffect).
    spark = c.group("Node_hit", [
        c.sprite("ring", c.frame("eff_touch_ring.png")),
        c.sprite("spark", c.frame("eff_touch.png")),
    ])
    spark_tl = c.timeline([c.animation("animation0", 0, 18)], [
        c.track("spark", "scale", [(0, 0.4), (6, 1.1), (18, 0.6)]),
        c.track("spark", "rotation", [(0, 0), (18, 60)]),
        c.track("spark", "opacity", [(0, 255), (10, 255), (18, 0)]),
        c.track("ring", "scale", [(0, 0.3), (18, 1.4)]),
        c.track("ring", "opacity", [(0, 255), (18, 0)]),
    ])
    c.write_layout("Obj_Node_eff/Node_hit.csb", c.layout(spark, spark_tl))

    # Each hero's hit on a monster.
    for hero in range(1, HEROES + 1):
        frame_name = f"eff_sv_hit_{hero:02d}.png"
        root = c.group(f"Node_sv_eff_{hero:02d}", [c.sprite("burst", c.frame(frame_name))])
        tl = c.timeline([c.animation("animation0", 0, 24)], [
            c.track("burst", "scale", [(0, 0.3), (8, 1.2), (24, 1.4)]),
            c.track("burst", "rotation", [(0, 0), (24, 45 if hero % 2 else -45)]),
            c.track("burst", "opacity", [(0, 255), (12, 255), (24, 0)]),
        ])
        c.write_layout(f"Obj_Node_eff/Node_sv_eff_{hero:02d}.csb", c.layout(root, tl))

    # Hero 1's missile in flight, played looping.
    missile = c.group("Node_sv_eff_01_01", [
        c.sprite("trail", c.frame("eff_sv_trail.png"), position=(-30, 0)),
        c.sprite("bolt", c.frame("eff_sv_bolt.png")),
    ])
    missile_tl = c.timeline([c.animation("animation0", 0, 11)], [
        c.track("trail", "opacity", [(0, 255), (5, 150), (11, 255)]),
        c.track("trail", "scale", [(0, (1.0, 1.0)), (5, (1.2, 0.8)), (11, (1.0, 1.0))]),
        c.track("bolt", "scale", [(0, 1.0), (5, 1.08), (11, 1.0)]),
    ])
    c.write_layout("Obj_Node_eff/Node_sv_eff_01_01.csb", c.layout(missile, missile_tl))


# --- the main hero's attack slashes (AttackEffect) ---------------------------------------------


def slash_picture(index):
    canvas = Canvas(160, 160)
    color = c.hsv(0.55 + index * 0.09, 0.45, 1.0)
    start = -60 + index * 25
    canvas.arc(80, 80, 70, start, start + 120, c.shade(color, 0.9)[:3] + (170,), 16)
    canvas.arc(80, 80, 66, start + 10, start + 110, WHITE, 6)
    return canvas.finish()


def write_attack_effects():
    c.write_sheet("Img_Effect/eff_slash.plist",
                  {f"eff_slash_{n:02d}.png": slash_picture(n) for n in range(ATTACK_EFFECTS)})
    for n in range(ATTACK_EFFECTS):
        name = f"Skeleton_sv_eff_00_{n:02d}"
        root = c.group(name, [c.sprite("slash", c.frame(f"eff_slash_{n:02d}.png"),
                                       position=(60, 40))])
        tl = c.timeline([c.animation("animation0", 0, 20)], [
            c.track("slash", "rotation", [(0, -40 + n * 10), (12, 30 + n * 10)]),
            c.track("slash", "scale", [(0, 0.7), (8, 1.1), (20, 1.2)]),
            c.track("slash", "opacity", [(0, 0), (3, 255), (12, 255), (20, 0)]),
        ])
        c.write_layout(f"Obj_Node_eff/{name}.csb", c.layout(root, tl))


# --- the summoned attacker ------------------------------------------------------------------


def write_summon():
    body = Canvas(90, 120)
    body.ellipse(45, 114, 30, 6, (0, 0, 0, 70))
    body.polygon([(45, 18), (80, 112), (10, 112)], (60, 50, 90, 255), INK, 2)
    body.circle(45, 30, 22, (80, 66, 120, 255), INK, 2)
    body.ellipse(45, 34, 13, 11, (20, 14, 30, 255))
    body.circle(39, 33, 3.5, (120, 255, 210, 255))
    body.circle(51, 33, 3.5, (120, 255, 210, 255))
    scythe = Canvas(100, 110)
    scythe.line([(30, 105), (62, 12)], (120, 85, 55, 255), 6)
    scythe.arc(30, 28, 34, 270, 360, (215, 225, 240, 255), 9)
    scythe.arc(30, 28, 34, 275, 350, WHITE, 3)
    c.write_sheet("Img_Effect/eff_sishen.plist",
                  {"sishen_body.png": body.finish(), "sishen_scythe.png": scythe.finish()})

    root = c.group("Node_sishen", [
        c.sprite("body", c.frame("sishen_body.png"), anchor=(0.5, 0)),
        c.sprite("scythe", c.frame("sishen_scythe.png"), position=(30, 50), anchor=(0.3, 0.05)),
    ])
    tl = c.timeline([c.animation("animation0", 0, 29), c.animation("animation1", 30, 59)], [
        # walking: a floating bob
        c.track("body", "position", [(0, (0, 0)), (15, (0, 6)), (29, (0, 0)), (30, (0, 0)),
                                     (40, (-6, 2)), (48, (8, 0)), (59, (0, 0))]),
        # striking: the scythe swings down and back
        c.track("scythe", "rotation", [(0, 0), (15, -5), (29, 0), (30, 0), (40, -50), (48, 80),
                                       (59, 0)]),
    ])
    c.write_layout("Obj_Node_eff/Node_sishen.csb", c.layout(root, tl))


# --- heroes -----------------------------------------------------------------------------------


def draw_hero(hero, pose):
    """Hero 0..8, pose 0 idle, 1 wind-up, 2 release. The figure stands on its position (the
    picture's bottom centre); heroes 1, 3, 5, 7 shoot from their right hand, the others from
    their left, 42 units beside and 74 above the feet, where the weapon is drawn."""
    width, height = 130, 150
    canvas = Canvas(width, height)
    cx, feet = width / 2, height - 4
    color = MAIN_HERO_COLOR if hero == 0 else HERO_COLORS[hero - 1]
    side = 1 if hero % 2 == 1 or hero == 0 else -1
    hand = (cx + side * 42, feet - 74)
    lean = {0: 0, 1: -4 * side, 2: 5 * side}[pose]
    raise_hand = {0: 0, 1: -16, 2: 0}[pose]  # the wind-up lifts the weapon

    canvas.ellipse(cx, feet, 30, 5, (0, 0, 0, 70))
    canvas.rounded(cx - 14 + lean, feet - 30, cx - 3 + lean, feet, 4, c.shade(color, 0.45))
    canvas.rounded(cx + 3 + lean, feet - 30, cx + 14 + lean, feet, 4, c.shade(color, 0.45))
    canvas.rounded(cx - 22 + lean, feet - 82, cx + 22 + lean, feet - 24, 12, color, INK, 2)
    canvas.circle(cx + lean, feet - 100, 20, (250, 220, 190, 255), INK, 2)
    canvas.ellipse(cx + lean, feet - 112, 22, 11, c.shade(color, 0.6))  # hair or hood
    canvas.circle(cx - 7 + lean + side * 3, feet - 100, 2.6, INK)
    canvas.circle(cx + 7 + lean + side * 3, feet - 100, 2.6, INK)
    grip = (hand[0] - side * 6, hand[1] + raise_hand)
    canvas.line([(cx + side * 16 + lean, feet - 70), grip], c.shade(color, 0.8), 7)
    tip = (hand[0] + side * (12 if pose == 2 else 4), hand[1] - 4 + raise_hand)
    canvas.line([grip, tip], (120, 85, 55, 255), 4)
    if pose == 2:
        canvas.circle(tip[0], tip[1], 12, c.shade(color, 1.6)[:3] + (150,))
    canvas.circle(tip[0], tip[1], 7 if pose == 2 else 5.5, c.shade(color, 1.5), INK, 1.5)
    canvas.circle(cx + lean, feet - 54, 9, WHITE, INK, 1.5)
    canvas.text(cx + lean, feet - 54, str(hero), 11, INK)
    return canvas.finish()


def write_heroes():
    for hero in range(HEROES + 1):
        c.write_sheet(f"Img_Solvarn/sv_{hero:02d}.plist",
                      {f"sv_{hero:02d}_{pose:02d}.png": draw_hero(hero, pose) for pose in range(3)})

    for hero in range(1, HEROES + 1):
        idle, wind_up, release = (c.frame(f"sv_{hero:02d}_{pose:02d}.png") for pose in range(3))
        root = c.group(f"Node_sv_{hero:02d}", [
            c.group("figure", [c.sprite("body", idle, anchor=(0.5, 0))]),
        ])
        side = 1 if hero % 2 == 1 else -1
        # "d2" is the attack (the shot leaves at frame 20, frame 1 is the ready pose);
        # "d1" dims the figure of a hero not yet recruited.
        tl = c.timeline([c.animation("d2", 0, D2_END), c.animation("d1", D1_START, D1_END)], [
            c.track("body", "image", [(0, idle), (10, wind_up), (SHOT_FRAME, release),
                                      (32, idle)]),
            c.track("figure", "position", [(0, (0, 0)), (10, (-3 * side, 0)),
                                           (SHOT_FRAME, (5 * side, 2)), (32, (0, 0))]),
            c.track("body", "color", [(0, (255, 255, 255)), (D2_END, (255, 255, 255)),
                                      (D1_START, (90, 90, 110)), (D1_END, (90, 90, 110))]),
            c.track("body", "opacity", [(0, 255), (D2_END, 255), (D1_START, 255),
                                        (D1_END, 140)]),
        ])
        c.write_layout(f"Obj_Node_Solvarn/Node_sv_{hero:02d}.csb", c.layout(root, tl))
