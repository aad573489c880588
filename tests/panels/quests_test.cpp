// The quest chain: its rules on a new game, the page over the real main layout, and the page
// inside the real main screen.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyQuestMenu.h"
#include "panels/PanelFixture.h"
#include "panels/QuestChain.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;
using GV = GlobalVariable;
using Menu = MyQuestMenu;

// Drains GV's queue of earned rewards into "icon text" strings, in the order getReward hands them
// out. The queue is empty afterwards, so a test that claims twice must call this between the
// claims, or the first claim's gems turn up in the second list.
std::vector<std::string> takeRewards() {
    std::vector<std::string> texts;
    GV::rewardData reward;
    while (GV::getReward(reward)) texts.push_back(reward.icon + " " + reward.text);
    return texts;
}

class QuestRules : public NewGameTest {};

TEST_F(QuestRules, TheChainRisesQuestByQuestAndPaysNoGemTwice) {
    // Both start at 0, so the strict comparisons also demand that quest 0 has a target and gold
    // above zero.
    int lastTarget = 0;
    double lastGold = 0;
    for (int q = 0; q < quest::QUEST_COUNT; ++q) {
        SCOPED_TRACE(q);
        const quest::Quest* quest = quest::find(q);
        ASSERT_NE(quest, nullptr);
        EXPECT_GT(quest->targetStage, lastTarget);
        EXPECT_GT(quest->gold, lastGold);
        lastTarget = quest->targetStage;
        lastGold = quest->gold;
        EXPECT_FALSE(quest->title.empty());
        EXPECT_FALSE(quest->story.empty());
        const auto& g = quest->gems;
        for (int a = 0; a < quest::GEM_PLACES; ++a) {
            for (int b = a + 1; b < quest::GEM_PLACES; ++b) {
                // A place with level 0 holds no gem, so two such places may be equal; any real gem
                // must differ from the later places in colour or level.
                if (g[a].level > 0) {
                    EXPECT_FALSE(g[a].colour == g[b].colour && g[a].level == g[b].level);
                }
            }
        }
    }
    // Index 28 is the last quest. One step past it and one step before index 0, find answers null,
    // and callers rely on that to tell that there is no quest.
    EXPECT_EQ(quest::find(28)->targetStage, 3000);
    EXPECT_EQ(quest::find(28)->gold, 1e297);
    EXPECT_EQ(quest::find(4)->gold, 1.2e10);
    EXPECT_EQ(quest::find(29), nullptr);
    EXPECT_EQ(quest::find(-1), nullptr);
}

TEST_F(QuestRules, CompletionInHundredthsOfAPercent) {
    struct Case {
        int stage, target;
        float percent;
    };
    // The percentage is cut, not rounded, after two decimals: 4/30 is 13.333 and gives 13.33,
    // 29/30 is 96.666 and gives 96.66 rather than 96.67. 214749 is the first stage whose product
    // with 10000 (2147490000) no longer fits a 32-bit int, so it catches a calculation that
    // multiplies before it widens or caps. A stage below zero counts as 0.
    const Case cases[] = {
        {0, 5, 0},           {4, 30, 13.33f},      {29, 30, 96.66f},
        {30, 30, 100},       {31, 30, 100},        {1, 3000, 0.03f},
        {214749, 3000, 100}, {INT_MAX, 3000, 100}, {INT_MAX, INT_MAX, 100},
        {-7, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Menu::completionPercent(c.stage, c.target), c.percent)
            << c.stage << "/" << c.target;
    }
}

TEST_F(QuestRules, TheTrailingLabelFollowsTheNumber) {
    // The offset grows by 16 for each digit of the number, on top of a fixed 8: one digit gives 8
    // + 16 = 24, two give 40 and four give 72.
    EXPECT_EQ(Menu::trailingLabelX(100, 5), 124);
    EXPECT_EQ(Menu::trailingLabelX(100, 30), 140);
    EXPECT_EQ(Menu::trailingLabelX(100, 3000), 172);
}

