/*
 * Keeps the player's gems: how many are held, which sit in the slots, and the bonuses the placed
 * ones give. The held counts live in gems and are written as text to SaveData after a change,
 * while slot values are kept in SaveData directly. loadGemCount() has to run for a colour before
 * that colour changes, because saveGemCount() rewrites the whole text from the list. The bonus
 * totals are derived from the slots and the slot level, so reloadGemAddition() must follow a
 * change of either.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/log.h"
#include "rules/GemId.h"
#include "rules/GlobalVariable.h"
#include "rules/NearestWhole.h"
#include "save/SaveData.h"
#include "toolkit/LogTag.h"

double GlobalVariable::gemHeroDps = 0;
double GlobalVariable::gemTouchDps = 0;
double GlobalVariable::gemCrit = 0;
double GlobalVariable::gemCritDps = 0;
double GlobalVariable::gemGold = 0;
// Counts by colour, then by level index. A list may be shorter than GEM_LEVEL_COUNT; a level past
// its end means no gems.
std::array<std::vector<int>, rules::GEM_COLOR_COUNT> GlobalVariable::gems;

namespace {

using GV = GlobalVariable;

// Bonus of one placed gem by colour and level, before the slot level.
constexpr double GEM_EFFECTS[rules::GEM_COLOR_COUNT][rules::GEM_LEVEL_COUNT] = {
    {0.15, 0.25, 0.416666667, 0.694444444, 1.157407407, 1.929012346, 3.215020576, 5.358367627,
     8.930612711, 14.88435452, 24.80725753},
    {0.25, 0.416666667, 0.694444444, 1.157407407, 1.929012346, 3.215020576, 5.358367627,
     8.930612711, 14.88435452, 24.80725753, 41.34542922},
    {0.01, 0.015, 0.0225, 0.03375, 0.050625, 0.0759375, 0.11390625, 0.170859375, 0.256289063,
     0.384433594, 0.576650391},
    {0.25, 0.416666667, 0.694444444, 1.157407407, 1.929012346, 3.215020576, 5.358367627,
     8.930612711, 14.88435452, 24.80725753, 41.34542922},
    {0.25, 0.416666667, 0.694444444, 1.157407407, 1.929012346, 3.215020576, 5.358367627,
     8.930612711, 14.88435452, 24.80725753, 41.34542922},
};

constexpr std::string_view DESCRIPTION_PREFIXES[rules::GEM_COLOR_COUNT] = {
    "金币掉落提高", "暴击伤害提高", "点击暴率提高", "点击伤害提高", "全体英雄秒伤提高"};

// Indexed by colour like GEM_EFFECTS, the description prefixes and the text fields. Reordering one
// table alone would credit a gem to the wrong bonus.
double* const GEM_BONUSES[rules::GEM_COLOR_COUNT] = {&GV::gemGold, &GV::gemCritDps, &GV::gemCrit,
                                                     &GV::gemTouchDps, &GV::gemHeroDps};

std::string* const GEM_TEXT_FIELDS[rules::GEM_COLOR_COUNT] = {
    &SaveData::_topaz, &SaveData::_ruby, &SaveData::_amethyst, &SaveData::_sapphire,
    &SaveData::_emerald};

constexpr int SLOT_LOCKED = -2;
constexpr int SLOT_EMPTY = -1;
constexpr eng::Vec2 GEM_REWARD_POINT{195, 68};

bool isColor(int c) {
    return c >= 0 && c < rules::GEM_COLOR_COUNT;
}
bool isLevel(int l) {
    return l >= 0 && l < rules::GEM_LEVEL_COUNT;
}
bool isSlot(int slot) {
    return slot >= 0 && slot < GV::GEM_SLOT_COUNT;
}

// Colour and level must be checked by the caller; just the upper end of the list is guarded here.
int heldCount(int c, int l) {
    const std::vector<int>& list = GV::gems[c];
    return l < static_cast<int>(list.size()) ? list[l] : 0;
}

bool stackFull(int c, int l) {
    return heldCount(c, l) >= GV::GEM_STACK_MAX;
}

// Two digits from a count text; anything else reads as no gems.
int countOfPair(char tens, char ones) {
    auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    return digit(tens) && digit(ones) ? (tens - '0') * 10 + (ones - '0') : 0;
}

// Slot level 0 leaves the bonuses as they are, level 3 multiplies them by 1.15.
double slotLevelFactor() {
    return 1 + 0.05 * SaveData::_gemLv;
}

}  // namespace

// File names count from 1: colour 0, level 0 is "gem_01_01.png" and colour 4, level 10 is
// "gem_05_11.png".
std::string GlobalVariable::gemIconName(int c, int l) {
    char name[48];
    std::snprintf(name, sizeof name, "gem_0%d_%02d.png", c + 1, l + 1);
    return name;
}

std::string GlobalVariable::getGemData(int c) {
    return isColor(c) ? *GEM_TEXT_FIELDS[c] : "00";
}

// Writes two digits per level, lowest level first: counts 3, 0, 12 become "030012". A third digit
// would shift the levels after it, hence the clamp, which changes the written number and not the
// list.
void GlobalVariable::saveGemCount(int c) {
    if (!isColor(c)) return;
    std::string text;
    for (int count : gems[c]) {
        if (count < 0 || count > GEM_STACK_MAX) {
            eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gem count %d of colour %d saved as %d",
                      count, c, std::clamp(count, 0, GEM_STACK_MAX));
            count = std::clamp(count, 0, GEM_STACK_MAX);
        }
        text += static_cast<char>('0' + count / 10);
        text += static_cast<char>('0' + count % 10);
    }
    *GEM_TEXT_FIELDS[c] = text;
    SaveData::_save = true;
}

// Reads the pairs back, so "030012" gives 3, 0, 12. A single character left at the end is ignored,
// and an empty text gives a list with one zero. The colour is not checked here.
void GlobalVariable::loadGemCount(int c) {
    const std::string& text = *GEM_TEXT_FIELDS[c];
    std::vector<int>& list = gems[c];
    list.clear();
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        if (static_cast<int>(list.size()) == rules::GEM_LEVEL_COUNT) {
            eng::logf(eng::LogLevel::Error, kt::LOG_TAG,
                      "gem text of colour %d has levels beyond %d; they are dropped", c,
                      rules::GEM_LEVEL_COUNT);
            break;
        }
        list.push_back(countOfPair(text[i], text[i + 1]));
    }
    if (list.empty()) list.push_back(0);
}

int GlobalVariable::getEquipGem(int slot) {
    return isSlot(slot) ? SaveData::gemSlot(slot) : -1;
}

// Writes the raw slot value and leaves holdings and bonuses alone; callers that change what is
// placed must see to both.
void GlobalVariable::gemEquip(int value, int slot) {
    if (!isSlot(slot)) return;
    SaveData::gemSlot(slot) = value;
    SaveData::_save = true;
}

// Places gem (c, l), or empties the slot when c or l is negative, and returns the gem that was
// there to the holdings. A locked slot is not refused: the panel unlocks one by calling this with
// c = -1, so other callers must test for the lock first.
void GlobalVariable::gemEquip(int c, int l, int slot) {
    // Refusals keep every gem somewhere: none is taken out of the holdings without a slot to
    // go to, and none leaves a slot for a full stack.
    if (!isSlot(slot)) return;
    bool placing = c >= 0 && l >= 0;
    if (placing && (!isColor(c) || !isLevel(l) || heldCount(c, l) < 1)) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "no gem (%d, %d) held to place in slot %d", c,
                  l, slot);
        return;
    }
    int old = getEquipGem(slot);
    int oldColor = 0, oldLevel = 0;
    bool oldIsGem = rules::decodeGemId(old, oldColor, oldLevel);
    // Swapping a gem for its equal takes one off the stack before adding one, so even a full stack
    // has room for it.
    bool sameGem = placing && oldIsGem && oldColor == c && oldLevel == l;
    if (oldIsGem && !sameGem && stackFull(oldColor, oldLevel)) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gem stack (%d, %d) is full; slot %d kept",
                  oldColor, oldLevel, slot);
        return;
    }

    if (placing) {
        gems[c][l] -= 1;
        saveGemCount(c);
    }
    if (oldIsGem) {
        std::vector<int>& list = gems[oldColor];
        // The returning level may lie beyond the list, for instance when the saved text held fewer
        // levels; the gap is filled with zeros.
        if (static_cast<int>(list.size()) <= oldLevel) list.resize(oldLevel + 1, 0);
        list[oldLevel] += 1;
        saveGemCount(oldColor);
    } else if (old >= 0) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "slot %d held %d, which is no gem", slot, old);
    }
    gemEquip(placing ? rules::gemId(c, l) : SLOT_EMPTY, slot);
    // This sums up the slots, so it has to come after the new value is written.
    reloadGemAddition();
}

// Swaps raw values, so a gem can also move to an empty slot. The same gems stay placed and the
// slot level applies to them equally, so neither holdings nor totals need an update.
void GlobalVariable::gemChange(int a, int b) {
    if (a == b || !isSlot(a) || !isSlot(b)) return;
    int valueA = getEquipGem(a);
    int valueB = getEquipGem(b);
    if (valueA == SLOT_LOCKED || valueB == SLOT_LOCKED) return;
    gemEquip(valueB, a);
    gemEquip(valueA, b);
}

void GlobalVariable::gemAdd(int c, int l, bool showReward) {
    if (!isColor(c) || !isLevel(l)) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "there is no gem (%d, %d)", c, l);
        return;
    }
    // Its count could not be saved; the gem is not added.
    if (stackFull(c, l)) {
        eng::logf(eng::LogLevel::Info, kt::LOG_TAG,
                  "gem stack (%d, %d) is full at %d; gem not added", c, l, GEM_STACK_MAX);
        return;
    }
    std::vector<int>& list = gems[c];
    if (l >= static_cast<int>(list.size())) {
        list.resize(l + 1, 0);
        list[l] = 1;
    } else {
        list[l] += 1;
    }
    saveGemCount(c);
    if (showReward) {
        setReward(gemIconName(c, l), std::to_string(l + 1) + std::string(GEM_NAME_SUFFIXES[c]),
                  GEM_REWARD_POINT);
    }
    SaveData::_gemGetCount += 1;
    SaveData::_save = true;
}

bool GlobalVariable::canGemAdd(int c, int l, int count) {
    return isColor(c) && isLevel(l) && count >= 0 && heldCount(c, l) + count <= GEM_STACK_MAX;
}

// The room for the result is checked before four gems are taken; otherwise gemAdd() could refuse
// it after they were gone. The top level fails because l + 1 is no level.
void GlobalVariable::gemSynthesis(int c, int l) {
    if (!isColor(c) || !isLevel(l) || !isLevel(l + 1) || heldCount(c, l) < 4 ||
        stackFull(c, l + 1)) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gem (%d, %d) cannot be merged", c, l);
        return;
    }
    gems[c][l] -= 4;
    // Saves the removal too: both levels belong to one colour, whose text is written as a whole.
    gemAdd(c, l + 1, true);
}

// Lists the stacks by colour, then by level, leaving out empty ones. The gem panel numbers its
// inventory cells by this order.
void GlobalVariable::getGemCount(std::vector<GemCountData>& out) {
    out.clear();
    for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) {
        for (int l = 0; l < static_cast<int>(gems[c].size()); ++l) {
            if (gems[c][l] > 0) out.push_back({c, l, gems[c][l]});
        }
    }
}

// Goes by the length of the lists, not by the counts, so a level whose gems were merged or placed
// still counts. Lists of five entries at most give 4, and empty ones give 0.
int GlobalVariable::getGemHighestLv() {
    size_t longest = 1;
    for (const auto& list : gems) longest = std::max(longest, list.size());
    return static_cast<int>(longest) - 1;
}

// Starts from zero so that repeated calls do not pile up. Two placed gems of 0.25 in one colour at
// slot level 2 give 0.5 * 1.1 = 0.55.
void GlobalVariable::reloadGemAddition() {
    for (double* bonus : GEM_BONUSES) *bonus = 0;
    for (int slot = 0; slot < GEM_SLOT_COUNT; ++slot) {
        int c = 0, l = 0;
        if (rules::decodeGemId(SaveData::gemSlot(slot), c, l)) *GEM_BONUSES[c] += GEM_EFFECTS[c][l];
    }
    for (double* bonus : GEM_BONUSES) *bonus *= slotLevelFactor();
}

std::string GlobalVariable::getGemDescription(int c, int l) {
    if (!isColor(c) || !isLevel(l)) return "";
    double v = slotLevelFactor() * GEM_EFFECTS[c][l] * 10000;
    // Scaling by 10000 and dividing by 100 leaves two decimals of a percent. The general format
    // drops trailing zeros: 0.15 at slot level 0 becomes 1500, then 15, and reads "15%".
    float percent = static_cast<float>(rules::nearestWhole(v)) / 100.0f;
    char number[32];
    char* end =
        std::to_chars(number, number + sizeof number, percent, std::chars_format::general, 6).ptr;
    return std::string(DESCRIPTION_PREFIXES[c]) + std::string(number, end) + "%";
}
