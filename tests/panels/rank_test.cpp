// The leaderboard: the board as a function of the day and the stage, and the page that draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyRank.h"
#include "panels/PanelFixture.h"
#include "panels/RankBoard.h"
#include "panels/RankNames.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

using rankboard::Board;
using rankboard::makeBoard;

// Copies the board's names into a vector, so that they compare directly with the lists in the
// cases.
std::vector<int> topNamesOf(const Board& board) {
    return {board.topNames.begin(), board.topNames.end()};
}

std::vector<int> topHeadsOf(const Board& board) {
    std::vector<int> heads;
    for (int p = 0; p < rankboard::TOP_ROWS; ++p) heads.push_back(board.rows[p].headImage);
    return heads;
}

TEST(RankBoard, TheTenFirstPlacesFollowTheDay) {
    struct Case {
        int day;
        std::vector<int> names;
        std::vector<int> heads;
    };
    // The first seven names are 0 to 6 in an order that depends on the day, and the last three are
    // drawn from the names after them. A head belongs to its name and not to its place: name 19
    // has head 14 on both days, though it stands ninth on one and again ninth on the other, and
    // name 2 keeps head 14 while it moves from third to seventh.
    const Case cases[] = {
        {0, {0, 1, 2, 4, 6, 3, 5, 18, 19, 21}, {11, 13, 14, 10, 15, 9, 12, 12, 14, 10}},
        {5, {0, 1, 3, 6, 5, 4, 2, 15, 19, 20}, {11, 13, 9, 15, 12, 10, 14, 15, 14, 17}},
    };
    for (const Case& c : cases) {
        const Board board = makeBoard(c.day, 0, "me", 0);
        EXPECT_EQ(topNamesOf(board), c.names) << "day " << c.day;
        EXPECT_EQ(topHeadsOf(board), c.heads) << "day " << c.day;
        for (int p = 0; p < rankboard::TOP_ROWS; ++p) {
            EXPECT_EQ(board.rows[p].name, rank::RANK_NAME_TOP[c.names[p]]);
            EXPECT_EQ(board.rows[p].place, p + 1);
        }
        // The same day gives the same board, however often it is drawn.
        EXPECT_EQ(topNamesOf(makeBoard(c.day, 0, "me", 0)), c.names);
    }
}

TEST(RankBoard, DrawnTopNamesAreDistinctOnEveryDay) {
    // Places 8 to 10 (indexes 7 to 9) are drawn from names 7 to 39, so the lower bound keeps them
    // clear of names 0 to 6, and the inner loop compares them with one another. A draw that
    // repeats a name would show up on some days and not on others, hence the long run of days.
    for (int day = 0; day < 400; ++day) {
        const Board board = makeBoard(day, 0, "me", 0);
        const auto& t = board.topNames;
        for (int i = 7; i < 10; ++i) {
            EXPECT_GE(t[i], 7);
            EXPECT_LE(t[i], 39);
            for (int j = 7; j < i; ++j) EXPECT_NE(t[i], t[j]) << "day " << day;
        }
    }
}

TEST(RankBoard, RankAndStageLieOnTheDaysLine) {
    struct Case {
        int day, stage, rank;
    };
    // Ranks count from 0, the first place. On day 0 they fall on a straight line from 4999 at
    // stage 0 to 0 at stage 1500, rounded to the nearest: stage 100 gives 4999 * 1400 / 1500 =
    // 4665.7, so 4666. The top moves up 5 stages a day while the slope stays: on day 10 it is
    // 1550, and stage 1500 gives 50 * 4999 / 1500 = 166.6, so 167. Stages above the top stay at
    // rank 0.
    const Case ranks[] = {{0, 0, 4999},    {0, 100, 4666}, {0, 1500, 0},  {0, 9000, 0},
                          {10, 1500, 167}, {10, 1549, 3},  {10, 1550, 0}, {0, 101, 4662}};
    for (const Case& c : ranks) {
        EXPECT_EQ(rankboard::getRank(c.stage, c.day), c.rank) << c.day << " " << c.stage;
    }
    // The same line read backwards: one rank is worth about 0.3 of a stage, so rank 1 is 1499.7
    // and rounds to 1500, while rank 2 is 1499.4 and rounds to 1499. Neighbouring ranks therefore
    // share a stage. Day 3 lifts the whole line by 3 * 5 = 15.
    const int firstDay[] = {1500, 1500, 1499, 1499, 1499, 1498, 1498, 1498, 1498, 1497};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(rankboard::getStage(k, 0), firstDay[k]) << k;
        EXPECT_EQ(rankboard::getStage(k, 3), firstDay[k] + 15) << k;
    }
    EXPECT_EQ(rankboard::getStage(100000, 0), 0) << "far below the last place";
}

