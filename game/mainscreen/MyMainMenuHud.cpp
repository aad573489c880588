/*
 * Copies the state of the battle, the gold, the heroes, the scrolls and the skills onto the HUD
 * widgets. rushAll() runs the draw steps one after another. The stage strip, the gold and the hero
 * rows compare with the last* fields and touch their widgets only on a change, while the timer,
 * health, item and skill steps write afresh on each call. Countdowns are only read here, through
 * itemRunningTime() and skillRunningTime(), where a negative value means not running.
 */
#include <string>

#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "engine/clock.h"
#include "engine/color.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenNodes.h"
#include "mainscreen/MyMainMenu.h"
#include "rules/GlobalVariable.h"
#include "rules/SkillTable.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"
#include "toolkit/SaturatedInt.h"

namespace {

constexpr int kStagesPerBlock = 5;
constexpr float kCurrentStageScale = 1.0f;
constexpr float kOtherStageScale = 0.7f;
const eng::Color4B kRunningColor{255, 0, 0, 255};
const eng::Color4B kCoolingColor = eng::Color4B::WHITE;

// Stage indices count from 0, so the last of each block of five is the boss: 4, 9, 14 and so on.
bool isBossStage(int stage) {
    return stage % kStagesPerBlock == kStagesPerBlock - 1;
}

// Image names count from 1: skill 0 with "_01.png" gives "skill_01_01.png".
std::string skillImage(int skill, const char* suffix) {
    return "skill_0" + std::to_string(skill + 1) + suffix;
}

}  // namespace

void MyMainMenu::rushAll() {
    drawStageStrip();
    drawBossTimer();
    drawMonsterHealth();
    drawGold();
    drawHeroRow();
    drawItemButtons();
    drawSkillButtons();
}

void MyMainMenu::drawStageStrip() {
    const int s = game->stageIndex;
    const int w = game->waveIndex;
    const bool boss = isBossStage(s);
    // Hits counted on a boss stage do not carry over to the next one.
    if (!boss) bossTapCount = 0;

    if (s != lastStage) {
        // Integer division finds the block's first stage. For s = 7, base is 5, the labels read 6
        // to 10, and slot 2 (label "8") is drawn at full size.
        const int base = s / kStagesPerBlock * kStagesPerBlock;
        for (int k = 0; k < kStagesPerBlock; ++k) {
            hud.missions[k]->setScale(k == s % kStagesPerBlock ? kCurrentStageScale
                                                               : kOtherStageScale);
            hud.missionTexts[k]->setString(std::to_string(base + k + 1));
        }
        for (int k = 1; k < kStagesPerBlock; ++k) {
            // Marks the stages of the block still ahead, but none while isBossBack is set. For s =
            // 7 these are slots 3 and 4.
            hud.missionMarks[k]->setVisible(s % kStagesPerBlock < k && !game->isBossBack);
        }
        hud.bossButton->setVisible(!boss);
        hud.leaveBossButton->setVisible(boss);
        if (!boss) {
            hud.bossButton->setEnabled(game->isBossBack);
            bossButtonEffect->setVisible(game->isBossBack);
        }
    }
    // lastStage is stored here and not in the block above, because both blocks compare with it.
    // Storing it earlier would skip the swap between timer and wave text when a new stage starts
    // on the same wave index.
    if (s != lastStage || w != lastWave) {
        for (eng::Node* part : hud.bossTimer) part->setVisible(boss);
        hud.waveText->setVisible(!boss);
        if (!boss) hud.waveText->setString(std::to_string(w + 1) + (s > 4 ? "/10" : "/5"));
        lastStage = s;
        lastWave = w;
    }
}

void MyMainMenu::drawBossTimer() {
    const double nowMillis = static_cast<double>(eng::clock().nowMillis());
    const auto left =
        static_cast<float>(MyGame::BOSS_SECONDS - (nowMillis - game->bossStartTime) / 1000);
    // While the chest is showing, the timer keeps the last value drawn.
    if (!isBossStage(game->stageIndex) || chestNode->isVisible()) return;
    // The cast drops the fraction, so 12.9 seconds left reads "12S".
    hud.bossTimerText->setString(std::to_string(static_cast<int>(left)) + "S");
    hud.bossTimerBar->setPercent(mainscreen::percentOf(left, MyGame::BOSS_SECONDS));
}