TEST_F(QuestRules, ClaimPaysGemsGoldAndDiamondsThenMovesOn) {
    // Quest 0 asks for stage 5, so reaching the target exactly is already enough.
    SaveData::_stageIndex = 5;
    ASSERT_TRUE(Menu::isQuestCanGet());
    EXPECT_EQ(Menu::claim(), Menu::ClaimResult::Paid);
    EXPECT_EQ(takeRewards(),
              (std::vector<std::string>{"gem_01_01.png 1级黄宝石", "gem_05_01.png 1级绿宝石"}));
    EXPECT_EQ(SaveData::_topaz, "01");
    EXPECT_EQ(SaveData::_emerald, "01");
    EXPECT_EQ(GV::gold, 500);
    EXPECT_EQ(GV::totalGold, 500);
    EXPECT_EQ(SaveData::_diamond, 0);
    EXPECT_EQ(SaveData::_clearQuestCount, 1);
    // The chain moves on by one quest and stage 5 is short of 15, so a second claim straight away
    // is not possible.
    EXPECT_EQ(Menu::currentQuest()->targetStage, 15);
    EXPECT_FALSE(Menu::isQuestCanGet());

    // Quest 4: three gems (level shown 2 is level index 1), 1.2e10 gold, 100 diamonds.
    SaveData::_clearQuestCount = 4;
    SaveData::_stageIndex = 70;
    // Starting at 7 shows that the 100 diamonds are added to what the player owns (107) and do not
    // replace it. The save flag is cleared next so that a true value afterwards can come from this
    // claim alone.
    SaveData::_diamond = 7;
    SaveData::_save = false;
    EXPECT_EQ(Menu::claim(), Menu::ClaimResult::Paid);
    EXPECT_EQ(takeRewards(),
              (std::vector<std::string>{"gem_04_02.png 2级蓝宝石", "gem_05_02.png 2级绿宝石",
                                        "gem_03_02.png 2级紫宝石"}));
    EXPECT_EQ(GV::gold, 500 + 1.2e10);
    EXPECT_EQ(SaveData::_diamond, 107);
    EXPECT_EQ(SaveData::_clearQuestCount, 5);
    // Counts gems over both claims: two from quest 0 and three from quest 4.
    EXPECT_EQ(SaveData::_gemGetCount, 5);
    EXPECT_TRUE(SaveData::_save);
}

TEST_F(QuestRules, AFullGemStackHoldsTheWholeClaimBack) {
    SaveData::_emerald = "99";  // quest 0's green level 1 has no room
    GV::init();
    SaveData::_stageIndex = 5;
    // Quest 0 pays a yellow and a green gem. The yellow one comes first and has room, so a claim
    // that paid gem by gem would hand it out before it met the full green stack; a retry would
    // then pay it twice. Room for every gem must be known before anything is paid.
    EXPECT_EQ(Menu::claim(), Menu::ClaimResult::GemsFull);
    EXPECT_TRUE(takeRewards().empty());
    EXPECT_EQ(SaveData::_topaz, "00") << "not even the gem that had room";
    EXPECT_EQ(GV::gold, 0);
    EXPECT_EQ(SaveData::_clearQuestCount, 0);

    // Colour and level are indexes from 0: 4 is green, whose icon is gem_05, and 0 is the level
    // shown as 1.
    GV::gemSynthesis(4, 0);  // four merged: room again
    EXPECT_EQ(Menu::claim(), Menu::ClaimResult::Paid);
    EXPECT_EQ(SaveData::_clearQuestCount, 1);
}

