// Active skills: locked, used, running, cooling down, skipped with diamonds.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "battle/MySummon.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenFixture.h"
#include "rules/GlobalVariable.h"
#include "rules/SkillTable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

// Sets up skills through the main hero's level and the recorded use times, then reads the result
// from the buttons, the dialogs and the screen's timers.
class SkillTest : public PlayedGameTest {
protected:
    // The level given is one below the level the texts name: 9 satisfies "level 10". The level is
    // set before the screen is entered, and askFirst decides whether a tap uses a skill at once or
    // opens its dialog.
    void enter(int mainHeroLevel, bool askFirst = false) {
        setHeroLevel(0, mainHeroLevel);
        SaveData::_isSkillConfirm = askFirst;
        enterMainScreen();
        frames(1);
    }

    // The search starts at the skill's own button because part names such as Text_3_0 are the same
    // under different skills.
    eng::Node* skillPart(int skill, const char* part) const {
        return kt::findChild(hudNode("skill_" + std::to_string(skill)), part);
    }
    // The file name tells the lock state: a locked skill's picture ends in "_01".
    std::string skillImage(int skill) const {
        auto* button = dynamic_cast<eng::ui::Button*>(hudNode("skill_" + std::to_string(skill)));
        return button->getNormalPicture().getName();
    }
    // Names such as Text_4 occur on several pages, so the search is kept to the page given.
    std::string pageText(const char* page, const char* name) const {
        return textOf(kt::findChild(dialog(page), name));
    }

    // The cooldown left of a skill used at usedAt, as "MM:SS".
    static std::string minutesLeft(int skill, int usedAt) {
        // Skill 3 has a cooldown of 1200 seconds: used 100 seconds ago it has 1100 left, which
        // gives "18:20". The result depends on the clock, so it must be worked out in the same
        // second as the text it is compared with.
        const int left = rules::ACTIVE_SKILLS[skill].cooldown + usedAt - getLocalTime();
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
        return text;
    }

    // Moves the clock to the middle of a second, so a few frames stay within it.
    void toMidSecond() {
        // The clock only moves forward. At 0.2 s into a second it advances 0.3 s; at 0.7 s it
        // advances 0.8 s, to the middle of the next second.
        const int64_t micros = app.clock().nowMicros() % 1000000;
        app.clock().advance(std::chrono::microseconds((1500000 - micros) % 1000000));
    }

    // Gives the living monsters so much health that kills do not disturb a count of hits. The
    // current, maximum and forecast values are set together so that they agree; dead monsters stay
    // dead.
    void toughenMonsters() {
        for (MyMonster* monster : screen().game->monsters) {
            if (monster->hp > 0) monster->hp = monster->maxHp = monster->hpForecast = 1e12;
        }
    }
};

// Follows skill 3 through its whole cycle: used, running, cooling down, then paid for and running
// again.
TEST_F(SkillTest, ASkillRunsThirtySecondsThenCoolsDownAndDiamondsSkipTheCooldown) {
    enter(99);
    SaveData::_diamond = 500;
    // Read before the tap, so that the recorded use time can be compared exactly.
    const int usedAt = getLocalTime();
    tapHud("skill_3");

    EXPECT_TRUE(GlobalVariable::skillCritAdding);
    EXPECT_TRUE(shows(node("Node_kuangbao")));
    EXPECT_EQ(GlobalVariable::getSkillUseTime(3), usedAt);
    EXPECT_EQ(SaveData::_useSkillCount, 1);
    EXPECT_EQ(SaveData::_dailyProgress_03, 1);
    frames(1);
    EXPECT_TRUE(shows(skillPart(3, "Text_3_0")));
    // The first frame has already taken a little off the 30 seconds, and the rest is cut to whole
    // seconds: 29.98 shows as 29.
    EXPECT_EQ(textOf(skillPart(3, "Text_3_0")), "00:29");
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(skillPart(3, "Text_3_0"))->getTextColor(),
              (eng::Color4B{255, 0, 0, 255}))
        << "running: red";

    seconds(30);
    EXPECT_FALSE(GlobalVariable::skillCritAdding);
    EXPECT_FALSE(shows(node("Node_kuangbao")));
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(skillPart(3, "Text_3_0"))->getTextColor(),
              eng::Color4B::WHITE)
        << "cooling down: white";
    // The cooldown counts from the use and not from the end of the run, so the 30 seconds just
    // played are already part of it.
    EXPECT_EQ(textOf(skillPart(3, "Text_3_0")), minutesLeft(3, usedAt));

    // Still cooling down: the first press offers the skip, its button pays.
    tapHud("skill_3");
    EXPECT_FALSE(GlobalVariable::skillCritAdding);
    ASSERT_TRUE(shows(dialog("erji_1")));
    EXPECT_EQ(pageText("erji_1", "Text_9"), "200");
    EXPECT_EQ(pageText("erji_1", "Text_4"), "冷却中 " + minutesLeft(3, usedAt));
    EXPECT_EQ(pageText("erji_1", "Text_2"), "狂暴");
    tapDialogButton("erji_1", "Button_3");
    EXPECT_TRUE(GlobalVariable::skillCritAdding);
    // 500 less the price of 200 leaves 300, and the same 200 is added to the total spent.
    EXPECT_EQ(SaveData::_diamond, 300);
    EXPECT_EQ(SaveData::_totalDiamondConsume, 200);
    EXPECT_FLOAT_EQ(screen().critTime, MyMainMenu::EFFECT_SECONDS);
    EXPECT_FALSE(shows(node("Ui_main_second")));
    EXPECT_EQ(GlobalVariable::getSkillUseTime(3), getLocalTime()) << "the cooldown restarts";
}