void MyMainMenu::drawMonsterHealth() {
    double sum = 0;
    for (const MyMonster* monster : game->monsters) {
        // Monsters at or below zero are left out, since a negative hp would otherwise eat into the
        // sum of the living.
        if (monster->hp > 0) sum += monster->hp;
    }
    const double total = game->waveTotalHp;
    hud.hpText->setString(GlobalVariable::doubleToString(sum) + "/" +
                          GlobalVariable::doubleToString(total));
    hud.hpBar->setPercent(mainscreen::percentOf(sum, total));
}

void MyMainMenu::drawGold() {
    if (GlobalVariable::gold == lastGold) return;
    lastGold = GlobalVariable::gold;
    hud.goldText->setString(GlobalVariable::doubleToString(GlobalVariable::gold));
}

void MyMainMenu::drawHeroRow() {
    for (int j = 1; j < rules::HERO_COUNT; ++j) {
        const int lv = GlobalVariable::getHeroLv(j);
        // Hero j uses slot j - 1, as the main hero (index 0) has no row. A negative level hides
        // the row, and level 0 reads "Lv.1".
        if (lv == lastHeroLv[j - 1]) continue;
        lastHeroLv[j - 1] = lv;
        hud.heroRows[j - 1]->setVisible(lv >= 0);
        if (lv >= 0) hud.heroLevels[j - 1]->setString("Lv." + std::to_string(lv + 1));
    }
}

void MyMainMenu::drawItemButtons() {
    for (int i = 0; i < ITEM_COUNT; ++i) {
        eng::ui::LoadingBar* bar = hud.itemBars[i];
        const float* time = itemRunningTime(i);
        if (time && *time >= 0) {
            bar->setVisible(true);
            // The bar shows the time used up, not the time left: with 24 seconds to go it gets 6
            // of 30.
            bar->setPercent(mainscreen::percentOf(EFFECT_SECONDS - *time, EFFECT_SECONDS));
        } else {
            bar->setVisible(false);  // not running, or item 2, which has no duration
        }
        hud.itemCounts[i]->setString(std::to_string(SaveData::itemCount(i)));
    }
}

void MyMainMenu::drawSkillButtons() {
    for (int i = 0; i < rules::ACTIVE_SKILL_COUNT; ++i) {
        eng::ui::Button* button = hud.skills[i];
        eng::ui::Text* text = hud.skillTexts[i];
        eng::ui::LoadingBar* bar = hud.skillBars[i];
        if (!isSkillUnlocked(i)) {
            mainscreen::setButtonImages(button, skillImage(i, "_01.png"), skillImage(i, "_01.png"));
            text->setVisible(false);
            bar->setVisible(false);
            continue;
        }
        button->setEnabled(true);
        mainscreen::setButtonImages(button, skillImage(i, ".png"), skillImage(i, ".png"));
        // The running time is looked at before the cooldown. Both count from the same press, so
        // the cooldown would otherwise hide the running countdown.
        const float* running = skillRunningTime(i);
        const float t = running ? *running : -1;
        if (t >= 0) {
            text->setVisible(true);
            bar->setVisible(true);
            bar->setPercent(mainscreen::percentOf(EFFECT_SECONDS - t, EFFECT_SECONDS));
            text->setTextColor(kRunningColor);
            text->enableOutline(eng::Color4B::WHITE, 1);
            text->setString(mainscreen::minutesText(static_cast<int>(t)));
            continue;
        }
        bar->setVisible(false);
        // Time until the skill is ready again. A last use at 0, which the time scroll writes, puts
        // this far below zero and hides both text and bar.
        const int left = saturatedInt(rules::ACTIVE_SKILLS[i].cooldown +
                                      GlobalVariable::getSkillUseTime(i) - getLocalTime());
        if (left < 0) {
            text->setVisible(false);
            bar->setVisible(false);
        } else {
            text->setVisible(true);
            bar->setVisible(true);  // keeps the percent it last had
            // The running colours swapped round: white with a red outline, so the two countdowns
            // can be told apart.
            text->setTextColor(kCoolingColor);
            text->enableOutline(kRunningColor, 1);
            text->setString(mainscreen::minutesText(left));
        }
    }
}