TEST_F(QuestRules, TheLastQuestEndsTheChain) {
    SaveData::_clearQuestCount = 28;
    SaveData::_stageIndex = 3000;
    SaveData::_diamond = 0;
    EXPECT_EQ(Menu::claim(), Menu::ClaimResult::Paid);
    EXPECT_EQ(GV::gold, 1e297);
    EXPECT_EQ(SaveData::_diamond, 1300);
    EXPECT_EQ(SaveData::_clearQuestCount, 29);
    EXPECT_EQ(Menu::currentQuest(), nullptr);
    EXPECT_FALSE(Menu::isQuestCanGet());
    // Empties the queue of the last quest's gems, so that the final check sees what the refused
    // claims below added, which must be nothing.
    takeRewards();
    // 29 is the count a finished chain leaves behind; the others stand for damaged saves. The
    // stage is still 3000, so it is the count and not the stage that refuses the claim, and the
    // count itself must stay as it was found.
    for (int count : {29, 40, INT_MAX, -3}) {
        SaveData::_clearQuestCount = count;
        EXPECT_EQ(Menu::claim(), Menu::ClaimResult::NoQuest) << count;
        EXPECT_EQ(SaveData::_clearQuestCount, count);
    }
    EXPECT_EQ(SaveData::_diamond, 1300) << "nothing paid past the chain";
    EXPECT_TRUE(takeRewards().empty());
}

// --- the page ---------------------------------------------------------------------------------

class QuestPage : public PanelTest {
protected:
    // Shows the page and runs one frame of it. Tests that change SaveData by hand call it again to
    // have the page drawn from the new values.
    void open() {
        page.show();
        frame({&page});
    }
    Node* find(const std::string& name) const { return kt::findChild(root, name); }
    Node* place(int p) const { return find("gem_" + std::to_string(p) + "_0"); }
    // Searched below "dikuang" and not from the root, since Button_1 is a name that layouts use
    // again and again.
    eng::ui::Button* claimButton() const {
        return nodeOf<eng::ui::Button>(find("dikuang"), "Button_1");
    }
    // Distance from the number's label to the label after it. It should equal the offset that
    // trailingLabelX adds: 24, 40 or 72 for targets of one, two or four digits.
    float labelGap() const {
        return find("dmg_1_0")->getPositionX() - find("dmg_1")->getPositionX();
    }
    std::string gemIcon(int p) const {
        return nodeOf<eng::ui::ImageView>(place(p), "Image_9")->getPicture().getName();
    }

    // Must stay declared before page: members are initialised in this order, and page is built
    // from root.
    Node* root = layoutNode("Ui_mission");
    MyQuestMenu page{root};
};

TEST_F(QuestPage, ANewGameShowsTheFirstQuestNotReached) {
    open();
    EXPECT_EQ(textUnder(root, "Text_1"), quest::find(0)->title);
    EXPECT_EQ(textUnder(root, "jianjie"), quest::find(0)->story);
    EXPECT_EQ(textUnder(root, "dmg_2"), "5");
    EXPECT_EQ(labelGap(), 24);
    EXPECT_EQ(textUnder(root, "wancheng_2"), "0%");
    EXPECT_FALSE(claimButton()->isEnabled());
    // The disabled button has two pictures: this one while the target is not reached, and
    // success_button_done.png once the chain is finished.
    EXPECT_EQ(claimButton()->getDisabledPicture().getName(), "success_button_locked.png");
    EXPECT_EQ(textUnder(root, "Text_2_0"), "500");
    EXPECT_EQ(textUnder(root, "Text_2_1"), "0");
    EXPECT_TRUE(place(0)->isVisible());
    EXPECT_TRUE(place(1)->isVisible());
    EXPECT_FALSE(place(2)->isVisible());
    EXPECT_EQ(gemIcon(0), "gem_01_01.png");
    EXPECT_EQ(gemIcon(1), "gem_05_01.png");
    EXPECT_FALSE(shownUnder(root, "erji"));
}

TEST_F(QuestPage, CompletionFollowsTheBattleOnceASecond) {
    SaveData::_clearQuestCount = 2;
    SaveData::_stageIndex = 4;
    open();
    EXPECT_EQ(textUnder(root, "wancheng_2"), "13.33%");
    EXPECT_EQ(labelGap(), 40);
    SaveData::_stageIndex = 31;
    // Half a second, too short for a refresh, so the old percentage must still stand. The 31
    // frames after it bring the total past one second, and stage 31 of 30 then shows as 100%.
    frames(30, {&page});
    EXPECT_EQ(textUnder(root, "wancheng_2"), "13.33%");
    frames(31, {&page});
    EXPECT_EQ(textUnder(root, "wancheng_2"), "100%");
    EXPECT_TRUE(claimButton()->isEnabled());
    EXPECT_EQ(labelGap(), 40) << "placed, not moved, on every refresh";
}

