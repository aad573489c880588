/*
 * Advances the main screen by one frame: timers, pop-ups, panels, taps, coins, battle effects, the
 * HUD and finally the tutorial. Buttons, dialogs and help steps do not act at once but leave a
 * value in a request field, where a negative number means no request; update serves each field at
 * a fixed point and clears it. Effects follow a similar pattern, with a node shown while its
 * timeline plays and hidden or removed by the first frame that finds it stopped. The order inside
 * update therefore decides whether a change is seen in the same frame or the next.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "battle/MyEffect.h"
#include "battle/MyGame.h"
#include "battle/MyGold.h"
#include "battle/MySummon.h"
#include "engine/layout/timeline.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenNodes.h"
#include "mainscreen/MyMainMenu.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "panels/MyCustomerService.h"
#include "panels/MyGetReward.h"
#include "panels/MyMessage.h"
#include "panels/PanelNodes.h"
#include "rules/GlobalVariable.h"
#include "rules/SkillTable.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"
#include "toolkit/SaturatedInt.h"
#include "toolkit/findChild.h"

namespace {

constexpr int kNumberTimelineTag = 10;
constexpr int kNumberJitter = 40;
constexpr eng::Vec2 kBannerPosition{360, 640};
constexpr float kTapHelpRepeatSeconds = 5;
constexpr float kAutoHitPeriod = 0.2f;
constexpr int kOfflineMinimumSeconds = 300;
constexpr int kOfflineCap = 28800;
constexpr int kOfflineCardCap = 43200;
constexpr int kChestOpenFrame = 40;
constexpr float kChestTapped = 3;
constexpr int kSmallestGem = 0;

}  // namespace

void MyMainMenu::update(float dt) {
    showHeroNameBanner();

    // A negative timer is off. After more than 5 seconds without a tap it switches itself off and
    // asks for the hint again.
    if (tapHelpTimer >= 0) {
        tapHelpTimer += dt;
        if (tapHelpTimer > kTapHelpRepeatSeconds) {
            tapHelpTimer = -1;
            helpStep = 0;
        }
    }

    // The saver cannot touch the screen: it leaves a notice that waits for a free frame.
    if (_messageType < 0 && SaveData::takeSaveFailedNotice()) showMessage(MyMessage::SAVE_FAILED);
    if (_messageType >= 0) {
        messageMenu->show(_messageType);
        _messageType = NO_REQUEST;
    }

    if (boomNode->isVisible() && !boomTimeline.isPlaying()) boomNode->setVisible(false);

    payOfflineEarnings();
    showDamageNumbers();
    runChest();
    runNickname(dt);
    runRewardPopup(dt);

    // Only a panel that is showing gets time. The cast gives the braced list a single element
    // type, without which it would not compile.
    for (MyMainSecondMenu* panel : {loginGiftMenu.get(), dailyMenu.get(), onlineMenu.get(),
                                    static_cast<MyMainSecondMenu*>(customerServiceMenu.get())}) {
        if (panel->isShowing()) panel->run(dt);
    }

    if (bossRequest == 0) {
        game->setBossBattle();
    } else if (bossRequest == 1) {
        game->setBossBattleBack();
    }
    // Cleared whatever the value was, so an unknown request is dropped and a known one is served
    // once.
    bossRequest = NO_REQUEST;

    // Panels run before the menu request is served, so a panel opened here gets its first run, and
    // hides the battle, in the next frame.
    runBigPanels(dt);
    serveMenuRequest();

    if (cardRequest >= 0) {
        showCard(cardRequest);
        cardRequest = NO_REQUEST;
    }

    runFlyingCoins(dt);
    // isTapEnded is included so that the frame in which the finger lifts still collects at the
    // touch point. serveTap clears it, so this has to come first.
    if (isTouching || isTapEnded) game->hitGold(touchPoint);
    takeNewCoins();
    serveTap();

    hud.drawStageStrip(*this);
    hud.drawBossTimer(*this);
    hud.drawMonsterHealth(*this);
    hud.drawGold(*this);
    hud.drawHeroRow(*this);

    if (rapidHitTime >= 0) {
        rapidHitTime -= dt;
        // The left side is the time since the effect began, and hit n is due after n * 10 / 60
        // seconds: hit 0 at once, hit 3 at 0.5 s. One frame lands at most one hit, so hits delayed
        // by a slow frame follow one per frame while the effect lasts.
        if (EFFECT_SECONDS - rapidHitTime >= rapidHitCount * 10 / 60.0f) {
            game->hit(eng::Vec2::ZERO);
            ++rapidHitCount;
            playAttack();
        }
    }

    autoHitTimer -= dt;
    if (autoHitTimer < 0) {
        game->hit(eng::Vec2::ZERO);
        playAttack();
        // The period is added to the overshoot instead of replacing it, which keeps the average
        // rate: a timer at -0.03 restarts at 0.17, not 0.2.
        autoHitTimer = static_cast<float>(static_cast<double>(autoHitTimer) + 0.2);
    }

    runSkillTimers(dt);
    serveDialogResult();
    serveSkillItemRequest();

    hud.drawItemButtons(*this);
    hud.drawSkillButtons(*this);

    runCooldownDialog();

    // The tutorial comes last, so its rules see the panels, taps and damage counts as this frame
    // left them.
    runTutorialRules();
    dispatchTutorial();
}

// Chains two animations: when the appearance effect has played out it is hidden, which also keeps
// this branch from running again, and the hero's name banner is built and played. A later frame
// removes the banner once its own timeline stops.
void MyMainMenu::showHeroNameBanner() {
    if (appearedEffect->isVisible() && !appearedTimeline.isPlaying()) {
        appearedEffect->setVisible(false);
        // A banner still up gives way to the new one instead of staying behind for good.
        if (heroNameNode) removeChild(heroNameNode, true);
        const std::string file =
            "Obj_Node_eff/Node_sv_name_0" + std::to_string(showHeroAppearedIndex) + ".csb";
        eng::RefPtr<eng::Node> banner = kt::loadLayoutNode(file);
        banner->setPosition(kBannerPosition);
        heroNameTimeline = kt::LayoutAnimation(file, banner.get());
        addChild(banner.get(), 4, "appearedEffect");
        heroNameTimeline.play("animation0", false);
        heroNameNode = banner.get();
    }
    if (heroNameNode && !heroNameTimeline.isPlaying()) {
        removeChild(heroNameNode, true);
        // heroNameNode is a plain pointer that does not keep the banner alive, so it has to be
        // cleared together with the removal.
        heroNameNode = nullptr;
    }
}

// Turns the time away into gold, once per absence. offlineTime is zeroed as soon as it exceeds the
// 300 second minimum, so the following frames return at the first line, even when there turns out
// to be nothing to pay.
void MyMainMenu::payOfflineEarnings() {
    if (GlobalVariable::offlineTime <= kOfflineMinimumSeconds) return;
    int t = GlobalVariable::offlineTime;
    GlobalVariable::offlineTime = 0;

    const bool lifelongCard = SaveData::_isLifelongCardBuy;
    const bool monthCard = SaveData::_monthCardDay > 0;
    const bool longerCap = lifelongCard || monthCard;
    // Either card raises the cap from 8 hours (28800 s) to 12 hours (43200 s). Ten hours away thus
    // count as 8 without a card and in full with one.
    t = std::min(t, longerCap ? kOfflineCardCap : kOfflineCap);

    double dps = 0;
    // Starts at 1, so hero 0 adds nothing to the offline rate.
    for (int i = 1; i < rules::HERO_COUNT; ++i) dps += GlobalVariable::getHeroDps(i);
    // The bonuses do not add up: with both cards held, the lifelong factor of 1.2 applies alone.
    const double factor = lifelongCard ? 1.2 : monthCard ? 1.1 : 1.0;
    // Offline time pays a sixtieth of the damage rate. A dps of 600 over 3600 s gives 600 * 3600 /
    // 60 = 36000, or 43200 with the lifelong card.
    const double gold = dps * t / 60 * factor;
    // Written as a negation so that a NaN is turned away along with zero and negative amounts.
    if (!(gold > 0)) return;

    GlobalVariable::setGoldOffset(gold);
    // The time of the payout, not "0": a start without a pause in between (the game was killed)
    // must not pay the same hours again.
    SaveData::_lastPauseTime = std::to_string(getLocalTime());
    SaveData::_save = true;
    dialogs.show(dialogHost, OFFLINE_PAGE);
    dialogs.offlineTimeText->setString(mainscreen::hoursText(t) + " （最长" +
                                       (longerCap ? "12" : "8") + "小时），");
    dialogs.offlineGoldText->setString(GlobalVariable::doubleToString(gold) + "金币");
}

// Shows one floating number per damage record of the frame and removes those that have finished.
// damageNodes and damageTimelines are parallel lists: entry i of one belongs to entry i of the
// other, so both must grow and shrink together.
void MyMainMenu::showDamageNumbers() {
    std::vector<GlobalVariable::damageData>& records = damageRecords;
    records.clear();
    GlobalVariable::getTouchDamageShow(records);
    for (const GlobalVariable::damageData& record : records) {
        // The tutorial reads this count to decide when to hand out the scroll.
        ++bossTapCount;
        // A number that has played is taken again (its timeline run on it anew) before one is
        // built from the file.
        const auto [number, timeline] = numberPools[record.isCrit ? 1 : 0].take();
        if (timeline.get()) timeline.get()->setTag(kNumberTimelineTag);
        const std::string text = GlobalVariable::doubleToString(record.damage);
        if (record.isCrit) {
            panels::setText(kt::findChild(number.get(), "BitmapFontLabel_4"), text);
            timeline.play("animation1", false);
        } else {
            panels::setText(kt::findChild(number.get(), "BitmapFontLabel_1"), text);
            timeline.play("animation0", false);
        }
        // Half the jitter is subtracted to spread the numbers to both sides of the hit, so that
        // quick hits on one spot do not cover each other.
        const int jitter = mainscreen::randomInteger(kNumberJitter) - kNumberJitter / 2;
        number->setPosition(record.position.x + jitter, record.position.y);
        damageNodes.push_back(number);
        damageTimelines.push_back(timeline);
        hud.flyGold->addChild(number.get(), 1);
    }
    // Walks backwards so that erasing entry i does not shift entries still to be visited. The test
    // comes before the decrement, which lets the unsigned index reach 0 and makes an empty list
    // end at once.
    for (std::size_t i = damageNodes.size(); i-- > 0;) {
        if (damageTimelines[i].isPlaying()) continue;
        hud.flyGold->removeChild(damageNodes[i].get(), true);
        damageNodes.erase(damageNodes.begin() + static_cast<std::ptrdiff_t>(i));
        damageTimelines.erase(damageTimelines.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The chest passes through landing, waiting and opening, told apart by the frame number: up to
// frame 40 it is landing or waiting, beyond it the opening animation is running or over. When that
// one stops, the gem is paid, the battle is told through chestState and the chest is hidden, so it
// pays once.
void MyMainMenu::runChest() {
    if (GlobalVariable::getChest) {
        GlobalVariable::getChest = false;
        chestNode->setVisible(true);
        chestTimeline.play("animation0", false);
    }
    if (!chestNode->isVisible()) return;
    if (chestTimeline.getCurrentFrame() > kChestOpenFrame) {
        if (!chestTimeline.isPlaying()) {
            GlobalVariable::gemAdd(mainscreen::randomInteger(rules::GEM_COLOR_COUNT - 1),
                                   kSmallestGem, true);
            game->chestState = 1;
            chestNode->setVisible(false);
        }
    } else if (chestTimeline.isPlaying()) {
        chestTimer = 0;  // taps while the chest is still landing do not count
    } else if (chestTimer > kChestTapped) {
        chestTimeline.play("animation1", false);
    }
}

void MyMainMenu::runNickname(float dt) {
    // Both flags are one-shot requests, cleared before they are acted on.
    if (setNickname) {
        setNickname = false;
        nicknameMenu->show();
    }
    if (nicknameMenu->isShowing()) nicknameMenu->run(dt);
    if (loadNickname) {
        loadNickname = false;
        hud.nickname->setString(SaveData::_nickname);
        // The picture numbers start at 9 and have two digits: head index 0 gives menu_head_09.png
        // and index 3 gives menu_head_12.png.
        const int head = SaveData::_headIndex + 9;
        hud.head->loadTexture(
            "menu_head_" + std::to_string(head / 10) + std::to_string(head % 10) + ".png",
            eng::ui::TextureType::Frame);
    }
}

// Shows waiting rewards one after another. The next one is fetched only in a frame that finds the
// pop-up closed, so a reward cannot replace one still on screen.
void MyMainMenu::runRewardPopup(float dt) {
    if (getRewardMenu->isShowing()) {
        getRewardMenu->run(dt);
        return;
    }
    GlobalVariable::rewardData reward;
    if (GlobalVariable::getReward(reward)) {
        getRewardMenu->setReward(reward.icon, reward.text, reward.position);
        getRewardMenu->show();
    }
}

void MyMainMenu::runBigPanels(float dt) {
    bool anyShowing = false;
    for (auto& panel : panels) {
        if (panel->isShowing()) {
            panel->run(dt);
            // Set even if the panel closed itself during run, so the battle reappears one frame
            // later.
            anyShowing = true;
        }
    }
    // Hidden, the battle still runs.
    game->setVisible(!anyShowing);
    hud.touchArea->setVisible(!anyShowing);
}

// Leaves at most one big panel open. The requested panel is toggled, so asking for the one on
// screen closes it, and the others are closed in any case.
void MyMainMenu::serveMenuRequest() {
    if (menuRequest < 0) return;
    for (int k = 0; k < BIG_PANEL_COUNT; ++k) {
        MyMainSecondMenu& panel = *panels[k];
        if (k != menuRequest) {
            panel.close();
        } else if (panel.isShowing()) {
            panel.close();
        } else {
            panel.show();
        }
    }
    menuRequest = NO_REQUEST;
}

void MyMainMenu::runFlyingCoins(float dt) {
    for (std::size_t i = golds.size(); i-- > 0;) {
        MyGold* coin = golds[i].get();  // the list holds it until it is erased
        coin->run(dt);
        if (coin->state.state == MyGold::COUNTED) {
            // The coin leaves the tree first, while the list still keeps it alive; erasing first
            // could leave the pointer dangling. Walking backwards keeps the remaining indices
            // valid.
            hud.flyGold->removeChild(coin, true);
            golds.erase(i);
        }
    }
}

void MyMainMenu::takeNewCoins() {
    // Drains the battle's new coins until it returns null. They get their first run in the next
    // frame, since runFlyingCoins has already passed.
    while (MyGold* coin = game->getGold()) {
        golds.emplace_back(coin);
        hud.flyGold->addChild(coin);
    }
}

void MyMainMenu::serveTap() {
    if (!isTapEnded) {
        // The idle animation starts only after the attack animation has played out.
        if (!heroTimeline.isPlaying()) heroTimeline.play("animation0", false);
        return;
    }
    playAttack();
    game->hit(touchPoint);
    if (MyEffect* spark = MyEffect::create(0)) {
        spark->setPosition(touchPoint);
        addChild(spark, 3, "effect");
    }
    isTapEnded = false;
    // A running timer means that the tap hint was dismissed, so this tap completes step 0 and
    // stops the repeat.
    if (tapHelpTimer >= 0) {
        SaveData::_isHelpClean_00 = true;
        SaveData::_save = true;
        tapHelpTimer = -1;
    }
}

void MyMainMenu::playAttack() {
    // The same number picks the hero's animation and the effect that goes with it. The + 1 skips
    // number 0, which is the idle animation and the tap spark.
    const int move = mainscreen::randomInteger(4) + 1;
    heroTimeline.play("animation" + std::to_string(move), false);
    if (MyEffect* effect = MyEffect::create(move)) heroNode->addChild(effect, -1, "effect");
}

// A timer of zero or more is running and a negative one is off. The frame that takes it below zero
// runs the clean-up, and the check at the top keeps that from happening twice.
void MyMainMenu::runSkillTimers(float dt) {
    if (summonTime >= 0) {
        summonTime -= dt;
        // The summons still get this frame's step before they are stopped below.
        for (auto& summon : summons) summon->run(dt, game);
        if (summonTime < 0) {
            for (auto& summon : summons) summon->setPlay(false);
        }
    }
    if (critTime >= 0) {
        critTime -= dt;
        if (critTime < 0) {
            GlobalVariable::skillCritAdding = false;
            berserkNode->setVisible(false);
            berserkTimeline.gotoFrameAndPause(0);
        }
    }
    if (touchDpsTime >= 0) {
        touchDpsTime -= dt;
        if (touchDpsTime < 0) {
            GlobalVariable::skillTouchDpsAdding = false;
            atkUpNode->setVisible(false);
            atkUpTimeline.gotoFrameAndPause(0);
        }
    }
    if (attackSpeedTime >= 0) {
        attackSpeedTime -= dt;
        if (attackSpeedTime < 0) GlobalVariable::skillAttackSpeedUping = false;
    }
    if (clickGoldTime >= 0) {
        clickGoldTime -= dt;
        if (clickGoldTime < 0) {
            clickGoldTime = -1;
            GlobalVariable::clickDropGold = false;
        }
    }
    const std::pair<float*, bool*> items[] = {
        {&goldItemTime, &GlobalVariable::itemGoldAdding},
        {&heroDpsItemTime, &GlobalVariable::itemHeroDpsAdding},
        {&touchItemTime, &GlobalVariable::itemTouchDpsAdding}};
    for (auto [time, flag] : items) {
        if (*time >= 0) {
            *time -= dt;
            if (*time < 0) *flag = false;
        }
    }
}

// Answers the dialog for skills (kind 0) and items (kind 1). Result 0 flips the confirm setting
// and draws the page again to show it; result 1 uses the skill or item.
void MyMainMenu::serveDialogResult() {
    if (dialogResult == 0) {
        if (dialogKind == 0) {
            SaveData::_isSkillConfirm = !SaveData::_isSkillConfirm;
            SaveData::_save = true;
            showSkill(dialogIndex);
        } else if (dialogKind == 1) {
            SaveData::_isUseItemConfirm = !SaveData::_isUseItemConfirm;
            SaveData::_save = true;
            showItem(dialogIndex);
        }
    } else if (dialogResult == 1) {
        if (dialogKind == 0) {
            useSkill(dialogIndex);
        } else if (dialogKind == 1) {
            useItem(dialogIndex);
        }
    }
    if (dialogResult >= 0) dialogResult = NO_REQUEST;
}

void MyMainMenu::serveSkillItemRequest() {
    if (skillItemRequest < 0) return;
    if (skillItemRequest < ITEM_REQUEST_BASE) {
        const int skill = skillItemRequest;
        if (skill < rules::ACTIVE_SKILL_COUNT) {
            if (SaveData::_isSkillConfirm) {
                showSkill(skill);
            } else {
                useSkill(skill);
            }
        }
    } else {
        // Skills and items share one field: values below ITEM_REQUEST_BASE are skill indices, and
        // ITEM_REQUEST_BASE + 3 is item 3. An index beyond its table is dropped.
        const int item = skillItemRequest % ITEM_REQUEST_BASE;
        skillItemRequest = item;
        if (item < ITEM_COUNT) {
            // An item that cannot be used now gets its page even with confirmation switched off.
            if (SaveData::_isUseItemConfirm || !canUseItemNow(item)) {
                showItem(item);
            } else {
                useItem(item);
            }
        }
    }
    skillItemRequest = NO_REQUEST;
}

void MyMainMenu::runCooldownDialog() {
    if (!dialogHost->isVisible() || !dialogs.pages[COOLDOWN_PAGE]->isVisible()) return;
    // Seconds left are cooldown plus time of use minus now: a 60 s skill used at 1000 has 15 left
    // at 1045. The text is set only when that number changes, and at zero showSkill draws the
    // skill's page anew.
    const int left = saturatedInt(rules::ACTIVE_SKILLS[dialogIndex].cooldown +
                                  GlobalVariable::getSkillUseTime(dialogIndex) - getLocalTime());
    if (left > 0) {
        if (left != dialogs.cooldownNoteSeconds) {
            dialogs.cooldownNoteSeconds = left;
            dialogs.cooldown.note->setString("冷却中 " + mainscreen::minutesText(left));
        }
    } else {
        showSkill(dialogIndex);
    }
}

// Makes the same seven HUD draws as update, without advancing a timer or serving a request.
void MyMainMenu::rushAll() {
    hud.drawStageStrip(*this);
    hud.drawBossTimer(*this);
    hud.drawMonsterHealth(*this);
    hud.drawGold(*this);
    hud.drawHeroRow(*this);
    hud.drawItemButtons(*this);
    hud.drawSkillButtons(*this);
}