TEST_F(SkillTest, TooFewDiamondsKeepsTheDiamondsAndTheCooldown) {
    enter(249);
    // One diamond short of the price of 400, the closest case that must be refused.
    SaveData::_diamond = 399;
    // A use 10 seconds ago puts the skill in cooldown without running it first.
    useSkillAt(6, getLocalTime() - 10);
    tapHud("skill_6");
    ASSERT_TRUE(shows(dialog("erji_1")));
    EXPECT_EQ(pageText("erji_1", "Text_9"), "400");
    tapDialogButton("erji_1", "Button_3");
    // The pay button leads to the page for too few diamonds, and the skill stays unused.
    EXPECT_TRUE(shows(dialog("erji_2")));
    EXPECT_EQ(SaveData::_diamond, 399);
    EXPECT_FALSE(GlobalVariable::clickDropGold);
    tapDialogButton("erji_2", "Button_3");
    EXPECT_FALSE(shows(node("Ui_main_second")));
}

TEST_F(SkillTest, ALockedSkillOpensItsUnlockCondition) {
    // Level 8 is one short of what skill 0 needs; raising it to 9 below unlocks the picture on the
    // next frame.
    enter(8);
    EXPECT_EQ(skillImage(0), "skill_01_01.png");
    tapHud("skill_0");
    EXPECT_LT(screen().rapidHitTime, 0) << "never used while locked";
    ASSERT_TRUE(shows(dialog("erji")));
    EXPECT_EQ(pageText("erji", "Text_4"), "[剑士]达到10级开启");
    // Button_3 is the one that uses a skill from this page, so it must be hidden while the skill
    // is locked.
    EXPECT_FALSE(shows(kt::findChild(dialog("erji"), "Button_3")));

    tapDialogButton("erji", "Button_1");
    setHeroLevel(0, 9);
    frames(1);
    EXPECT_EQ(skillImage(0), "skill_01.png");
}

TEST_F(SkillTest, AskFirstOpensTheDialogWhoseBoxTurnsItOffAndWhoseButtonUsesTheSkill) {
    enter(49, true);
    tapHud("skill_2");
    ASSERT_TRUE(shows(dialog("erji")));
    EXPECT_EQ(pageText("erji", "Text_3"), "召唤从天而降的熔岩对全体怪物造成巨大伤害");
    auto* box = nodeOf<eng::ui::Button>(dialog("erji"), "Button_2");
    // Picture 25 stands for asking first, and 26 for using at once.
    EXPECT_EQ(box->getNormalPicture().getName(), "menu_levelup_25.png");

    tapNode(box);
    EXPECT_FALSE(SaveData::_isSkillConfirm);
    EXPECT_EQ(box->getNormalPicture().getName(), "menu_levelup_26.png");
    EXPECT_TRUE(shows(dialog("erji"))) << "redrawn, still open";

    double hpBefore = 0;
    // Health below zero counts as zero: a monster at 10 that takes 50 adds 0 to the later sum and
    // not -40, so overshoot does not inflate the loss.
    for (MyMonster* monster : screen().game->monsters) hpBefore += std::max(0.0, monster->hp);
    tapDialogButton("erji", "Button_3");
    double hpAfter = 0;
    for (MyMonster* monster : screen().game->monsters) hpAfter += std::max(0.0, monster->hp);
    EXPECT_LT(hpAfter, hpBefore) << "the lava hit every monster";
    EXPECT_FALSE(shows(node("Ui_main_second")));
    EXPECT_TRUE(shows(node("Node_boooom")));
    EXPECT_TRUE(runUntil([&] { return !shows(node("Node_boooom")); }, 300))
        << "hidden once its animation has played";
}

