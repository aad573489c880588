// The gem panel inside the real main screen, dragged and tapped the way a finger does, and its
// requests served without touches.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/RunClock.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "gems/MyGemMenu.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/PanelFixture.h"
#include "rules/GameCounts.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;
using eng::Vec2;
using GV = GlobalVariable;

// Slot values below zero are states, while gem ids start at 0, so the two cannot be confused.
constexpr int LOCKED = -2;
constexpr int EMPTY = -1;
// Used both as the index into the menu's panels and as the request that opens this one.
constexpr int GEM_PANEL = 1;

// Packs colour and level, both counted from 0, into one number: colour 1 at level index 2 gives 1
// + 16 * 2 = 33. This works while there are at most 16 colours.
int gemId(int c, int l) {
    return c + 16 * l;
}

// The list of a colour may be shorter than the level asked for. A level past its end counts as 0
// gems.
int held(int c, int l) {
    return l < static_cast<int>(GV::gems[c].size()) ? GV::gems[c][l] : 0;
}

// Lengthens the colour's list if needed, filling the gap with zeros, and then saves that colour so
// the stored count agrees with the one in memory.
void setHeld(int c, int l, int count) {
    if (static_cast<int>(GV::gems[c].size()) <= l) GV::gems[c].resize(l + 1, 0);
    GV::gems[c][l] = count;
    GV::saveGemCount(c);
}

class GemPanel : public MainScreenPanelTest {
protected:
    // Stops a test before its body if there is no main screen, since every helper below goes
    // through menu or its layouts.
    void SetUp() override { ASSERT_NE(menu, nullptr) << "the main screen was not built"; }

    MyGemMenu& panel() const { return dynamic_cast<MyGemMenu&>(*menu->panels[GEM_PANEL]); }
    Node* root() const { return layoutNode("Ui_gem"); }
    Node* in(Node* scope, const std::string& name) const { return kt::findChild(scope, name); }
    // Slots and inventory cells differ only by a suffix: gem_3 is slot 3 and gem_3_0 is cell 3.
    Node* slot(int s) const { return in(root(), "gem_" + std::to_string(s)); }
    Node* cell(int k) const { return in(root(), "gem_" + std::to_string(k) + "_0"); }
    Node* page(const std::string& name) const { return in(in(root(), "erji"), name); }
    // Finds the open dialog by trying each page in turn. A page counts only if its container erji
    // is visible too, as hiding the container leaves the page's own flag alone. Null means that no
    // dialog is open.
    Node* shownPage() const {
        for (const char* name : {"baoshijieshao", "baoshizhuangbei", "goumaizuanshi", "baoshibuzu",
                                 "zuanshibuzu", "jiesuo", "baoshishengji"}) {
            if (page(name)->isVisible() && in(root(), "erji")->isVisible()) return page(name);
        }
        return nullptr;
    }
    // A missing label gives a text naming it, so the comparison fails with a readable message
    // instead of a crash.
    std::string text(Node* scope, const std::string& name) const {
        auto* label = dynamic_cast<eng::ui::Text*>(in(scope, name));
        return label ? label->getString() : "<no text " + name + ">";
    }
    bool enabled(Node* scope, const std::string& name) const {
        auto* widget = dynamic_cast<eng::ui::Widget*>(in(scope, name));
        return widget && widget->isEnabled();
    }
    // An empty string means that no picture is seen, whether the image is hidden or not there at
    // all.
    std::string picture(Node* box) const {
        auto* image = dynamic_cast<eng::ui::ImageView*>(in(box, "Image_9"));
        if (!image || !image->isVisible()) return "";
        return image->getPicture().getName();
    }

    // Writes the request directly instead of tapping a HUD button; the next frames serve it.
    void open() {
        menu->menuRequest = GEM_PANEL;
        frames();
        ASSERT_TRUE(panel().isShowing());
    }
    // The request as a button or touch writes it, served by the panel's next frame.
    void serve(int request) {
        panel().request = request;
        frames();
    }
    void drop(int request, Vec2 at) {
        // The point has to be in place before the request is served, because the drop is judged by
        // it.
        panel().dropPoint = at;
        serve(request);
    }
    // A finger pressed on a node's touch area, moved there in steps and lifted.
    void drag(Node* from, Vec2 to) {
        const Vec2 start = centreOf(in(from, "Button_4"));
        app.press(start);
        // Four moves, each a quarter of the way and the last one on the target. The panel needs
        // moves to tell a drag from a tap.
        for (int step = 1; step <= 4; ++step) {
            app.move(start + (to - start) * (step / 4.0f));
        }
        app.release(to);
        frames();
    }
    void tapBox(Node* box) {
        tapOn(in(box, "Button_4"));
        frames();
    }
    void tapButton(Node* scope, const std::string& name) {
        tapOn(in(scope, name));
        frames();
    }
    // The notice has a layout of its own, apart from the gem dialogs, so shownPage does not report
    // it.
    bool messageShown() const { return layoutNode("Ui_message")->isVisible(); }
};

// --- drag and drop ----------------------------------------------------------------------------

