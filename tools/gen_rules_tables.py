#!/usr/bin/env python3
"""Builds the hero and stage tables of the game rules.

Writes game/rules/HeroDpsTable.inc, HeroCostTable.inc, StageHpTable.inc and StageGoldTable.inc,
which game/rules/RulesTables.cpp includes. Run it from anywhere:

    python3 tools/gen_rules_tables.py [--out DIR]

(--out writes the four files elsewhere; a test uses it to check the committed ones are current.)

How the numbers come about
--------------------------
The designers tuned a handful of entries by hand (the FIXED tables below; every one of them is
written out exactly as given). Everything between them is filled in geometrically, so a row
grows by a steady factor between two fixed entries:

Hero damage (9 rows x 204; entry k is stored level k - 2, entry 1 is "not recruited" = 0).
    Between two fixed levels a and b the damage grows by one factor g per level, except that it
    jumps by (1 + value / 100) at the level where one of the hero's kind-0 skills unlocks
    (thresholds 9, 24, 49, 99, 149, 199). g is chosen so the row lands exactly on the fixed
    entry at b. Where two fixed entries are neighbours (levels 8 and 9) nothing is filled in and
    the entry at 9 is taken as given, jump or not (heroes 6 and 8 have no jump there).

Hero cost (entry k is the price from stored level k - 2 to k - 1; entry 1 is the recruiting
price, 0 for the main hero).
    A normal level-up costs a steady factor more than the one before (about 8 % for heroes 1 to
    8), interpolated geometrically between the fixed normal entries. The level-ups that reach a
    threshold (from stored levels 8, 23, 48, 98, 148, 198) are breakthroughs: they cost the normal
    price times the hero's breakthrough factor, which is taken from the fixed price at level 8
    (about 11 for heroes 1 to 8, about 4 for the main hero, whose active skills unlock at the same
    levels). The entry after a breakthrough is a normal price again (hero 1: 94, 1140, 109).
    Levels above 200 are never in the table; the game uses level 200's entries for them.

Stage hit points and gold (201 rows, stage 0 to 200).
    Stages 0 to 24, 49, 50 and 200 are fixed. Between them a steady curve P runs over every stage
    number, a boss stage counting as a step: a normal stage takes P, a boss stage takes P of the
    stage before it times the boss factor (hit points x 22.8, gold x 12.56). P between stage 23 and
    stage 48 is geometric, stage 48 being derived from the fixed boss stage 49 (its P is boss /
    factor). From stage 50 to 99, P grows by the designed 1.265 (hit points) and 1.256 (gold) per
    stage; from 99 to 200 it grows by the one factor that lands on the fixed stage 200.

Printing: fixed entries keep their literal text. Filled-in damage keeps ten significant digits,
filled-in prices and stage values are whole numbers; values of 1e9 and more keep six
significant digits, as the fixed ones do.
"""

import argparse
import math
import os

HERO_COUNT = 9
HERO_TABLE_SIZE = 204  # levels -1 .. 200 at entries 1 .. 202; entries 0 and 203 unused
MAX_LEVEL = 200
THRESHOLDS = [9, 24, 49, 99, 149, 199]
BREAKTHROUGH_LEVELS = [t - 1 for t in THRESHOLDS]

# The kind-0 skills (own damage) of heroes 1 to 8 as (skill index, value in percent); the same
# skill table as in game/rules/HeroFormulas.cpp.
KIND0_SKILLS = {
    1: [(0, 100), (1, 300), (4, 500)],
    2: [(0, 200), (2, 500)],
    3: [(0, 150), (4, 500)],
    4: [(0, 100), (1, 300), (3, 500)],
    5: [(0, 500)],
    6: [(0, 200), (1, 500)],
    7: [(0, 200), (2, 600), (5, 500)],
    8: [(0, 200), (4, 500)],
}

