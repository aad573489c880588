/*
 * Runs the step-by-step help of the main menu from saved flags. In each update the rules pick a
 * step from the flags, gold, stage and wave and write it to helpStep, and the dispatch turns it
 * into an overlay named "help". When the overlay calls back, the completion sets the step's flag,
 * if it has one, and may ask for a panel, an item or a follow-up step through request fields that
 * a later update serves. The rules run before the dispatch, so a step they pick can appear in the
 * same frame.
 */
#include "battle/MyGame.h"
#include "mainscreen/MyMainMenu.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "scenes/gamemenu.h"

namespace {

constexpr double kTutorialGold = 50;
constexpr int kBossHitsBeforeGift = 4;
constexpr eng::Vec2 kGiftPosition{648, 294};
constexpr int kTapHelp = 0;
constexpr int kLastHelpStep = 16;
constexpr int kStepWithoutOverlay = 8;
constexpr int kLevelUpPanel = 0;
constexpr int kGemPanel = 1;
constexpr int kMagicScroll = 3;

// The help overlay's menu type of a step; none for step 8 and beyond the last step.
int overlayMenuType(int step) {
    if (step < 0 || step > kLastHelpStep || step == kStepWithoutOverlay) return -1;
    // The menu types of the steps must be consecutive: step 0 gives MENU_HELP_2 itself and step 5
    // the fifth value after it.
    return gamemenu::MENU_HELP_2 + step;
}

void markDone(bool& flag) {
    flag = true;
    SaveData::_save = true;
}

}  // namespace

// A later rule may overwrite the step an earlier one wrote; "return" goes straight to the
// dispatch.
void MyMainMenu::runTutorialRules() {
    if (SaveData::_isHelpClean_11 && SaveData::_isHelpClean_13) return;

    // A player may open the level-up panel unprompted. Step 12, whose completion would open it, is
    // then marked done and the help goes on at step 13 inside the panel. This has to stand before
    // the check for closed panels below.
    if (!SaveData::_isHelpClean_13 && panels[kLevelUpPanel]->isShowing()) {
        if (!getChildByName("help") && GlobalVariable::gold >= kTutorialGold) {
            markDone(SaveData::_isHelpClean_12);
            helpStep = 13;
            return;
        }
    }
    if (!isAllSecondClose()) return;
    if (!SaveData::_isHelpClean_12 && GlobalVariable::gold >= kTutorialGold) helpStep = 12;
    if (isAllSecondClose() && SaveData::_isHelpClean_13 && !SaveData::_isHelpClean_14) {
        helpStep = 14;
    }
    if (!SaveData::_isHelpClean_00) {
        // The timer is negative until the hint has been dismissed. Once it runs, the rules just
        // wait for a tap, which serveTap accepts as the end of step 0 only while the timer is
        // running.
        if (tapHelpTimer < 0) helpStep = kTapHelp;
        return;
    }
    if (SaveData::_stageIndex == 0 && SaveData::_waveIndex <= 0) return;
    if (!SaveData::_isHelpClean_01) {
        helpStep = 1;
        return;
    }
    // Wave index 2 of stage 0, or a later stage, opens the gem steps. The gem is granted under a
    // flag of its own, and step 4 can be asked for from the next frame on.
    if (SaveData::_stageIndex == 0 && SaveData::_waveIndex <= 1) return;
    if (!SaveData::_isHelpGemGet) {
        GlobalVariable::gemAdd(3, 0, true);
        markDone(SaveData::_isHelpGemGet);
        return;
    }
    if (!SaveData::_isHelpClean_04) {
        helpStep = 4;
        return;
    }
    if (!SaveData::_isHelpClean_07) {
        helpStep = 7;
        return;
    }
    if (SaveData::_stageIndex <= 3) return;
    if (!SaveData::_isHelpClean_15) {
        helpStep = 15;
        // The pause holds until the completion of step 15 lifts it.
        game->isPause = true;
        return;
    }
    if (!SaveData::_isHelpClean_08) {
        // bossTapCount grows by one per damage record shown, so the gift comes once the count
        // reaches 5.
        if (bossTapCount <= kBossHitsBeforeGift) return;
        SaveData::_itemCount_03 += 1;
        SaveData::_save = true;
        GlobalVariable::setReward("iteam_04.png", "魔力卷轴", kGiftPosition);
        markDone(SaveData::_isHelpClean_08);
        // This pause spans steps 9 and 10 and is lifted when step 11 completes.
        game->isPause = true;
        return;
    }
    if (!SaveData::_isHelpClean_09) helpStep = 9;
}

