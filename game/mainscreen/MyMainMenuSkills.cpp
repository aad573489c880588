/*
 * Decides whether an active skill may be used, starts its effect and fills the skill dialogs.
 * showSkill() and showSkillCooldown() note the skill in dialogKind and dialogIndex before drawing
 * their page. useSkill() checks the unlock level, then the cooldown, and starts the effect only
 * after both are settled. For the timed skills it sets a running time to EFFECT_SECONDS, the same
 * field the HUD reads through skillRunningTime().
 */
#include <string>

#include "battle/MyGame.h"
#include "battle/MySummon.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenNodes.h"
#include "mainscreen/MyMainMenu.h"
#include "rules/GlobalVariable.h"
#include "rules/SkillTable.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

constexpr int kSkipPrice = 200;
constexpr int kGreedSkipPrice = 400;  // skill 6
constexpr int kGreed = 6;
constexpr const char* kSpeedUpFile = "Obj_Node_eff/Node_sanbeisu.csb";

// Used both for the price shown and for the price taken, so the two cannot differ.
int skipPrice(int skill) {
    return skill == kGreed ? kGreedSkipPrice : kSkipPrice;
}

}  // namespace

// The level that counts is the main hero's, hero 0.
bool MyMainMenu::isSkillUnlocked(int i) const {
    return isSkillUnlockedAt(i, GlobalVariable::getHeroLv(0));
}

bool MyMainMenu::isSkillCoolingDown(int i) const {
    // The end is exclusive: used at 1000 with a cooldown of 600, a skill is cooling at 1599 and
    // ready at 1600.
    return getLocalTime() < GlobalVariable::getSkillUseTime(i) + rules::ACTIVE_SKILLS[i].cooldown;
}

bool MyMainMenu::isAnySkillCoolingDown() const {
    for (int s = 0; s < rules::ACTIVE_SKILL_COUNT; ++s) {
        if (isSkillCoolingDown(s)) return true;
    }
    return false;
}

// Skill 2 acts at once and has no running time.
float* MyMainMenu::skillRunningTime(int i) {
    // Indexed by skill number, so the order must match the cases of useSkill().
    static constexpr float MyMainMenu::*times[rules::ACTIVE_SKILL_COUNT] = {
        &MyMainMenu::rapidHitTime, &MyMainMenu::summonTime,   nullptr,
        &MyMainMenu::critTime,     &MyMainMenu::touchDpsTime, &MyMainMenu::attackSpeedTime,
        &MyMainMenu::clickGoldTime};
    return times[i] ? &(this->*times[i]) : nullptr;
}

// Nothing is paid or started until the checks have passed. Paying for a cooldown falls through to
// the switch, so the skill starts in the same call.
void MyMainMenu::useSkill(int i) {
    if (!isSkillUnlocked(i)) {
        showSkill(i);  // the dialog tells the level that unlocks it
        return;
    }
    if (isSkillCoolingDown(i)) {
        // The first press offers to skip the cooldown; the offer's own button pays.
        if (!dialogHost->isVisible()) {
            showSkillCooldown(i);
            return;
        }
        const int price = skipPrice(i);
        // Checked before the subtraction, so the balance cannot go negative. With 250 diamonds,
        // skill 0 goes ahead and leaves 50, while skill 6 at 400 leads to the page about missing
        // diamonds.
        if (SaveData::_diamond < price) {
            dialogs.show(dialogHost, NO_DIAMONDS_PAGE);
            return;
        }
        SaveData::_diamond -= price;
        SaveData::_totalDiamondConsume += price;
        SaveData::_save = true;
    }

    switch (i) {
        case 0:
            rapidHitTime = EFFECT_SECONDS;
            // Each use counts its rapid hits from zero again.
            rapidHitCount = 0;
            break;
        case 1:
            summonTime = EFFECT_SECONDS;
            for (auto& summon : summons) summon->setPlay(true);
            break;
        case 2:
            game->setBoom();
            boomNode->setVisible(true);
            boomTimeline.play("animation0", false);
            break;
        case 3:
            critTime = EFFECT_SECONDS;
            GlobalVariable::skillCritAdding = true;
            berserkNode->setVisible(true);
            berserkTimeline.play("animation0", true);
            break;
        case 4:
            touchDpsTime = EFFECT_SECONDS;
            GlobalVariable::skillTouchDpsAdding = true;
            atkUpNode->setVisible(true);
            atkUpTimeline.play("animation0", true);
            break;
        case 5:
            attackSpeedTime = EFFECT_SECONDS;
            GlobalVariable::skillAttackSpeedUping = true;
            startSpeedUpEffects();
            break;
        case 6:
            clickGoldTime = EFFECT_SECONDS;
            GlobalVariable::clickDropGold = true;
            break;
    }

    // The cooldown counts from now, while the skill runs.
    GlobalVariable::setSkillUseTime(i);
    SaveData::_useSkillCount += 1;
    SaveData::_save = true;
    // A negative progress is left untouched; from 0 upwards each use adds one.
    if (SaveData::_dailyProgress_03 >= 0) SaveData::_dailyProgress_03 += 1;
    // Hiding the dialog also resets the two-press rule above: the next press during the cooldown
    // makes the offer again instead of paying.
    dialogHost->setVisible(false);
}