// One hit every tenth of a second is 6 in 60 frames and 180 over the whole run.
TEST_F(SkillTest, RapidHitsLandSixASecondForThirtySeconds) {
    enter(9);
    // Pushes the next automatic hit far beyond the test, because automatic hits raise the same
    // hitCount.
    screen().autoHitTimer = 1e9f;
    toughenMonsters();
    tapHud("skill_0");
    ASSERT_GE(screen().rapidHitTime, 0);
    const double start = GlobalVariable::hitCount;
    frames(60);
    EXPECT_EQ(GlobalVariable::hitCount - start, 6);
    // Thirty seconds are 1800 frames; the limit leaves a little room and still catches a run that
    // does not end.
    ASSERT_TRUE(runUntil([&] { return screen().rapidHitTime < 0; }, 1900));
    // A few frames more, so that hits landing after the end would show in the count.
    frames(10);
    const double hits = GlobalVariable::hitCount - start;
    // One hit either way is allowed, because adding up frame times can shift the first or the last
    // hit across the edge of the run.
    EXPECT_GE(hits, 179);
    EXPECT_LE(hits, 181);
}

TEST_F(SkillTest, SummonsFightForThirtySeconds) {
    enter(24);
    tapHud("skill_1");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(shows(node("Node_sishen_0" + std::to_string(k))));
    }
    // Slightly more than 30 seconds, so that rounding in the summed frame times cannot leave the
    // summons still fighting.
    seconds(30.1);
    for (const auto& summon : screen().summons) EXPECT_FALSE(summon->isPlay);
    EXPECT_FALSE(shows(node("Node_sishen_01")));
}

TEST_F(SkillTest, SpeedUpPlaysOnTheHiredHeroesUpToTheFirstNotHired) {
    // Level 0 already counts as hired. Hero 3 is not given a level, so the row of hired heroes
    // ends at hero 2.
    setHeroLevel(1, 0);
    setHeroLevel(2, 3);
    setHeroLevel(4, 7);  // hired, but after hero 3, who is not
    enter(199);
    SaveData::_diamond = 1000;
    tapHud("skill_5");
    EXPECT_TRUE(GlobalVariable::skillAttackSpeedUping);
    // Counts the effect nodes directly under a hero's node; more than 1 would mean that a second
    // use stacked another effect on the first.
    auto effectsOn = [&](int hero) {
        int count = 0;
        for (eng::Node* child : node("sv_0" + std::to_string(hero))->getChildren()) {
            if (child->getName() == "Node_sanbeisu") ++count;
        }
        return count;
    };
    EXPECT_EQ(effectsOn(1), 1);
    EXPECT_EQ(effectsOn(2), 1);
    EXPECT_EQ(effectsOn(3), 0);
    EXPECT_EQ(effectsOn(4), 0);
    // Kept to show that the second use takes the same node again: a count of 1 alone would also
    // fit a node removed and built anew.
    eng::Node* first = screen().speedUpNodes[0];

    tapHud("skill_5");
    tapDialogButton("erji_1", "Button_3");  // paid: it was still cooling down
    // Only the second use costs diamonds: 1000 - 200 = 800.
    EXPECT_EQ(SaveData::_diamond, 800);
    EXPECT_EQ(effectsOn(1), 1) << "the second use replays the same effect";
    EXPECT_EQ(screen().speedUpNodes[0], first);
    seconds(30.1);
    EXPECT_FALSE(GlobalVariable::skillAttackSpeedUping);
}

