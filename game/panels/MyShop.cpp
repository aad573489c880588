/*
 * Sells gold, gem essence and gems for diamonds. A goods button only stores its code in
 * pendingOrder and the next run() hands it to serve(), so a second release before that frame
 * replaces the first. serve() prices the code, checks the balance, fixes the list of gems, checks
 * the stacks, takes the diamonds and only then delivers. The helpers work out the goods from the
 * code alone, so the button numbering, ROW_COLORS and the code ranges must change together.
 */
#include "panels/MyShop.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyMessage.h"
#include "panels/PanelNodes.h"
#include "panels/PriceButton.h"
#include "panels/TableDraw.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/bindButton.h"

namespace {

using GV = GlobalVariable;

constexpr int ROW_COUNT = 8;
constexpr int GOLD_PRICE = 500;
constexpr int ESSENCE_PRICE = 300;
constexpr int ESSENCE_10_PRICE = 2700;
constexpr int LEVEL4_PRICE = 2800;
constexpr int LEVEL4_10_PRICE = 25200;
constexpr int LEVEL4 = 3;         // level index of a level-4 gem
constexpr int RANDOM_LEVELS = 3;  // random gems are of level 1..3
constexpr int TEN = 10;
// Rows 3-7: the level-4 gems of these colours.
constexpr int ROW_COLORS[] = {4, 3, 2, 1, 0};
constexpr int FIRST_GEM_ROW = 3;

constexpr eng::Vec2 GOLD_POINT{647, 1165};
constexpr eng::Vec2 GEM_POINT{195, 68};

// The second button of a row carries 2r + 1, so an odd code is the pack of ten: 6 is one gem of
// row 3, 7 is ten.
bool isTen(int code) {
    return code % 2 == 1;
}

// Halving drops the pack size and leaves the row: 6 and 7 both give row 3 and colour 4, 15 gives
// row 7 and colour 0. Codes outside 6..15 would index past the table.
int level4Color(int code) {
    return ROW_COLORS[code / 2 - FIRST_GEM_ROW];
}

// A colour's list may end before this level; a missing entry counts as none held. The colour
// itself is not checked.
int heldCount(int color, int level) {
    const std::vector<int>& list = GV::gems[color];
    return level < static_cast<int>(list.size()) ? list[level] : 0;
}

}  // namespace

MyShop::MyShop(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "close"), [this] { close(); });
    for (int r = 0; r < ROW_COUNT; ++r) {
        eng::Node* row = nodes.find(node, "Image_12_" + std::to_string(r));
        auto order = [this, row](const char* button, int code) {
            auto* goods = nodes.find<eng::ui::Button>(row, button);
            // The release handler outlives this loop, so it takes its own copy of code.
            panels::bindPriceButton(goods, nodes.find(goods, "Text_4"),
                                    [this, code] { pendingOrder = code; });
        };
        if (r == 0) {
            order("Button_1", GOLD);
        } else {
            order("Button_1_0", 2 * r);
            order("Button_1_1", 2 * r + 1);
        }
    }
}

void MyShop::show() {
    panels::setVisible(node, true);
    // An order still waiting when the page opens is dropped, not charged.
    pendingOrder = NO_ORDER;
    showPage(ITEM_PAGE);
    reloadData();
}

// The shop has the one page of goods; its tab shows that it is the current one.
void MyShop::showPage(int page) {
    if (page != ITEM_PAGE) return;
    panels::setVisible(nodes.find(node, "libao"), true);
    if (eng::ui::Widget* tab =
            nodes.find<eng::ui::Widget>(nodes.find(node, "Image_2"), "Button_1_0")) {
        tab->setEnabled(false);
        tab->setBright(false);
    }
}

void MyShop::run(float dt) {
    if (pendingOrder != NO_ORDER) {
        serve(pendingOrder);
        // Shows the new balance at once and restarts the refresh timer, so the periodic reload
        // comes a full interval later.
        reloadData();
        pendingOrder = NO_ORDER;
    }
    refreshTimer -= dt;
    if (refreshTimer < 0) reloadData();
}

void MyShop::reloadData() {
    refreshTimer = REFRESH_SECONDS;
    panels::setText(nodes.find(node, "Text_1"), std::to_string(SaveData::_diamond));
    eng::Node* goldRow = nodes.find(node, "Image_12_0");
    panels::setText(nodes.find(goldRow, "font_1_0"), "（" + GV::doubleToString(goldOffer()) + "）");
    panels::setText(nodes.find(nodes.find(goldRow, "Button_1"), "Text_4"),
                    std::to_string(GOLD_PRICE));
    for (int r = FIRST_GEM_ROW; r < ROW_COUNT; ++r) {
        eng::Node* row = nodes.find(node, "Image_12_" + std::to_string(r));
        panels::setText(nodes.find(row, "font_1_0"),
                        GV::getGemDescription(ROW_COLORS[r - FIRST_GEM_ROW], LEVEL4));
    }
}