struct DragCase {
    const char* name;
    std::vector<int> slotsBefore;  // slots 0..7
    // Count of yellow gems of the lowest level in the inventory before the drag; heldYellowAfter
    // is the same count once the gem has landed.
    int heldYellowBefore;          // held gems (0, 0)
    // True when the drag starts on a slot, false when it starts on an inventory cell. It decides
    // how from is read.
    bool fromSlot;
    int from;  // slot or inventory cell
    Vec2 to;
    std::vector<int> slotsAfter;
    int heldYellowAfter;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

// This id is 0, so the drag cases also show that gem 0 is not taken for an empty slot.
const int Y = gemId(0, 0);
const int R = gemId(1, 2);  // a level-3 red gem

// Joins the panel fixture with a parameter, so TEST_P runs its body once for each listed case.
class GemDrag : public GemPanel, public testing::WithParamInterface<DragCase> {};

TEST_P(GemDrag, DropsWhereTheFingerLifts) {
    const DragCase& c = GetParam();
    // The slots are written straight into the save, past the panel, which is why the bonuses are
    // recomputed before it opens.
    for (int s = 0; s < 8; ++s) SaveData::gemSlot(s) = c.slotsBefore[s];
    setHeld(0, 0, c.heldYellowBefore);
    setHeld(1, 2, 1);  // the red gem held too: cell 1 when a yellow one is held
    GV::reloadGemAddition();
    open();

    drag(c.fromSlot ? slot(c.from) : cell(c.from), c.to);

    // Comparing all eight slots at once also catches a gem that was copied instead of moved, or a
    // neighbour that changed.
    std::vector<int> slots;
    for (int s = 0; s < 8; ++s) slots.push_back(GV::getEquipGem(s));
    EXPECT_EQ(slots, c.slotsAfter);
    EXPECT_EQ(held(0, 0), c.heldYellowAfter);
    EXPECT_FALSE(panel().isDragging);
    EXPECT_FALSE(in(root(), "Image_choose_gem")->isVisible());
    EXPECT_EQ(shownPage(), nullptr) << "a drag opens no dialog";
}

// World points inside the slots they are named after, as a finger would hit them.
const Vec2 SLOT_0{255, 853}, SLOT_3{600, 853}, SLOT_1{370, 853}, SLOT_4{255, 690};
// The first lies in the inventory area, the second outside every drop area, so a gem let go there
// stays where it came from.
const Vec2 INVENTORY{360, 300}, NOWHERE{100, 1000};
// The edge of a drop area still counts; a point beyond it does not.
const Vec2 SLOT_3_EDGE{600 + 46.5f, 853 - 45.5f};

// Gems are conserved in every case. Taking one off raises the held count from 2 to 3, placing one
// lowers it from 2 to 1, and a placed gem that is hit goes back to where the dragged one came
// from. Locked slots and points outside the areas change nothing. The lambda turns each case name
// into the test name, so the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, GemDrag,
    testing::Values(DragCase{"SlotToEmptySlot",
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             0,
                             true,
                             0,
                             SLOT_3,
                             {EMPTY, LOCKED, LOCKED, Y, LOCKED, LOCKED, LOCKED, LOCKED},
                             0},
                    DragCase{"SlotToSlotSwaps",
                             {Y, LOCKED, LOCKED, R, LOCKED, LOCKED, LOCKED, LOCKED},
                             0,
                             true,
                             3,
                             SLOT_0,
                             {R, LOCKED, LOCKED, Y, LOCKED, LOCKED, LOCKED, LOCKED},
                             0},
                    DragCase{"SlotToTheEdgeOfASlot",
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             0,
                             true,
                             0,
                             SLOT_3_EDGE,
                             {EMPTY, LOCKED, LOCKED, Y, LOCKED, LOCKED, LOCKED, LOCKED},
                             0},
                    DragCase{"SlotToInventoryTakesItOff",
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             2,
                             true,
                             0,
                             INVENTORY,
                             {EMPTY, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             3},
                    DragCase{"SlotOntoALockedSlot",
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             0,
                             true,
                             0,
                             SLOT_1,
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             0},
                    DragCase{"SlotOutsideEveryArea",
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             0,
                             true,
                             0,
                             NOWHERE,
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             0},
                    DragCase{"InventoryToEmptySlot",
                             {EMPTY, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             2,
                             false,
                             0,
                             SLOT_3,
                             {EMPTY, LOCKED, LOCKED, Y, LOCKED, LOCKED, LOCKED, LOCKED},
                             1},
                    DragCase{"InventoryOntoAPlacedGemSwapsItBack",
                             {R, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             1,
                             false,
                             0,
                             SLOT_0,
                             {Y, LOCKED, LOCKED, EMPTY, LOCKED, LOCKED, LOCKED, LOCKED},
                             0},
                    DragCase{"InventoryOntoALockedSlot",
                             {EMPTY, LOCKED, LOCKED, EMPTY, EMPTY, LOCKED, LOCKED, LOCKED},
                             1,
                             false,
                             0,
                             SLOT_1,
                             {EMPTY, LOCKED, LOCKED, EMPTY, EMPTY, LOCKED, LOCKED, LOCKED},
                             1},
                    DragCase{"InventoryToTheLowerRow",
                             {EMPTY, LOCKED, LOCKED, EMPTY, EMPTY, LOCKED, LOCKED, LOCKED},
                             1,
                             false,
                             0,
                             SLOT_4,
                             {EMPTY, LOCKED, LOCKED, EMPTY, Y, LOCKED, LOCKED, LOCKED},
                             0}),
    [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(GemPanel, TheDraggedGemFollowsTheFingerWithItsIcon) {
    setHeld(3, 4, 2);
    open();
    const Vec2 start = centreOf(in(cell(0), "Button_4"));
    auto* dragImage = dynamic_cast<eng::ui::ImageView*>(in(root(), "Image_choose_gem"));
    app.press(start);
    // The distance is the square root of 72, about 8.5. The next move of 8 and 8 makes about 11.3,
    // which passes the limit.
    app.move(start + Vec2{6, 6});  // within 10 points: still a tap
    EXPECT_FALSE(panel().isDragging);
    EXPECT_FALSE(dragImage->isVisible());
    const Vec2 there{320, 770};
    app.move(start + Vec2{8, 8});  // past 10 points
    app.move(there);
    EXPECT_TRUE(panel().isDragging);
    EXPECT_TRUE(dragImage->isVisible());
    // Picture names count from 1, so colour 3 at level index 4 is gem_04_05.
    EXPECT_EQ(dragImage->getPicture().getName(), "gem_04_05.png");
    // The image sits inside other nodes, so its anchor is turned into world coordinates before it
    // is compared with the finger.
    const Vec2 drawnAt = dragImage->convertToWorldSpace(dragImage->getAnchorPointInPoints());
    EXPECT_NEAR(drawnAt.x, there.x, 0.01);
    EXPECT_NEAR(drawnAt.y, there.y, 0.01);
    app.release(there);
    frames();
    EXPECT_FALSE(dragImage->isVisible());
    EXPECT_EQ(held(3, 4), 2) << "dropped between the areas";
}

TEST_F(GemPanel, AShortMoveStaysATapAndOpensTheGem) {
    setHeld(2, 1, 3);
    open();
    const Vec2 start = centreOf(in(cell(0), "Button_4"));
    app.press(start);
    // The square root of 36 + 64 is exactly 10, and the limit has to be passed, not just reached,
    // for a drag to start.
    app.move(start + Vec2{6, -8});  // exactly 10 points away
    app.release(start + Vec2{6, -8});
    frames();
    ASSERT_EQ(shownPage(), page("baoshizhuangbei"));
    EXPECT_EQ(text(shownPage(), "Text_2"), "2级紫宝石 x3");
    EXPECT_EQ(text(shownPage(), "Text_3"), "点击暴率提高1.5%");
    // The open dialog remembers which gem it is about as an id, here 2 + 16 = 18, and how many are
    // held.
    EXPECT_EQ(panel().dialogValue, gemId(2, 1));
    EXPECT_EQ(panel().dialogCount, 3);
    EXPECT_EQ(held(2, 1), 3);
}

// --- slot taps and the tutorial gate ------------------------------------------------------------

TEST_F(GemPanel, SlotTapsWaitForTheEndOfTheGemTutorial) {
    // Slot 0 holds a gem and slot 1 is locked, so both kinds of tap are tried against the gate.
    SaveData::_gemSlot_00 = gemId(4, 0);
    SaveData::_isHelpClean_07 = false;
    open();
    tapBox(slot(0));
    tapBox(slot(1));
    EXPECT_EQ(shownPage(), nullptr) << "before tutorial step 7";

    SaveData::_isHelpClean_07 = true;
    tapBox(slot(0));
    ASSERT_EQ(shownPage(), page("baoshijieshao"));
    EXPECT_EQ(text(shownPage(), "Text_2"), "1级绿宝石");
    EXPECT_EQ(text(shownPage(), "Text_3"), "全体英雄秒伤提高25%");
    // Closes the first dialog, so that the page found after the next tap is one that this tap
    // opened.
    tapButton(shownPage(), "Button_1");
    tapBox(slot(1));
    EXPECT_EQ(shownPage(), page("jiesuo"));
    tapButton(shownPage(), "Button_1");
    EXPECT_FALSE(in(slot(3), "Button_4")->isVisible()) << "an empty slot takes no touch";
}

TEST_F(GemPanel, TakingAPlacedGemOffFromItsDialog) {
    SaveData::_gemSlot_03 = gemId(1, 0);
    // Counts the placed gem into the bonuses first, so that the 0 expected later shows they are
    // recomputed when it comes off.
    GV::reloadGemAddition();
    open();
    tapBox(slot(3));
    tapButton(page("baoshijieshao"), "Button_3");
    frames();
    EXPECT_EQ(GV::getEquipGem(3), EMPTY);
    EXPECT_EQ(held(1, 0), 1);
    EXPECT_EQ(GV::gemCritDps, 0);
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_EQ(text(slot(3), "Text_7"), "已解锁");
}

TEST_F(GemPanel, PlacingFromTheDialogFillsTheFirstEmptySlotsInTurn) {
    // Two gems against three empty slots, 0, 3 and 4. They must go to 0 and then 3, skipping the
    // locked ones and leaving 4 empty.
    setHeld(4, 0, 2);
    SaveData::_gemSlot_04 = EMPTY;
    open();
    tapBox(cell(0));
    tapButton(shownPage(), "Button_24_0");
    EXPECT_EQ(GV::getEquipGem(0), gemId(4, 0));
    // The dialog stays open while the stack has gems left and closes with the last one.
    ASSERT_EQ(shownPage(), page("baoshizhuangbei")) << "one more to place";
    EXPECT_EQ(text(shownPage(), "Text_2"), "1级绿宝石 x1");
    EXPECT_NEAR(GV::gemHeroDps, 0.25, 1e-12);
    EXPECT_EQ(text(root(), "dmg_0"), "25.00%");

    tapButton(shownPage(), "Button_24_0");
    EXPECT_EQ(GV::getEquipGem(3), gemId(4, 0));
    EXPECT_EQ(shownPage(), nullptr) << "the last one placed";
    EXPECT_EQ(held(4, 0), 0);

    setHeld(4, 0, 1);
    // Fills the last empty slot behind the panel's back, so the redraw has to notice it.
    SaveData::_gemSlot_04 = gemId(0, 0);
    frames(61);  // the once-a-second redraw
    tapBox(cell(0));
    EXPECT_FALSE(enabled(shownPage(), "Button_24_0")) << "no empty slot left";
    // Sends the request past the disabled button. With no slot to take it, the gem must stay in
    // the inventory.
    serve(MyGemMenu::PLACE_GEM);
    EXPECT_EQ(held(4, 0), 1);
}

// --- unlocking ----------------------------------------------------------------------------------

struct UnlockCase {
    const char* name;
    int slot;
    // Brings the save to the given amount. A plain function pointer, so each helper below takes
    // one int even if it does not use it.
    void (*reach)(int amount);
    int amount;
    std::string progress;  // "successnum"
    float percent;
    // Diamonds asked for unlocking early.
    int price;  // 0: the goal is met
    std::string stateText;
};

void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << c.name;
}

void reachStage(int stage) {
    SaveData::_stageIndex = stage;
}
void reachAchievements(int count) {
    // Splits the count over two achievements, so the goal is reached only if the panel adds them
    // up. The second half takes the odd one: 7 would give 3 + 4.
    SaveData::_achievementGetCount_00 = count / 2;
    SaveData::_achievementGetCount_11 = count - count / 2;
}
// The run clock counts too.
void reachPlayTime(int seconds) {
    // The time this run has already lasted is taken off, so that stored time and run clock
    // together give the wanted seconds.
    SaveData::_totalPlayTime = seconds - kt::getRunTime();
    SaveData::_playTime = 0;
}
void reachHugePlayTime(int) {
    // Both parts are at the largest int, so their sum does not fit one. The goal must still read
    // as met and not as a negative time.
    SaveData::_totalPlayTime = INT_MAX;
    SaveData::_playTime = INT_MAX;
}
// The level counts from 0 here: index 4 is a level-five gem.
void reachGemLevel(int levelIndex) {
    setHeld(0, levelIndex, 1);
}
void reachConsumption(int diamonds) {
    SaveData::_totalDiamondConsume = diamonds;
}

class GemUnlock : public GemPanel, public testing::WithParamInterface<UnlockCase> {};

TEST_P(GemUnlock, TheDialogShowsTheGoalAndItsPrice) {
    const UnlockCase& c = GetParam();
    // Comes before open, so the slot already shows the right state when it is first drawn.
    c.reach(c.amount);
    open();
    EXPECT_EQ(text(slot(c.slot), "Text_7"), c.stateText);
    EXPECT_EQ(picture(slot(c.slot)), "menu_di_11.png");
    tapBox(slot(c.slot));
    Node* dialog = shownPage();
    ASSERT_EQ(dialog, page("jiesuo"));
    EXPECT_EQ(text(dialog, "successnum"), c.progress);
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(in(dialog, "successBar_2"))->getPercent(),
                    c.percent);
    // The price is kept in dialogCount. At 0 the free button works and the diamond button does
    // not; at any other price it is the other way round.
    EXPECT_EQ(panel().dialogCount, c.price);
    EXPECT_EQ(enabled(dialog, "Button_24_0"), c.price == 0);
    EXPECT_EQ(enabled(dialog, "Button_3_0"), c.price != 0);
}

// Progress stops at the goal, so stage 25 reads 20/20. The bar is the share reached: 7 of 20 is 35
// percent. Play time counts whole hours, so 71 and a half stay 71 of 72. A level-four gem counts
// for nothing towards the level-five goal.
INSTANTIATE_TEST_SUITE_P(
    Goals, GemUnlock,
    testing::Values(
        UnlockCase{"Stage25", 1, reachStage, 25, "20/20", 100, 0, "可解锁"},
        UnlockCase{"Stage7", 1, reachStage, 7, "7/20", 35, 300, "未解锁"},
        UnlockCase{"Stage99", 2, reachStage, 99, "99/100", 99, 500, "未解锁"},
        UnlockCase{"ThirtyAchievements", 4, reachAchievements, 30, "30/30", 100, 0, "可解锁"},
        UnlockCase{"SeventyOneAndAHalfHours", 5, reachPlayTime, 71 * 3600 + 1800, "71/72",
                   71 * 100.0f / 72, 2000, "未解锁"},
        UnlockCase{"PlayTimeBeyondAnInt", 5, reachHugePlayTime, 0, "72/72", 100, 0, "可解锁"},
        UnlockCase{"ALevelFourGem", 6, reachGemLevel, 3, "0/1", 0, 3000, "未解锁"},
        UnlockCase{"ALevelFiveGem", 6, reachGemLevel, 4, "1/1", 100, 0, "可解锁"},
        UnlockCase{"TenThousandDiamondsSpent", 7, reachConsumption, 10000, "10000/10000", 100, 0,
                   "可解锁"}),
    [](const testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

TEST_F(GemPanel, AMetGoalUnlocksForFree) {
    // Exactly the goal of the first locked slot, the lowest stage at which it opens for free.
    SaveData::_stageIndex = 20;
    SaveData::_diamond = 1000;
    open();
    tapBox(slot(1));
    tapButton(page("jiesuo"), "Button_24_0");
    frames();
    EXPECT_EQ(GV::getEquipGem(1), EMPTY);
    EXPECT_EQ(SaveData::_diamond, 1000);
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_EQ(text(slot(1), "Text_7"), "已解锁");
}

TEST_F(GemPanel, DiamondsUnlockEarlyAtThePriceTheDialogShowed) {
    SaveData::_stageIndex = 7;
    // One diamond short, so the slot must stay locked and the balance untouched.
    SaveData::_diamond = 299;
    open();
    tapBox(slot(1));
    Node* dialog = page("jiesuo");
    EXPECT_EQ(text(dialog, "Text_9"), "300");
    tapButton(dialog, "Button_3_0");
    frames();
    EXPECT_EQ(GV::getEquipGem(1), LOCKED) << "299 diamonds are not enough";
    EXPECT_EQ(SaveData::_diamond, 299);
    EXPECT_TRUE(messageShown());
    EXPECT_EQ(text(layoutNode("Ui_message"), "Text_3"), "钻石不足");
    tapButton(layoutNode("Ui_message"), "Button_24");

    // 800 - 300 leaves 500, and the total spent becomes 300, which also shows that the refused try
    // added nothing.
    SaveData::_diamond = 800;
    tapBox(slot(1));
    SaveData::_stageIndex = 30;  // the goal met while the dialog is open: the price stands
    auto* price = in(dialog, "Text_9");
    auto* button = in(dialog, "Button_3_0");
    // Press and release are separate here, because the label has to be measured in between: 30.97
    // - 4 = 26.97.
    pressOn(button);
    EXPECT_FLOAT_EQ(price->getPositionY(), 26.97f) << "the label sinks while pressed";
    releaseAt(centreOf(button));
    EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f);
    frames();
    EXPECT_EQ(GV::getEquipGem(1), EMPTY);
    EXPECT_EQ(SaveData::_diamond, 500);
    EXPECT_EQ(SaveData::_totalDiamondConsume, 300);

    // A second unlock request for the open slot sells nothing.
    panel().dialogValue = 1;
    // The dialog's values are set by hand, as if it were still offering slot 1 for 300 although it
    // is open by now.
    panel().dialogCount = 300;
    serve(MyGemMenu::UNLOCK_SLOT);
    EXPECT_EQ(SaveData::_diamond, 500);
}

// --- slot level -------------------------------------------------------------------------------

TEST_F(GemPanel, SlotLevelsCostTheLevelReachedAndRaiseTheBonusesAtOnce) {
    // Raising costs the number of the level reached: 4 - 1 = 3, then 3 - 2 = 1, and the third
    // level would need 3.
    SaveData::_gemCount = 4;
    SaveData::_gemSlot_00 = gemId(4, 0);
    GV::reloadGemAddition();
    open();
    EXPECT_EQ(text(root(), "dmg_0"), "25.00%");
    tapButton(in(root(), "di_3"), "Button_2");
    Node* dialog = shownPage();
    ASSERT_EQ(dialog, page("baoshishengji"));
    // Checks the whole dialog in one call, in this order: level, bonus now, bonus at the next
    // level, price, essence held, and whether the button works.
    auto expectDialog = [&](const char* level, const char* now, const char* next, const char* price,
                            const char* essence, bool canRaise) {
        EXPECT_EQ(text(dialog, "Text_3_1"), level);
        EXPECT_EQ(text(dialog, "Text_3"), now);
        EXPECT_EQ(text(dialog, "Text_3_0"), next);
        EXPECT_EQ(text(dialog, "Text_9_0"), price);
        EXPECT_EQ(text(dialog, "Text_1_0"), essence);
        EXPECT_EQ(enabled(dialog, "Button_3"), canRaise);
    };
    expectDialog("Lv.0", "0%", "5%", "1", "4", true);

    tapButton(dialog, "Button_3");
    frames();
    EXPECT_EQ(SaveData::_gemLv, 1);
    EXPECT_EQ(SaveData::_gemCount, 3);
    // Each slot level adds 5 percent of the gem's own bonus: 0.25 * 1.05 = 0.2625, and at level 2
    // it is 0.25 * 1.10 = 0.275.
    EXPECT_NEAR(GV::gemHeroDps, 0.2625, 1e-12) << "the bonuses recomputed";
    EXPECT_EQ(text(root(), "dmg_0"), "26.25%");
    EXPECT_EQ(text(root(), "Text_1"), "3");
    EXPECT_EQ(shownPage(), dialog) << "the dialog stays for the next level";
    expectDialog("Lv.1", "5%", "10%", "2", "3", true);

    tapButton(dialog, "Button_3");
    frames();
    EXPECT_EQ(SaveData::_gemLv, 2);
    EXPECT_EQ(SaveData::_gemCount, 1);
    EXPECT_EQ(text(root(), "dmg_0"), "27.50%");
    expectDialog("Lv.2", "10%", "15%", "3", "1", false);

    serve(MyGemMenu::RAISE_SLOT_LEVEL);  // a request past the button: nothing is charged
    EXPECT_EQ(SaveData::_gemLv, 2);
    EXPECT_EQ(SaveData::_gemCount, 1);
}

// --- combining --------------------------------------------------------------------------------

struct CombineCase {
    const char* name;
    int level;
    int count;
    // Gems already held one level up, where the combined gem has to fit.
    int nextLevelCount;
    // Tells whether the button works, which is not the same as success: with three gems it works
    // and leads to the notice.
    bool combineEnabled;
    int countAfter;
    int nextLevelAfter;
    const char* dialogAfter;  // null: closed
};

void PrintTo(const CombineCase& c, std::ostream* out) {
    *out << c.name;
}

class GemCombine : public GemPanel, public testing::WithParamInterface<CombineCase> {};

TEST_P(GemCombine, FourMakeOneOfTheNextLevel) {
    const CombineCase& c = GetParam();
    setHeld(1, c.level, c.count);
    // The top level has no next one, so no stack is made for it. The later read of that level
    // gives 0 through held.
    if (c.level + 1 < rules::GEM_LEVEL_COUNT) setHeld(1, c.level + 1, c.nextLevelCount);
    open();
    tapBox(cell(0));
    Node* dialog = page("baoshizhuangbei");
    ASSERT_EQ(shownPage(), dialog);
    EXPECT_EQ(enabled(dialog, "Button_3_0"), c.combineEnabled);
    // The request as the button sends it, also where the button is off.
    serve(MyGemMenu::COMBINE_GEMS);
    EXPECT_EQ(held(1, c.level), c.countAfter);
    EXPECT_EQ(held(1, c.level + 1), c.nextLevelAfter);
    if (!c.dialogAfter) {
        EXPECT_EQ(shownPage(), nullptr);
        return;
    }
    ASSERT_EQ(shownPage(), page(c.dialogAfter));
    // Only the gem dialog shows a count, so its text is checked only when it is the page that is
    // open.
    if (shownPage() == dialog) {
        EXPECT_EQ(text(dialog, "Text_2"),
                  std::to_string(c.level + 1) + "级红宝石 x" + std::to_string(c.countAfter));
    }
    EXPECT_EQ(panel().dialogCount, c.countAfter);
}

// Four gems become one: 4 leaves 0 and closes the dialog, 6 leaves 2 and keeps it open. A next
// stack already at 99 has no room and the top level has nowhere to go, so both keep their gems.
INSTANTIATE_TEST_SUITE_P(
    Counts, GemCombine,
    testing::Values(CombineCase{"ExactlyFourCloses", 0, 4, 0, true, 0, 1, nullptr},
                    CombineCase{"SixReopensWithTwo", 0, 6, 0, true, 2, 1, "baoshizhuangbei"},
                    CombineCase{"ThreeAreTooFew", 0, 3, 0, true, 3, 0, "baoshibuzu"},
                    CombineCase{"AFullNextStackRefuses", 2, 5, 99, false, 5, 99, "baoshizhuangbei"},
                    CombineCase{"TheTopLevelRefuses", 10, 4, 0, false, 4, 0, "baoshizhuangbei"}),
    [](const testing::TestParamInfo<CombineCase>& info) { return info.param.name; });

TEST_F(GemPanel, TooFewGemsLeadBackOrToTheShop) {
    setHeld(0, 0, 3);
    open();
    tapBox(cell(0));
    tapButton(page("baoshizhuangbei"), "Button_3_0");
    ASSERT_EQ(shownPage(), page("baoshibuzu"));
    tapButton(page("baoshibuzu"), "Button_24");
    ASSERT_EQ(shownPage(), page("baoshizhuangbei"));
    EXPECT_EQ(text(shownPage(), "Text_2"), "1级黄宝石 x3");

    tapButton(page("baoshizhuangbei"), "Button_3_0");
    // Uses tapOn without frames, since the main screen would serve and clear the shop request
    // before it could be read.
    tapOn(in(page("baoshibuzu"), "Button_3"));
    EXPECT_EQ(menu->menuRequest, 5) << "the shop";
    frames();
    EXPECT_FALSE(panel().isShowing());
}

TEST_F(GemPanel, CombiningWaitsForTheEndOfTheGemTutorial) {
    // Four gems would be enough, so only the tutorial flag can be what stops the combining.
    setHeld(0, 0, 4);
    SaveData::_isHelpClean_07 = false;
    open();
    tapBox(cell(0));
    tapButton(page("baoshizhuangbei"), "Button_3_0");
    EXPECT_EQ(held(0, 0), 4);
    EXPECT_EQ(shownPage(), page("baoshizhuangbei"));
}

// --- buying a gem -------------------------------------------------------------------------------

TEST_F(GemPanel, BuyingAGemCostsThreeHundredDiamonds) {
    // One diamond short of the price, so the notice must appear and no reward may be queued.
    SaveData::_diamond = 299;
    open();
    tapButton(in(root(), "di_3"), "Button_1");
    Node* dialog = page("goumaizuanshi");
    ASSERT_EQ(shownPage(), dialog);
    tapButton(dialog, "Button_3");
    frames();
    EXPECT_EQ(SaveData::_diamond, 299);
    EXPECT_TRUE(messageShown());
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays";
    EXPECT_TRUE(GV::rewardDatas.empty());
    tapButton(layoutNode("Ui_message"), "Button_24");

    // Colour 0..4, then level 1..3: trunc((n + 1) * r) of two draws of the 48-bit generator.
    constexpr long SEED = 77;
    // Seeds the generator and draws colour and then level, in the order the purchase draws them,
    // to learn the result beforehand.
    srand48(SEED);
    const int color = static_cast<int>(5 * (lrand48() / 2147483648.0));
    const int level = static_cast<int>(3 * (lrand48() / 2147483648.0));
    // Back to the same seed, or the purchase would get the third and fourth draws instead of the
    // first two.
    srand48(SEED);
    SaveData::_diamond = 300;
    tapButton(dialog, "Button_3");
    EXPECT_EQ(SaveData::_diamond, 0);
    EXPECT_EQ(SaveData::_totalDiamondConsume, 300);
    EXPECT_EQ(shownPage(), nullptr);
    std::vector<GV::GemCountData> stacks;
    GV::getGemCount(stacks);
    // A single stack shows that one gem arrived and nothing else came with it.
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0].color, color);
    EXPECT_EQ(stacks[0].level, level);
    EXPECT_EQ(stacks[0].count, 1);
    EXPECT_EQ(picture(cell(0)), GV::gemIconName(stacks[0].color, stacks[0].level));
    EXPECT_EQ(SaveData::_gemGetCount, 1);
}

TEST_F(GemPanel, AGemThatCannotBeHeldIsNotPaidFor) {
    // A bought gem can be of any colour but only of the three lowest levels. With all of those
    // stacks full there is no room, whatever is drawn.
    for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) {
        for (int l = 0; l <= 2; ++l) setHeld(c, l, GV::GEM_STACK_MAX);
    }
    SaveData::_diamond = 1000;
    open();
    tapButton(in(root(), "di_3"), "Button_1");
    tapButton(page("goumaizuanshi"), "Button_3");
    EXPECT_EQ(SaveData::_diamond, 1000);
    EXPECT_EQ(SaveData::_totalDiamondConsume, 0);
    EXPECT_TRUE(GV::rewardDatas.empty());
}

// --- pages and drawing ------------------------------------------------------------------------

TEST_F(GemPanel, TenGemsToAPage) {
    for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) {
        // The count is different for neighbouring levels, so a cell showing the wrong stack is
        // noticed. The list runs by colour and then level: cell 9 is stack 3 * 3 + 0, colour 3 at
        // level index 0, with 3 + 0 + 1 = 4 gems.
        for (int l = 0; l < 3; ++l) setHeld(c, l, c + l + 1);  // fifteen stacks
    }
    open();
    Node* previous = in(root(), "Button_23_0");
    Node* next = in(root(), "Button_23_1");
    EXPECT_FALSE(enabled(root(), "Button_23_0"));
    EXPECT_TRUE(enabled(root(), "Button_23_1"));
    EXPECT_EQ(picture(cell(9)), "gem_04_01.png");
    EXPECT_EQ(text(cell(9), "Text_7"), "x4");