TEST_F(SkillTest, TheCooldownDialogTurnsIntoTheSkillDialogWhenTheCooldownEnds) {
    enter(99);
    // 1195 of the 1200 seconds have passed, so 5 are left; the 6 seconds below go past the end
    // while the page stays open.
    useSkillAt(3, getLocalTime() - 1195);
    tapHud("skill_3");
    ASSERT_TRUE(shows(dialog("erji_1")));
    EXPECT_EQ(pageText("erji_1", "Text_4"), "冷却中 00:05");
    seconds(6);
    EXPECT_TRUE(shows(dialog("erji")));
    EXPECT_FALSE(shows(dialog("erji_1")));
}

// The end of the cooldown is inclusive: at use time + 1200 the time left is 0 and still shown, and
// one second later the text and the bar are hidden.
TEST_F(SkillTest, ACooldownEndingNowShowsZeroForThatSecond) {
    enter(99);
    // Without this the frame below could cross into the next second, where the text is already
    // hidden.
    toMidSecond();
    useSkillAt(3, getLocalTime() - 1200);
    frames(1);
    // Confirms that the clock is still in the deciding second before the texts are judged.
    ASSERT_EQ(GlobalVariable::getSkillUseTime(3) + 1200, getLocalTime());
    EXPECT_TRUE(shows(skillPart(3, "Text_3_0")));
    EXPECT_EQ(textOf(skillPart(3, "Text_3_0")), "00:00");
    ASSERT_TRUE(
        runUntil([&] { return getLocalTime() > GlobalVariable::getSkillUseTime(3) + 1200; }));
    EXPECT_FALSE(shows(skillPart(3, "Text_3_0")));
    EXPECT_FALSE(shows(skillPart(3, "LoadingBar_1_0")));
}

}  // namespace

namespace {

// The label sits at y 30.97 and moves down by 4 to 26.97 for as long as the finger is down on the
// button.
TEST_F(SkillTest, ThePayButtonPressesItsPriceLabelDown) {
    enter(99);
    useSkillAt(3, getLocalTime() - 10);
    tapHud("skill_3");
    eng::Node* pay = kt::findChild(dialog("erji_1"), "Button_3");
    eng::Node* price = kt::findChild(pay, "Text_9");
    const eng::Size size = pay->getContentSize();
    // The touch is given in world space, so the button's centre is converted from its own space
    // first.
    const eng::Vec2 centre = pay->convertToWorldSpace({size.width / 2, size.height / 2});

    app.press(centre);
    EXPECT_FLOAT_EQ(price->getPositionY(), 26.97f);
    // The finger is still down here, so the label has to follow whether the touch is over the
    // button, not just press and release.
    app.move(centre + eng::Vec2{0, 400});  // off the button: no longer pressed
    EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f);
    app.move(centre);
    EXPECT_FLOAT_EQ(price->getPositionY(), 26.97f);
    app.release(centre);
    EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f);
    // No frame has run since the release, so the result is still waiting in its slot.
    EXPECT_EQ(screen().dialogResult, 1) << "served on the next frame";
}