TEST(RankBoard, ThePlayerStandsBetweenTwoAboveAndTwoBelow) {
    const Board board = makeBoard(0, 100, "我自己", 3);
    EXPECT_EQ(board.playerRank, 4666);
    // Places are ranks plus one. The player has rank 4666 and so place 4667 in row 12, with rows
    // 10 and 11 above and rows 13 and 14 below.
    const int places[] = {4665, 4666, 4667, 4668, 4669};
    const int stages[] = {101, 100, 100, 100, 99};
    for (int p = 10; p < 15; ++p) {
        const rankboard::Row& row = board.rows[p];
        EXPECT_TRUE(row.shown);
        EXPECT_EQ(row.place, places[p - 10]) << p;
        EXPECT_EQ(row.stage, stages[p - 10]) << p;
        // Of these five rows, the two above the player can be visited.
        EXPECT_EQ(row.canVisit, p < 12) << p;
        if (p == 12) continue;
        // Names repeat in a cycle along the ranks, and the head is a random number seeded with the
        // rank, so a place shows the same neighbour whenever it is drawn.
        EXPECT_EQ(row.name, rank::RANK_NAME_NORMAL[(row.place - 1) % rank::RANK_NAME_COUNT]);
        EXPECT_EQ(row.headImage, rankboard::getRandom(9, row.place - 1) + 9);
    }
    const rankboard::Row& me = board.rows[12];
    EXPECT_TRUE(me.isPlayer);
    EXPECT_EQ(me.name, "我自己");
    // The player's head index 3 becomes image 12, the same shift by 9 as for the neighbours.
    EXPECT_EQ(me.headImage, 12);
}

TEST(RankBoard, NobodyStandsAboveTheFirstPlace) {
    struct Case {
        int stage;
        bool row10, row11;
    };
    // On day 0 stage 1500 and above are the first place, stage 1499 the fourth.
    for (const Case& c :
         {Case{1500, false, false}, Case{8000, false, false}, Case{1499, true, true}}) {
        const Board board = makeBoard(0, c.stage, "me", 0);
        EXPECT_EQ(board.rows[10].shown, c.row10) << c.stage;
        EXPECT_EQ(board.rows[11].shown, c.row11) << c.stage;
        EXPECT_TRUE(board.rows[12].shown);
        // Stage 1499 is one stage below the top, which is rank 3 and so place 4; places 2 and 3
        // then fill rows 10 and 11.
        EXPECT_EQ(board.rows[12].place, c.row10 ? 4 : 1);
        EXPECT_EQ(board.rows[13].name, rank::RANK_NAME_NORMAL[board.rows[13].place - 1]);
    }
}

// Each draw reseeds the C library's generator: what is drawn next (a chest gem, a shop gem, a
// nickname suggestion) follows from the board's last seed, the rank index of row 14.
TEST(RankBoard, LeavesTheGeneratorSeededByItsLastDraw) {
    const Board board = makeBoard(0, 100, "me", 0);
    const long next = lrand48();
    // Replays the end of the board: seed with row 14's rank, drop two numbers, and the third must
    // equal the one drawn after makeBoard. Drawing row 14 thus uses exactly two numbers. Another
    // draw, or a row drawn after this one, would change the random results that follow.
    srand48(board.rows[14].place - 1);
    lrand48();
    lrand48();
    EXPECT_EQ(next, lrand48());
}

// --- the page ---------------------------------------------------------------------------------

class RankPage : public PanelTest {
protected:
    RankPage() {
        // Starting today makes this day 0, so with stage 100 the page shows the board whose
        // numbers the tests above work out.
        SaveData::_startDay = getLocalTime() / 86400;
        SaveData::_nickname = "小明";
        SaveData::_headIndex = 2;
        SaveData::_stageIndex = 100;
    }
    eng::Node* row(int p) { return kt::findChild(root, "rank_0_" + std::to_string(p)); }

