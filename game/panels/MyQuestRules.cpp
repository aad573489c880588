// The rules of the quest chain: the current quest, its completion and its claim.
#include <algorithm>
#include <cstdint>
#include <string>

#include "panels/MyQuestMenu.h"
#include "rules/GameCounts.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

using GV = GlobalVariable;

constexpr int64_t PERCENT_STEPS = 10000;  // hundredths of a percent

int decimalDigits(int value) {
    int digits = 1;
    for (int64_t rest = value < 0 ? -int64_t{value} : value; rest >= 10; rest /= 10) ++digits;
    return digits;
}

bool isPlace(const quest::Gem& gem) {
    return gem.level > 0;
}

}  // namespace

const quest::Quest* MyQuestMenu::currentQuest() {
    return quest::find(SaveData::_clearQuestCount);
}

bool MyQuestMenu::isQuestCanGet() {
    const quest::Quest* quest = currentQuest();
    return quest && SaveData::_stageIndex >= quest->targetStage;
}

float MyQuestMenu::completionPercent(int stage, int targetStage) {
    if (targetStage <= 0) return 100;
    // In 64 bits: a stage times 10000 leaves an int from stage 214749 on.
    const int64_t steps = std::max<int64_t>(stage, 0) * PERCENT_STEPS / targetStage;
    return std::min(static_cast<float>(steps) / 100.0f, 100.0f);
}

float MyQuestMenu::trailingLabelX(float leadingLabelX, int targetStage) {
    return leadingLabelX + DIGIT_WIDTH * decimalDigits(targetStage) + LABEL_GAP;
}

MyQuestMenu::ClaimResult MyQuestMenu::claim() {
    const int q = SaveData::_clearQuestCount;
    const quest::Quest* quest = quest::find(q);
    if (!quest) return ClaimResult::NoQuest;
    // The chain pays no gem twice in one quest, so one free place per gem is enough.
    for (const quest::Gem& gem : quest->gems) {
        if (isPlace(gem) && !GV::canGemAdd(gem.colour, gem.level - 1)) {
            return ClaimResult::GemsFull;
        }
    }
    for (const quest::Gem& gem : quest->gems) {
        if (isPlace(gem)) GV::gemAdd(gem.colour, gem.level - 1, true);
    }
    GV::setGoldOffset(quest->gold);
    SaveData::setDiamondOffset(quest->diamonds);
    SaveData::_clearQuestCount = q + 1;
    SaveData::_save = true;
    return ClaimResult::Paid;
}

std::string MyQuestMenu::gemName(const quest::Gem& gem) {
    if (gem.colour < 0 || gem.colour >= rules::GEM_COLOR_COUNT) return "";
    return std::to_string(gem.level) + std::string(GV::GEM_NAME_SUFFIXES[gem.colour]);
}