    tapOn(next);
    frames();
    EXPECT_EQ(panel().page, 1);
    // The second page goes on with stack 10, colour 3 at level index 1. Its cell 4 is the last
    // stack, colour 4 at level index 2, with 7 gems.
    EXPECT_EQ(picture(cell(0)), "gem_04_02.png");
    EXPECT_EQ(picture(cell(4)), "gem_05_03.png");
    EXPECT_EQ(text(cell(4), "Text_7"), "x7");
    EXPECT_FALSE(in(cell(5), "Button_4")->isVisible());
    EXPECT_FALSE(in(cell(5), "Text_7")->isVisible());
    EXPECT_TRUE(enabled(root(), "Button_23_0"));
    EXPECT_FALSE(enabled(root(), "Button_23_1"));

    // A cell past the list asks for nothing.
    drop(MyGemMenu::CELL_DRAGGED + 7, {255, 853});
    // The cell number is added to the request code, so this asks for cell 9 on a page that has
    // five stacks.
    serve(MyGemMenu::CELL_TAPPED + 9);
    EXPECT_EQ(GV::getEquipGem(0), EMPTY);
    EXPECT_EQ(shownPage(), nullptr);

    // Placing the last gems of this page leaves it empty: the panel steps back.
    for (auto [c, l] : {std::pair{3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}}) setHeld(c, l, 0);
    // The stacks were emptied behind the panel's back, so it takes the once-a-second redraw to
    // notice that ten are left and page 1 is empty.
    frames(61);
    EXPECT_EQ(panel().page, 0);
    EXPECT_TRUE(in(cell(9), "Button_4")->isVisible());
    // Already on the first page, so the step back must not take the number below 0.
    tapOn(previous);
    frames();
    EXPECT_EQ(panel().page, 0);
}