    eng::Node* root = layoutNode("Ui_rank");
    MyRank page{root};
};

TEST_F(RankPage, DrawsTheBoardOfTheDayAndStage) {
    page.show();
    EXPECT_TRUE(page.isShowing());
    // The page writes the place, one more than the rank 4666 that makeBoard returns.
    EXPECT_EQ(textOf(root, "Text_1"), "4667");
    EXPECT_EQ(textOf(row(0), "name"), rank::RANK_NAME_TOP[0]);
    EXPECT_EQ(textOf(row(0), "stage"), "最高关卡数：1500");
    EXPECT_EQ(textOf(row(9), "rank"), "10") << "rows 0-9 keep the layout's places";
    auto* head = nodeOf<eng::ui::ImageView>(row(0), "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getPicture().getName(), "menu_head_11_01.png");
    EXPECT_EQ(textOf(row(12), "name"), "小明");
    EXPECT_EQ(textOf(row(12), "stage"), "最高关卡数：100");
    EXPECT_EQ(textOf(row(12), "rank"), "4667");
    EXPECT_EQ(textOf(row(14), "rank"), "4669");
    EXPECT_TRUE(kt::findChild(row(10), "visit")->isVisible());
    EXPECT_FALSE(kt::findChild(row(13), "visit")->isVisible());
}

TEST_F(RankPage, FollowsTheBattleOnceASecond) {
    page.show();
    SaveData::_stageIndex = 1500;
    // Half a second, then 31 more frames to pass the full second. Stage 1500 is the top of day 0,
    // so the refresh turns place 4667 into 1 and hides the two rows above the player.
    frames(30, {&page});
    EXPECT_EQ(textOf(root, "Text_1"), "4667") << "not before the second is up";
    frames(31, {&page});
    EXPECT_EQ(textOf(root, "Text_1"), "1");
    EXPECT_FALSE(row(10)->isVisible());
    EXPECT_FALSE(row(11)->isVisible());
    EXPECT_TRUE(row(12)->isVisible());
}

// With nobody above the player, the player's row follows the gap row, with no empty band where
// the two hidden rows would stand; once the player falls back they take their room again.
TEST_F(RankPage, HiddenRowsTakeNoRoomInTheList) {
    auto* list = nodeOf<eng::ui::ListView>(root, "rank_di");
    ASSERT_NE(list, nullptr);
    eng::Node* gap = kt::findChild(root, "deco_gap");
    ASSERT_NE(gap, nullptr);
    // A node's position is that of its anchor point, so the edges have to be worked out from
    // anchor and height, with y growing upwards.
    auto topOf = [](const eng::Node* node) {
        return node->getPositionY() +
               (1 - node->getAnchorPoint().y) * node->getContentSize().height;
    };
    auto bottomOf = [](const eng::Node* node) {
        return node->getPositionY() - node->getAnchorPoint().y * node->getContentSize().height;
    };
    // Measured before the first show, while the row still has the height the layout gave it.
    const float rowHeight = row(12)->getContentSize().height;

    SaveData::_stageIndex = 1500;
    page.show();
    // No frame runs in this test, so the list is laid out by hand before positions are read.
    list->doLayout();
    // If the hidden rows kept their room, the distance would be at least two row heights.
    EXPECT_LT(bottomOf(gap) - topOf(row(12)), rowHeight / 2) << "no band above the first place";

    SaveData::_stageIndex = 100;
    page.reloadData();
    list->doLayout();
    EXPECT_TRUE(row(10)->isVisible());
    // Hiding must not lose the row's height for good: after the player falls back, row 10 has its
    // full height again and rows 11 and 12 are one item margin apart.
    EXPECT_EQ(row(10)->getContentSize().height, rowHeight);
    EXPECT_FLOAT_EQ(bottomOf(row(11)) - topOf(row(12)), list->getItemsMargin());
}

TEST_F(RankPage, CloseHidesThePage) {
    page.show();
    tapOn(kt::findChild(root, "close"));
    frame();
    EXPECT_FALSE(page.isShowing());
}

}  // namespace
