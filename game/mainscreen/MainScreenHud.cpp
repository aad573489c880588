/*
 * Copies the state of the battle, the rules and the save onto the main screen's nodes. Most draw
 * methods compare the current value with the one last drawn and rebuild a text only when the two
 * differ. Those last values live partly in this object and partly in the screen passed in, so a
 * draw method may write to the screen as well. Skill buttons are drawn in two layers:
 * drawSkillButtons() decides the state, and the showSkill methods record it and change the nodes.
 */
#include "mainscreen/MainScreenHud.h"

#include <array>
#include <cstdint>
#include <string>

#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "engine/clock.h"
#include "engine/color.h"
#include "engine/layout/timeline.h"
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

// Stages count from 0 and the last of each block of five is the boss: 4, 9, 14 and so on.
bool isBossStage(int stage) {
    return stage % kStagesPerBlock == kStagesPerBlock - 1;
}

// "skill_0" + the skill's number + "_01.png" (locked) or ".png", built once: drawn every frame.
const std::string& skillImage(int skill, bool unlocked) {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto names = [] {
        std::array<std::array<std::string, 2>, rules::ACTIVE_SKILL_COUNT> built;
        for (int i = 0; i < rules::ACTIVE_SKILL_COUNT; ++i) {
            const std::string stem = "skill_0" + std::to_string(i + 1);
            built[i] = {stem + "_01.png", stem + ".png"};
        }
        return built;
    }();
    return names[skill][unlocked ? 1 : 0];
}

}  // namespace

void MainScreenHud::drawStageStrip(MyMainMenu& screen) {
    const int s = screen.game->stageIndex;
    const int w = screen.game->waveIndex;
    const bool boss = isBossStage(s);
    // Runs on every call, outside the change tests below, so the count stays at 0 for as long as
    // the stage is not a boss stage.
    if (!boss) screen.bossTapCount = 0;

    if (s != screen.lastStage) {
        // Integer division finds the block's first stage: stage 7 gives base 5, labels 6 to 10,
        // and full size for k = 2.
        const int base = s / kStagesPerBlock * kStagesPerBlock;
        for (int k = 0; k < kStagesPerBlock; ++k) {
            missions[k]->setScale(k == s % kStagesPerBlock ? kCurrentStageScale : kOtherStageScale);
            missionTexts[k]->setString(std::to_string(base + k + 1));
        }
        // Mark 0 is not touched. The others show for stages of the block still ahead, and none
        // show while isBossBack is set.
        for (int k = 1; k < kStagesPerBlock; ++k) {
            missionMarks[k]->setVisible(s % kStagesPerBlock < k && !screen.game->isBossBack);
        }
        bossButton->setVisible(!boss);
        leaveBossButton->setVisible(boss);
        if (!boss) {
            bossButton->setEnabled(screen.game->isBossBack);
            screen.bossButtonEffect->setVisible(screen.game->isBossBack);
        }
        // Hidden with its button or on its own, the glow counts its frames unseen.
        if (eng::Timeline* glow = screen.bossButtonTimeline.get())
            glow->setUnseen(boss || !screen.game->isBossBack);
    }
    // lastStage is written only in here, after both tests. Written in the block above, a new stage
    // with an unchanged wave number would fail this test and keep the old choice between boss
    // timer and wave text.
    if (s != screen.lastStage || w != screen.lastWave) {
        for (eng::Node* part : bossTimer) part->setVisible(boss);
        waveText->setVisible(!boss);
        // Waves count from 0, so wave 2 of stage 3 reads "3/5"; from stage 5 on the total reads
        // 10.
        if (!boss) waveText->setString(std::to_string(w + 1) + (s > 4 ? "/10" : "/5"));
        screen.lastStage = s;
        screen.lastWave = w;
    }
}

void MainScreenHud::drawBossTimer(const MyMainMenu& screen) {
    // The clock is read only for a timer shown: a reading takes the clock's lock.
    if (!isBossStage(screen.game->stageIndex) || screen.chestNode->isVisible()) return;
    const double nowMillis = static_cast<double>(eng::clock().nowMillis());
    // bossStartTime is in milliseconds. The subtraction is done in double because a float cannot
    // hold a clock reading to the millisecond; only the small remainder is narrowed.
    const auto left =
        static_cast<float>(MyGame::BOSS_SECONDS - (nowMillis - screen.game->bossStartTime) / 1000);
    // The cast drops the fraction, so 12.9 seconds left reads "12S". The text changes once a
    // second while the bar below moves on every call.
    if (static_cast<int>(left) != shownBossSeconds) {
        shownBossSeconds = static_cast<int>(left);
        bossTimerText->setString(std::to_string(shownBossSeconds) + "S");
    }
    bossTimerBar->setPercent(mainscreen::percentOf(left, MyGame::BOSS_SECONDS));
}

void MainScreenHud::drawMonsterHealth(const MyMainMenu& screen) {
    double sum = 0;
    for (const MyMonster* monster : screen.game->monsters) {
        // A monster hit below zero must not lower the sum: 50 and -20 count as 50, not 30.
        if (monster->hp > 0) sum += monster->hp;
    }
    const double total = screen.game->waveTotalHp;
    if (sum == shownHpSum && total == shownHpTotal) return;
    shownHpSum = sum;
    shownHpTotal = total;
    hpText->setString(GlobalVariable::doubleToString(sum) + "/" +
                      GlobalVariable::doubleToString(total));
    hpBar->setPercent(mainscreen::percentOf(sum, total));
}