// The skill and scroll texts are built again only when what they show changes: each way it
// can change shows on the next frame, and an unchanged value leaves the text as it is.
TEST_F(SkillTest, SkillAndScrollTextsFollowEveryChangeOfWhatTheyShow) {
    enter(99);
    // The seven steps below run two frames each, about a quarter of a second in all, so starting
    // mid-second keeps the seconds from changing except where a step moves the time.
    toMidSecond();
    auto* skillText = dynamic_cast<eng::ui::Text*>(skillPart(3, "Text_3_0"));
    auto* scrollText = dynamic_cast<eng::ui::Text*>(kt::findChild(hudNode("iteam_1"), "Text_12_0"));
    ASSERT_NE(skillText, nullptr);
    ASSERT_NE(scrollText, nullptr);
    // One step of the test. The steps run in order on the same screen, and each starts from the
    // state the previous one left.
    struct Change {
        const char* name;
        std::function<void()> make;
        std::string skill, scroll;  // the texts expected after it; "" for the time left now
    };
    // Fixed once, before the clock moves, so that the first step does not depend on when it is
    // run.
    const int usedAt = getLocalTime() - 100;
    // Each step changes one of the two texts, and the other must keep its value: the scroll count
    // stays "3" while the skill starts and runs. Setting the use time to 0 before useSkill ends
    // the cooldown, which would otherwise still be going.
    const std::vector<Change> changes = {
        {"a cooldown taken from the save", [&] { useSkillAt(3, usedAt); }, "", "0"},
        {"the clock goes on a second", [&] { app.clock().advance(std::chrono::seconds(1)); }, "",
         "0"},
        {"a scroll bought", [&] { setItemCount(1, 3); }, "", "3"},
        {"the skill used again, running", [&] { useSkillAt(3, 0), screen().useSkill(3); }, "00:29",
         "3"},
        {"a running second passes", [&] { seconds(1); }, "00:28", "3"},
        {"a scroll used up", [&] { setItemCount(1, 0); }, "00:28", "0"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        frames(1);
        const std::string skill = change.skill.empty()
                                      ? minutesLeft(3, GlobalVariable::getSkillUseTime(3))
                                      : change.skill;
        EXPECT_EQ(skillText->getString(), skill);
        EXPECT_EQ(scrollText->getString(), change.scroll);
        // Nothing changed: the texts are not written again.
        skillText->setString("kept");
        // A marker the screen would not write itself: if it is still there after a frame, the text
        // was left alone.
        scrollText->setString("kept");
        frames(1);
        EXPECT_EQ(skillText->getString(), "kept");
        EXPECT_EQ(scrollText->getString(), "kept");
        // The right text has to be put back by hand. The screen takes it as already shown and
        // would not write it again, so a next step with the same value would find "kept".
        skillText->setString(skill);
        scrollText->setString(change.scroll);
    }
}

// The cooldown page's note is built again only when the seconds it shows change: every change
// of the time left, of the skill shown and of the page's opening shows what the rule gives.
TEST_F(SkillTest, TheCooldownNoteFollowsEveryChangeOfTheTimeLeft) {
    enter(99);
    toMidSecond();
    // Two skills cool down with different times left, so a note kept from the other skill's page
    // would be noticed.
    useSkillAt(1, getLocalTime() - 50);
    useSkillAt(3, getLocalTime() - 100);
    auto* note = dynamic_cast<eng::ui::Text*>(kt::findChild(dialog("erji_1"), "Text_4"));
    ASSERT_NE(note, nullptr);
    struct Change {
        const char* name;
        std::function<void()> make;
        int skill;  // whose time left the note then shows
    };
    // Closes the page and opens it again from a skill's button, also for the skill that was just
    // shown.
    const auto reopen = [&](int skill) {
        tapDialogButton("erji_1", "Button_1");
        tapHud("skill_" + std::to_string(skill));
    };
    // The first step must open the page, since the later ones read or close it. For skill 3 the
    // note starts at 18:20 and jumps to 15:00 when the use time becomes 300 seconds ago.
    const std::vector<Change> changes = {
        {"opened", [&] { tapHud("skill_3"); }, 3},
        {"a frame within the second", [] {}, 3},
        {"the clock goes on a second", [&] { app.clock().advance(std::chrono::seconds(1)); }, 3},
        {"a use time taken from the save", [&] { useSkillAt(3, getLocalTime() - 300); }, 3},
        {"another skill's page", [&] { reopen(1); }, 1},
        {"the first skill's again", [&] { reopen(3); }, 3},
        {"the same skill's again", [&] { reopen(3); }, 3},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        frames(1);
        ASSERT_TRUE(shows(dialog("erji_1")));
        // Worked out after the frame, from the use time now recorded, so it follows both a moved
        // clock and a changed use time.
        const std::string text =
            "冷却中 " + minutesLeft(change.skill, GlobalVariable::getSkillUseTime(change.skill));
        EXPECT_EQ(note->getString(), text);
        // Nothing changed: the note is not written again.
        note->setString("kept");
        frames(1);
        EXPECT_EQ(note->getString(), "kept");
        // Puts the right note back, because a step that changes nothing, such as the frame within
        // the second, expects to find it without a new write.
        note->setString(text);
    }
}

// A skill's seconds and bar are shown, and coloured, again only when their look changes: every
// change of the skill's state shows the look the rule gives (hidden; running: red text, white
// outline; cooling: white text, red outline).
TEST_F(SkillTest, SkillTimeLooksFollowEveryChangeOfTheSkillsState) {
    // Level 8 keeps skill 3 locked, so the first step starts with the time text and the bar
    // hidden.
    enter(8);
    auto* text = dynamic_cast<eng::ui::Text*>(skillPart(3, "Text_3_0"));
    eng::Node* bar = skillPart(3, "LoadingBar_1_0");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bar, nullptr);
    // A lock hides the time whatever the cooldown; otherwise a running effect comes before the
    // cooldown, and a skill with neither is hidden too.
    enum Look { HIDDEN, RUNNING, COOLING };
    struct Change {
        const char* name;
        std::function<void()> make;
        Look look;
    };
    const eng::Color4B red{255, 0, 0, 255};
    // Locking does not clear the use time, so unlocking again brings the cooldown back. A use 5000
    // seconds ago is past the 1200 and hides it; one second ago shows it. With the use time at 0,
    // only critTime keeps the running look, and setting it to -1 leaves nothing to show.
    const std::vector<Change> changes = {
        {"locked", [] {}, HIDDEN},
        {"unlocked, never used", [] { setHeroLevel(0, 99); }, HIDDEN},
        {"used", [&] { screen().useSkill(3); }, RUNNING},
        {"a running second", [&] { seconds(1); }, RUNNING},
        {"the run over", [&] { seconds(30); }, COOLING},
        {"locked while cooling", [] { setHeroLevel(0, 8); }, HIDDEN},
        {"unlocked again", [] { setHeroLevel(0, 99); }, COOLING},
        {"a use long ago from the save", [] { useSkillAt(3, getLocalTime() - 5000); }, HIDDEN},
        {"a use just now from the save", [] { useSkillAt(3, getLocalTime() - 1); }, COOLING},
        {"running again", [&] { screen().critTime = MyMainMenu::EFFECT_SECONDS; }, RUNNING},
        {"the time scroll's reset while running", [] { useSkillAt(3, 0); }, RUNNING},
        {"the run cut short", [&] { screen().critTime = -1; }, HIDDEN},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        frames(1);
        EXPECT_EQ(text->isVisible(), change.look != HIDDEN);
        EXPECT_EQ(bar->isVisible(), change.look != HIDDEN);
        // Colours of a hidden text are not part of the rule, so they are not checked.
        if (change.look == HIDDEN) continue;
        const bool running = change.look == RUNNING;
        EXPECT_EQ(text->getTextColor(), running ? red : eng::Color4B::WHITE);
        EXPECT_EQ(text->getOutlineColor(), running ? eng::Color4B::WHITE : red);
        EXPECT_EQ(text->getOutlineWidth(), 1);
    }
}