// The hired heroes in order, up to the first not hired; each gets its effect on first use.
void MyMainMenu::startSpeedUpEffects() {
    for (int j = 1; j < rules::HERO_COUNT; ++j) {
        if (GlobalVariable::getHeroLv(j) < 0) break;
        if (!speedUpNodes[j - 1]) {
            eng::RefPtr<eng::Node> effect = kt::loadLayoutNode(kSpeedUpFile);
            speedUpTimelines[j - 1] = kt::LayoutAnimation(kSpeedUpFile, effect.get());
            // The parent must take the node here: the local reference ends with this block, and
            // speedUpNodes keeps only a plain pointer. Hero 3 goes under "sv_03" and into slot 2.
            kt::findChild(layoutRoot, "sv_0" + std::to_string(j))->addChild(effect.get());
            speedUpNodes[j - 1] = effect.get();
        }
        speedUpTimelines[j - 1].play("animation0", false);
    }
}

void MyMainMenu::showSkill(int i) {
    // A cooling skill gets the page with the skip price instead.
    if (isSkillUnlocked(i) && isSkillCoolingDown(i)) {
        showSkillCooldown(i);
        return;
    }
    dialogKind = 0;
    dialogIndex = i;
    // showItem() draws on this same page, so the note, the use button and its images are set again
    // below; anything left out would keep the scroll's look.
    dialogs.show(dialogHost, SKILL_PAGE);
    MainScreenDialogs::Face& face = dialogs.skill;
    MainScreenDialogs::drawAskFirstBox(face.askFirst, SaveData::_isSkillConfirm);
    MainScreenDialogs::drawSkillFace(face, i);
    if (!isSkillUnlocked(i)) {
        face.note->setVisible(true);
        // Levels are stored from 0 and shown from 1, so a stored unlock level of 9 is announced as
        // 10.
        face.note->setString(std::string("[") + heroNames[0] + "]达到" +
                             std::to_string(rules::SKILL_UNLOCK_LEVELS[i] + 1) + "级开启");
        face.use->setVisible(false);
    } else {
        face.note->setVisible(false);
        face.use->setVisible(true);
        mainscreen::setButtonImages(face.use, "menu_button_29.png", "menu_button_30.png");
    }
}

// Does not test the cooldown itself; useSkill() and showSkill() do so before calling.
void MyMainMenu::showSkillCooldown(int i) {
    dialogKind = 0;
    dialogIndex = i;
    dialogs.show(dialogHost, COOLDOWN_PAGE);
    MainScreenDialogs::drawAskFirstBox(dialogs.cooldown.askFirst, SaveData::_isSkillConfirm);
    MainScreenDialogs::drawSkillFace(dialogs.cooldown, i);
    dialogs.priceText->setString(std::to_string(skipPrice(i)));
}