# Fixed hero entries: stored level -> literal text.
FIXED_DAMAGE = [
    {0: "1", 1: "2", 8: "14", 9: "16", 200: "3654126"},
    {0: "3", 1: "6", 8: "27", 9: "61", 200: "11778044.27"},
    {0: "7.90513834", 1: "15.81027668", 8: "72.72727273", 9: "245.0592885", 200: "13233810.28"},
    {0: "40.96298958", 1: "82.6446281", 8: "397.4128638", 9: "1116.061804", 200: "54982484.57"},
    {0: "277.6598177", 1: "559.892856", 8: "2699.506746", 9: "6069.316957", 200: "1196459854"},
    {0: "22016.79025", 1: "44396.71599", 8: "214185.1501", 9: "1608440.858", 200: "11884527422"},
    {0: "2446403.134", 1: "4933134.876", 8: "23799302.37", 9: "26753898.24", 200: "3.95871e12"},
    {0: "268441796.1", 1: "541308854.7", 8: "3054625421", 9: "8807050412", 200: "3.03418e15"},
    {0: "3.61292e11", 1: "7.28541e11", 8: "3.51476e12", 9: "3.9511e12", 200: "6.10417e17"},
]

FIXED_COST = [
    {-1: "0", 0: "6", 1: "7", 8: "50", 200: "153269542"},
    {-1: "50", 0: "55", 1: "59", 7: "94", 8: "1140", 9: "109", 200: "253518398"},
    {-1: "175", 0: "190", 1: "205", 8: "3974", 200: "887000000"},
    {-1: "1500", 0: "1621", 1: "1750", 8: "33995", 200: "7.61e9"},
    {-1: "20000", 0: "21597", 1: "23322", 8: "453207", 200: "1.01e11"},
    {-1: "2280000", 0: "2462030", 1: "2658592", 8: "51665027", 200: "1.16e13"},
    {-1: "364000000", 0: "393060850", 1: "424441846", 8: "8248274873", 200: "1.85e15"},
    {-1: "5.73e10", 0: "61874688750", 1: "66814609214", 8: "1.29842e12", 200: "2.91e17"},
    {-1: "1.11e14", 0: "1.19862e14", 1: "1.29431e14", 8: "2.51527e15", 200: "6.08e20"},
]

STAGE_COUNT = 201
BOSS_HP_FACTOR = 22.8
BOSS_GOLD_FACTOR = 12.56
HP_STEP_TO_99 = 1.265
GOLD_STEP_TO_99 = 1.256

# Fixed stage rows: stage -> (hit points, gold) literal texts.
FIXED_STAGES = {
    0: ("5", "3"), 1: ("15", "4"), 2: ("25", "5"), 3: ("40", "6"), 4: ("1094", "29"),
    5: ("78", "4"), 6: ("99", "5"), 7: ("124", "6"), 8: ("158", "8"), 9: ("3590", "219"),
    10: ("254", "12"), 11: ("322", "15"), 12: ("408", "19"), 13: ("518", "23"),
    14: ("11797", "285"), 15: ("831", "36"), 16: ("1054", "45"), 17: ("1335", "57"),
    18: ("1693", "72"), 19: ("38640", "896"), 20: ("2717", "113"), 21: ("3443", "141"),
    22: ("4363", "178"), 23: ("5528", "223"), 24: ("126018", "2795"),
    49: ("45787782", "840221"), 50: ("3218155", "105555"),
    200: ("5.87814e22", "5.76071e20"),
}


def is_boss(stage):
    return stage % 5 == 4


def geometric(anchors, x):
    """Value at x on the curve through anchors {x: value}, geometric between neighbours."""
    points = sorted(anchors)
    for a, b in zip(points, points[1:]):
        if a <= x <= b:
            return anchors[a] * (anchors[b] / anchors[a]) ** ((x - a) / (b - a))
    raise ValueError(f"{x} outside the anchors {points[0]}..{points[-1]}")