void MainScreenHud::drawGold(MyMainMenu& screen) {
    if (GlobalVariable::gold == screen.lastGold) return;
    screen.lastGold = GlobalVariable::gold;
    goldText->setString(GlobalVariable::doubleToString(GlobalVariable::gold));
}

void MainScreenHud::drawHeroRow(MyMainMenu& screen) {
    // Hero 0 has no row here, so hero j uses entry j - 1 in the rows, the levels and lastHeroLv.
    for (int j = 1; j < rules::HERO_COUNT; ++j) {
        const int lv = GlobalVariable::getHeroLv(j);
        if (lv == screen.lastHeroLv[j - 1]) continue;
        screen.lastHeroLv[j - 1] = lv;
        // A negative level hides the row; level 0 is the first one shown, as "Lv.1".
        heroRows[j - 1]->setVisible(lv >= 0);
        if (lv >= 0) heroLevels[j - 1]->setString("Lv." + std::to_string(lv + 1));
    }
}

void MainScreenHud::drawItemButtons(MyMainMenu& screen) {
    for (int i = 0; i < rules::ITEM_COUNT; ++i) {
        eng::ui::LoadingBar* bar = itemBars[i];
        const float* time = screen.itemRunningTime(i);
        // The pointer is tested first because it is null for an item without a duration; a
        // negative time means the effect is not running.
        if (time && *time >= 0) {
            bar->setVisible(true);
            // The bar shows the complement of the time: empty at EFFECT_SECONDS, full at 0.
            bar->setPercent(mainscreen::percentOf(MyMainMenu::EFFECT_SECONDS - *time,
                                                  MyMainMenu::EFFECT_SECONDS));
        } else {
            bar->setVisible(false);  // not running, or item 2, which has no duration
        }
        if (SaveData::itemCount(i) != shownItemCounts[i]) {
            shownItemCounts[i] = SaveData::itemCount(i);
            itemCounts[i]->setString(std::to_string(shownItemCounts[i]));
        }
    }
}

void MainScreenHud::drawSkillButtons(MyMainMenu& screen) {
    // One reading of the clock for every cooling skill of the frame (it takes the clock's lock).
    const int64_t now = getLocalTime();
    const int mainHeroLevel = GlobalVariable::getHeroLv(0);
    for (int i = 0; i < rules::ACTIVE_SKILL_COUNT; ++i) {
        eng::ui::Button* button = skills[i];
        eng::ui::LoadingBar* bar = skillBars[i];
        // A locked skill ends here, so its button's enabled state is left as it was.
        if (!MyMainMenu::isSkillUnlockedAt(i, mainHeroLevel)) {
            drawSkillPictures(i, false);
            drawSkillLook(i, SKILL_TIME_HIDDEN);
            continue;
        }
        button->setEnabled(true);
        drawSkillPictures(i, true);
        const float* running = screen.skillRunningTime(i);
        // A skill without a running time gets -1 and so falls through to the cooldown.
        const float t = running ? *running : -1;
        // The effect is tested before the cooldown, so a skill that is still running shows its
        // effect time even if its cooldown is counting too.
        if (t >= 0) {
            drawSkillLook(i, SKILL_RUNNING);
            bar->setPercent(
                mainscreen::percentOf(MyMainMenu::EFFECT_SECONDS - t, MyMainMenu::EFFECT_SECONDS));
            drawSkillSeconds(i, static_cast<int>(t));
            continue;
        }
        // Cooldown 600, used at 1000 and now 1200 leaves 400 seconds. At exactly 0 the skill still
        // shows as cooling; the time disappears below that.
        const int left = saturatedInt(rules::ACTIVE_SKILLS[i].cooldown +
                                      GlobalVariable::getSkillUseTime(i) - now);
        if (left < 0) {
            drawSkillLook(i, SKILL_TIME_HIDDEN);
        } else {
            drawSkillLook(i, SKILL_COOLING);  // the bar keeps the percent it last had
            drawSkillSeconds(i, left);
        }
    }
}

void MainScreenHud::showSkillLook(int skill, SkillLook look) {
    shownSkillLook[skill] = look;
    eng::ui::Text* text = skillTexts[skill];
    const bool shown = look != SKILL_TIME_HIDDEN;
    text->setVisible(shown);
    skillBars[skill]->setVisible(shown);
    // Running is red with a white outline, cooling is white with a red one. The hidden look leaves
    // the colors alone, which is harmless because both visible looks set text color and outline
    // together.
    if (look == SKILL_RUNNING) {
        text->setTextColor(kRunningColor);
        text->enableOutline(eng::Color4B::WHITE, 1);
    } else if (look == SKILL_COOLING) {
        text->setTextColor(kCoolingColor);
        text->enableOutline(kRunningColor, 1);
    }
}

void MainScreenHud::showSkillPictures(int skill, bool unlocked) {
    shownSkillUnlocked[skill] = unlocked;
    const std::string& image = skillImage(skill, unlocked);
    mainscreen::setButtonImages(skills[skill], image, image);
}

void MainScreenHud::showSkillSeconds(int skill, int seconds) {
    shownSkillSeconds[skill] = seconds;
    skillTexts[skill]->setString(mainscreen::minutesText(seconds));
}