TEST_F(GemPanel, SlotsShowTheirState) {
    SaveData::_gemSlot_00 = gemId(3, 10);
    // Meets the goal of 20 for slot 1 but not that of 100 for slot 2, so both colours of the state
    // text are seen in one test.
    SaveData::_stageIndex = 20;
    GV::reloadGemAddition();
    open();
    EXPECT_EQ(picture(slot(0)), "gem_04_11.png");
    EXPECT_EQ(text(slot(0), "Text_7"), "11级蓝宝石");
    EXPECT_EQ(picture(slot(3)), "");
    EXPECT_EQ(text(slot(3), "Text_7"), "已解锁");
    // Reads the colour of a slot's state label, which tells a slot that can be opened from one
    // that cannot.
    auto color = [&](int s) {
        return dynamic_cast<eng::ui::Text*>(in(slot(s), "Text_7"))->getTextColor();
    };
    EXPECT_EQ(color(1).g, 255) << "可解锁 in green";
    EXPECT_EQ(color(1).r, 0);
    EXPECT_EQ(text(slot(2), "Text_7"), "未解锁");
    EXPECT_EQ(color(2).r, 255);
    EXPECT_EQ(color(2).g, 0);
    EXPECT_EQ(text(root(), "dmg_1"), "4134.54%");
}