def text_of_filled(value, whole):
    if value >= 1e9:
        return "%.6g" % value
    if whole:
        return str(int(round(value)))
    return "%.10g" % value


def damage_row(hero):
    fixed = FIXED_DAMAGE[hero]
    jumps = {THRESHOLDS[j]: 1 + v / 100 for j, v in KIND0_SKILLS.get(hero, [])}
    levels = sorted(fixed)
    row = {}
    for a, b in zip(levels, levels[1:]):
        va, vb = float(fixed[a]), float(fixed[b])
        inner = [t for t in jumps if a < t <= b]
        jump_total = math.prod(jumps[t] for t in inner)
        step = (vb / va / jump_total) ** (1 / (b - a))
        for level in range(a + 1, b):
            value = va * step ** (level - a)
            value *= math.prod(jumps[t] for t in inner if t <= level)
            row[level] = text_of_filled(value, whole=False)
    row.update(fixed)
    return ["0"] + [row[level] if level >= 0 else "0" for level in range(-1, MAX_LEVEL + 1)] + ["0"]


def cost_row(hero):
    fixed = FIXED_COST[hero]
    normal = {lv: float(t) for lv, t in fixed.items() if lv >= 0 and lv not in BREAKTHROUGH_LEVELS}
    breakthrough_factor = float(fixed[8]) / geometric(normal, 8)
    row = {}
    for level in range(0, MAX_LEVEL + 1):
        value = geometric(normal, level)
        if level in BREAKTHROUGH_LEVELS:
            value *= breakthrough_factor
        row[level] = text_of_filled(value, whole=True)
    row.update(fixed)
    return ["0"] + [row[level] for level in range(-1, MAX_LEVEL + 1)] + ["0"]


def stage_column(which, boss_factor, step_to_99):
    fixed = {s: float(v[which]) for s, v in FIXED_STAGES.items()}
    # The steady curve: fixed normal stages, stage 48 from boss 49, 51..99 by the designed step.
    curve = {s: v for s, v in fixed.items() if s >= 23 and not is_boss(s)}
    curve[48] = fixed[49] / boss_factor
    curve[99] = fixed[50] * step_to_99 ** (99 - 50)
    for s in range(51, 99):
        curve[s] = fixed[50] * step_to_99 ** (s - 50)
    column = []
    for stage in range(STAGE_COUNT):
        if stage in FIXED_STAGES:
            column.append(FIXED_STAGES[stage][which])
        elif is_boss(stage):
            column.append(text_of_filled(geometric(curve, stage - 1) * boss_factor, whole=True))
        else:
            column.append(text_of_filled(geometric(curve, stage), whole=True))
    return column


HEADER = "// Generated by tools/gen_rules_tables.py; edit the generator, not this file.\n"


def write_rows(path, rows):
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEADER)
        for row in rows:
            out.write("{" + ", ".join(row) + "},\n")


def write_column(path, column):
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEADER)
        for start in range(0, len(column), 8):
            out.write(", ".join(column[start:start + 8]) + ",\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Builds the hero and stage tables.")
    parser.add_argument("--out", default=os.path.join(here, "..", "game", "rules"),
                        help="folder for the .inc files (default: game/rules)")
    rules = parser.parse_args().out
    os.makedirs(rules, exist_ok=True)
    write_rows(os.path.join(rules, "HeroDpsTable.inc"), [damage_row(h) for h in range(HERO_COUNT)])
    write_rows(os.path.join(rules, "HeroCostTable.inc"), [cost_row(h) for h in range(HERO_COUNT)])
    write_column(os.path.join(rules, "StageHpTable.inc"), stage_column(0, BOSS_HP_FACTOR, HP_STEP_TO_99))
    write_column(os.path.join(rules, "StageGoldTable.inc"),
                 stage_column(1, BOSS_GOLD_FACTOR, GOLD_STEP_TO_99))


if __name__ == "__main__":
    main()