TEST_F(QuestPage, ClaimingShowsTheNextQuestAndTheLastShowsTheEnd) {
    SaveData::_stageIndex = 5;
    open();
    tapOn(claimButton());
    frame({&page});
    EXPECT_EQ(SaveData::_clearQuestCount, 1);
    EXPECT_EQ(GV::gold, 500);
    EXPECT_EQ(textUnder(root, "dmg_2"), "15");
    EXPECT_EQ(textUnder(root, "Text_2_0"), "30K");
    EXPECT_FALSE(claimButton()->isEnabled());

    // Jumps to the last quest by hand; the page has to be opened again to draw it.
    SaveData::_clearQuestCount = 28;
    SaveData::_stageIndex = 3000;
    open();
    EXPECT_EQ(labelGap(), 72);
    EXPECT_EQ(textUnder(root, "Text_2_1"), "1300");
    tapOn(claimButton());
    frame({&page});
    EXPECT_EQ(SaveData::_clearQuestCount, 29);
    EXPECT_EQ(textUnder(root, "Text_1"), quest::FINISHED_TITLE);
    EXPECT_EQ(textUnder(root, "jianjie"), quest::FINISHED_STORY);
    EXPECT_EQ(textUnder(root, "wancheng_2"), "100%");
    EXPECT_FALSE(claimButton()->isEnabled());
    EXPECT_EQ(claimButton()->getDisabledPicture().getName(), "success_button_done.png");
    // With no current quest there are no gems to show, so the places the last quest filled must be
    // hidden again.
    for (int p = 0; p < 3; ++p) EXPECT_FALSE(place(p)->isVisible()) << p;
}

TEST_F(QuestPage, AGemIconExplainsItsGem) {
    SaveData::_clearQuestCount = 5;  // yellow 3, green 2, red 2
    open();
    tapOn(kt::findChild(place(2), "Button_4"));
    frame({&page});
    Node* dialog = find("erji");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(textUnder(dialog, "Text_2"), "2级红宝石");
    // The third place holds the level 2 red gem; in indexes from 0 that is colour 1, level 1.
    EXPECT_EQ(textUnder(dialog, "Text_3"), GV::getGemDescription(1, 1));
    // The request is spent by the frame that opened the dialog. If it stayed set, later frames
    // could open the dialog again after the player closed it.
    EXPECT_EQ(page.gemRequest, MyQuestMenu::NO_GEM);

    tapOn(kt::findChild(find("baoshijieshao"), "Button_3"));
    frame({&page});
    EXPECT_FALSE(dialog->isVisible());

    tapOn(kt::findChild(place(0), "Button_4"));
    frame({&page});
    EXPECT_EQ(textUnder(dialog, "Text_2"), "3级黄宝石");
    // No frame follows, so show itself has to close the dialog.
    page.show();
    EXPECT_FALSE(dialog->isVisible()) << "a new show closes the dialog";
}

// Inside the main screen: the tab opens the page, and a refused claim says why.
class QuestInMainScreen : public MainScreenPanelTest {};

TEST_F(QuestInMainScreen, AFullGemStackIsToldAndNothingIsPaid) {
    ASSERT_NE(menu, nullptr);
    // The same state as in the rules test: quest 0 is reached, but its green gem has no room. Here
    // the refusal has to travel from the page to the main screen's message box.
    SaveData::_emerald = "99";
    GV::init();
    SaveData::_stageIndex = 5;
    tapOn(layoutNode("menu_button_2"));
    frames(2);
    Node* root = layoutNode("Ui_mission");
    ASSERT_TRUE(root->isVisible());
    tapOn(kt::findChild(kt::findChild(root, "dikuang"), "Button_1"));
    frames(3);
    EXPECT_EQ(SaveData::_clearQuestCount, 0);
    EXPECT_EQ(GV::gold, 0);
    Node* notice = layoutNode("Ui_message");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(textUnder(notice, "Text_3"), "宝石已满，请先合成宝石\n再来领取哦~");
}

}  // namespace