TEST_F(GemPanel, TheHelpPageOpensAndCloses) {
    open();
    // The help page is looked up from the root, as it is not one of the dialogs that shownPage
    // knows.
    Node* help = in(root(), "baoshibangzhu");
    EXPECT_FALSE(help->isVisible());
    tapButton(in(root(), "dikuang"), "Button_5");
    EXPECT_TRUE(help->isVisible());
    tapButton(help, "Button_1");
    EXPECT_FALSE(help->isVisible());
}

// --- damaged saves ------------------------------------------------------------------------------

TEST_F(GemPanel, ADamagedSaveIsMendedWhenThePanelOpens) {
    // Slots 0 and 3 are open from the start of a game, so a stored lock on them can only be
    // damage.
    SaveData::_gemSlot_00 = LOCKED;
    SaveData::_gemSlot_03 = LOCKED;
    // Split like an id this would be colour 7 at level 62, as 7 + 16 * 62 = 999, and there are
    // just five colours.
    SaveData::_gemSlot_05 = 999;  // no gem at all
    SaveData::_gemLv = -40;
    SaveData::_gemSlot_04 = gemId(4, 0);
    GV::reloadGemAddition();
    // At 5 percent a level, -40 levels turn the bonus of 0.25 into -0.25. This makes sure the
    // damage has an effect before the panel mends it.
    ASSERT_LT(GV::gemHeroDps, 0);
    open();
    EXPECT_EQ(GV::getEquipGem(0), EMPTY);
    EXPECT_EQ(GV::getEquipGem(3), EMPTY);
    EXPECT_EQ(SaveData::_gemLv, 0);
    EXPECT_NEAR(GV::gemHeroDps, 0.25, 1e-12);
    EXPECT_EQ(text(slot(5), "Text_7"), "已解锁");
    EXPECT_TRUE(log.contains("gem slot 0 was stored locked; it is open"));

    SaveData::_gemLv = INT_MAX;
    SaveData::_gemCount = INT_MAX;
    serve(MyGemMenu::OPEN_SLOT_LEVEL);
    // The next level would be 2147483648, and 5 percent for each gives 10737418240. Neither number
    // fits an int, so the text is right only if the sum is done in a wider type.
    EXPECT_EQ(text(page("baoshishengji"), "Text_3_0"), "10737418240%");
    EXPECT_FALSE(enabled(page("baoshishengji"), "Button_3"));
    // Sent past the disabled button as well: the level must stay at INT_MAX and not wrap to a
    // negative number.
    serve(MyGemMenu::RAISE_SLOT_LEVEL);
    EXPECT_EQ(SaveData::_gemLv, INT_MAX);
}

}  // namespace