// The skill buttons' pictures are set again only when a lock changes: every change of the main
// hero's level, up or down, across an unlock level or not, shows the pictures the rule gives.
TEST_F(SkillTest, SkillPicturesFollowEveryLevelOfTheMainHero) {
    enter(8);
    // The levels cross unlock points in both directions: 23 to 24 unlocks skill 1, 300 to 0 locks
    // skills again, and the repeated 24 changes nothing. Big jumps change several skills in one
    // frame.
    const int levels[] = {9, 23, 24, 24, 300, 0, 148, 149, 98, 1000, 8};
    for (int level : levels) {
        SCOPED_TRACE("main hero level " + std::to_string(level));
        setHeroLevel(0, level);
        frames(1);
        for (int skill = 0; skill < rules::ACTIVE_SKILL_COUNT; ++skill) {
            // The level is read back through getHeroLv, the same scale the unlock table is
            // compared with.
            const bool unlocked = GlobalVariable::getHeroLv(0) >= rules::SKILL_UNLOCK_LEVELS[skill];
            // Picture names count from 1 and skills from 0: skill 3 shows skill_04.png, or
            // skill_04_01.png while locked.
            const std::string expected =
                "skill_0" + std::to_string(skill + 1) + (unlocked ? ".png" : "_01.png");
            auto* button =
                dynamic_cast<eng::ui::Button*>(hudNode("skill_" + std::to_string(skill)));
            EXPECT_EQ(button->getNormalPicture().getName(), expected) << "skill " << skill;
            // The pressed picture is set separately, so it could keep the old lock state while the
            // normal one looks right.
            EXPECT_EQ(button->getPressedPicture().getName(), expected) << "skill " << skill;
        }
    }
}

}  // namespace