// The floor holds up to about 694 damage per second: 500 would give 360000 and is raised to
// 500000, while 1000 gives 720000.
double MyShop::goldOffer() {
    return std::max(GOLD_SECONDS * GV::getHeroTotalDps(), LEAST_GOLD);
}

// Ten cost nine times the price of one. Codes without goods, such as 1 or 16, fall through to 0,
// which serve() takes as nothing to sell.
int MyShop::priceOf(int code) {
    switch (code) {
        case GOLD:
            return GOLD_PRICE;
        case ESSENCE:
        case RANDOM_GEM:
            return ESSENCE_PRICE;
        case ESSENCE_10:
        case RANDOM_GEM_10:
            return ESSENCE_10_PRICE;
        default:
            break;
    }
    if (code < FIRST_LEVEL4_GEM || code > LAST_CODE) return 0;
    return isTen(code) ? LEVEL4_10_PRICE : LEVEL4_PRICE;
}

// Nothing is paid for goods that cannot all be delivered: a gem stack that would pass the most
// a save holds refuses the whole order before the diamonds go.
void MyShop::serve(int code) {
    const int price = priceOf(code);
    if (price == 0) return;
    if (SaveData::_diamond < price) {
        MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_DIAMONDS);
        return;
    }
    // Random gems are drawn once, here, and the same list goes to both the stack check and
    // deliver(); drawing again later could add gems that were never checked.
    const std::vector<Gem> gems = gemsOf(code);
    if (!fitsStacks(gems)) {
        MyMainMenu::showMessage(MyMessage::GEMS_FULL);
        return;
    }
    SaveData::_diamond -= price;
    SaveData::_totalDiamondConsume += price;
    SaveData::_save = true;
    deliver(code, gems);
}

// Gold and essence give an empty list, which passes fitsStacks() without a check.
std::vector<MyShop::Gem> MyShop::gemsOf(int code) {
    std::vector<Gem> gems;
    if (code == RANDOM_GEM || code == RANDOM_GEM_10) {
        const int count = code == RANDOM_GEM ? 1 : TEN;
        for (int i = 0; i < count; ++i) {
            const int color = panels::tableDraw(rules::GEM_COLOR_COUNT);
            // Gives a level index of 0..2, which is level 1..3 to the player.
            const int level = panels::tableDraw(RANDOM_LEVELS);
            gems.push_back({color, level});
        }
    } else if (code >= FIRST_LEVEL4_GEM && code <= LAST_CODE) {
        gems.assign(isTen(code) ? TEN : 1, Gem{level4Color(code), LEVEL4});
    }
    return gems;
}

bool MyShop::fitsStacks(const std::vector<Gem>& gems) {
    for (const Gem& gem : gems) {
        // Equal gems of one order share a stack, so they are counted together: for ten alike,
        // GEM_STACK_MAX - 10 held still fits and GEM_STACK_MAX - 9 does not.
        const auto same = std::count_if(gems.begin(), gems.end(), [&gem](const Gem& other) {
            return other.color == gem.color && other.level == gem.level;
        });
        if (heldCount(gem.color, gem.level) + same > GV::GEM_STACK_MAX) return false;
    }
    return true;
}

void MyShop::deliver(int code, const std::vector<Gem>& gems) {
    switch (code) {
        case GOLD: {
            // The amount is worked out again at delivery, so it can differ from the label, which
            // may be up to a refresh old.
            const double gold = goldOffer();
            GV::setReward("money.png", "金币x" + GV::doubleToString(gold), GOLD_POINT);
            GV::setGoldOffset(gold);
            // A negative value is left as it stands; only a count from 0 up goes on counting gold
            // orders.
            if (SaveData::_dailyProgress_04 >= 0) {
                SaveData::_dailyProgress_04 += 1;
                SaveData::_save = true;
            }
            return;
        }
        case ESSENCE:
        case ESSENCE_10:
            SaveData::_gemCount += code == ESSENCE ? 1 : TEN;
            SaveData::_save = true;
            GV::setReward("boll_01.png", code == ESSENCE ? "宝石精华" : "宝石精华x10", GEM_POINT);
            return;
        default:
            break;
    }
    // Ten level-4 gems are all alike and share the one pop-up below. Ten random gems may differ,
    // so gemAdd is given true for each of them.
    const bool onePopUp = code >= FIRST_LEVEL4_GEM && isTen(code);
    for (const Gem& gem : gems) GV::gemAdd(gem.color, gem.level, !onePopUp);
    if (onePopUp) {
        const int color = gems.front().color;
        GV::setReward(GV::gemIconName(color, LEVEL4),
                      std::to_string(LEVEL4 + 1) + std::string(GV::GEM_NAME_SUFFIXES[color]) + "x" +
                          std::to_string(TEN),
                      GEM_POINT);
    }
}