void MyMainMenu::dispatchTutorial() {
    if (helpStep < 0) return;
    // One overlay at a time: a step asked for while another is up waits for it to close.
    if (getChildByName("help")) return;
    // The callback runs after helpStep has been cleared below, so it carries its own copy of the
    // step. The clearing also covers a step without an overlay, which would otherwise stay
    // pending.
    const int step = helpStep;
    const int menuType = overlayMenuType(step);
    if (menuType >= 0) {
        kt::KtScene* overlay = gamemenu::getScene(static_cast<gamemenu::MenuType>(menuType),
                                                  [this, step] { completeHelpStep(step); });
        if (overlay) addChild(overlay, 10, "help");
    }
    helpStep = NO_REQUEST;
}

// menuRequest toggles a panel, so the same value opens the level-up panel after step 1 and closes
// it after step 3; steps 4 and 6 do the same with the gem panel.
void MyMainMenu::completeHelpStep(int step) {
    switch (step) {
        case 0:
            tapHelpTimer = 0;  // the hint comes back in 5 s unless the player taps
            break;
        case 1:
            markDone(SaveData::_isHelpClean_01);
            menuRequest = kLevelUpPanel;
            helpStep = 2;
            break;
        case 2:
            markDone(SaveData::_isHelpClean_02);
            GlobalVariable::heroLvUp(0);
            helpStep = 3;
            break;
        case 3:
            markDone(SaveData::_isHelpClean_03);
            menuRequest = kLevelUpPanel;
            break;
        case 4:
            markDone(SaveData::_isHelpClean_04);
            menuRequest = kGemPanel;
            helpStep = 5;
            break;
        case 5:
            markDone(SaveData::_isHelpClean_05);
            helpStep = 6;
            break;
        case 6:
            markDone(SaveData::_isHelpClean_06);
            menuRequest = kGemPanel;
            helpStep = 7;
            break;
        case 7:
            markDone(SaveData::_isHelpClean_07);
            break;
        case 9:
            markDone(SaveData::_isHelpClean_09);
            // With the confirm setting on, this request opens the item's dialog and step 10 then
            // uses the scroll. With it off, the request can use the scroll at once, so step 10 is
            // marked done without being shown.
            skillItemRequest = ITEM_REQUEST_BASE + kMagicScroll;
            if (SaveData::_isUseItemConfirm) {
                helpStep = 10;
            } else {
                markDone(SaveData::_isHelpClean_10);
                helpStep = 11;
            }
            break;
        case 10:
            markDone(SaveData::_isHelpClean_10);
            useItem(kMagicScroll);
            helpStep = 11;
            break;
        case 11:
            markDone(SaveData::_isHelpClean_11);
            game->isPause = false;
            break;
        case 12:
            markDone(SaveData::_isHelpClean_12);
            menuRequest = kLevelUpPanel;
            helpStep = 13;
            break;
        case 13:
            markDone(SaveData::_isHelpClean_13);
            GlobalVariable::heroLvUp(1);
            // Closed directly, because a menuRequest would open the panel if it were already
            // hidden.
            panels[kLevelUpPanel]->close();
            showAppearedAnimation(1);
            break;
        case 14:
            markDone(SaveData::_isHelpClean_14);
            break;
        case 15:
            markDone(SaveData::_isHelpClean_15);
            game->isPause = false;
            break;
        default:  // 16, the lost boss fight, has no flag
            break;
    }
}
