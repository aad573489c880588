// The daily tasks' rules: targets, row states and the reward, read from and written to the save
// fields alone, so they hold without a layout.
#include <string>

#include "panels/MyDaily.h"
#include "panels/RewardPopUps.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

constexpr int TAKEN = -1;

bool isRow(int row) {
    return row >= 0 && row < MyDaily::ROW_COUNT;
}

}  // namespace

// The card rows are finished at once (target 0) for a holder of the card and never otherwise.
int MyDaily::getMaxProgress(int row) {
    switch (row) {
        case 0:
            return SaveData::_isLifelongCardBuy ? 0 : 1;
        case 1:
            return SaveData::_monthCardDay > 0 ? 0 : 1;
        case 2:
            return SKILL_TARGET;
        case 3:
            return 1;
        default:
            return -1;
    }
}

int MyDaily::getProgress(int row) {
    return isRow(row) ? GlobalVariable::getDailyProgress(TASKS[row].task) : TAKEN;
}

MyDaily::RowState MyDaily::getRowState(int row) {
    const int progress = getProgress(row);
    if (progress < 0) return RowState::TAKEN;
    return progress < getMaxProgress(row) ? RowState::UNFINISHED : RowState::FINISHED;
}

bool MyDaily::canGetReward() {
    for (int row = 0; row < ROW_COUNT; ++row) {
        if (getRowState(row) == RowState::FINISHED) return true;
    }
    return false;
}

bool MyDaily::payReward(int row) {
    if (getRowState(row) != RowState::FINISHED) return false;
    const int essence = TASKS[row].essence;
    SaveData::_gemCount += essence;
    SaveData::_save = true;
    rewardpopup::essence(essence);
    GlobalVariable::setDailyProgress(TAKEN, TASKS[row].task);
    return true;
}

std::string MyDaily::skillTaskText(int progress) {
    const int shown = progress >= 0 && progress <= SKILL_TARGET ? progress : SKILL_TARGET;
    return "使用技能10次（" + std::to_string(shown) + "/" + std::to_string(SKILL_TARGET) + "）";
}
