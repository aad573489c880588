#pragma once
#include <array>
#include <string>

#include "engine/geometry.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "panels/RankBoard.h"
#include "panels/RankNames.h"

namespace eng::ui {
class ListView;
}

// The leaderboard page ("Ui_rank", menu button 4). The board itself is rankboard::makeBoard's;
// the panel draws it once a second, so it follows the battle and the day.
class MyRank : public MyMainSecondMenu {
public:
    static constexpr const std::array<std::string, rank::RANK_NAME_COUNT>& RANK_NAME_NORMAL =
        rank::RANK_NAME_NORMAL;
    static constexpr float REFRESH_SECONDS = 1.0f;

    explicit MyRank(eng::Node* node);

    void run(float dt) override;
    void show() override;
    void reloadData();

    static int getRandom(int n, int seed) { return rankboard::getRandom(n, seed); }
    static void getRandomSequence(int* values, int count, int seed) {
        rankboard::getRandomSequence(values, count, seed);
    }
    // On today's board.
    static int getRank(int stage) { return rankboard::getRank(stage, rankboard::currentDay()); }
    static int getStage(int rank) { return rankboard::getStage(rank, rankboard::currentDay()); }

    float refreshTimer = 0;
    int playerRank = 0;

private:
    struct RowNodes {
        eng::Node* row = nullptr;
        eng::Node* name = nullptr;
        eng::Node* stage = nullptr;
        eng::Node* head = nullptr;
        eng::Node* place = nullptr;
        eng::Node* visit = nullptr;
        eng::Size size;  // as laid out; a hidden row is given no height
    };

    void drawRow(const RowNodes& nodes, const rankboard::Row& row, bool placeFromLayout);

    eng::ui::ListView* list = nullptr;  // "rank_di"
    eng::Node* placeText = nullptr;     // "Text_1"
    std::array<RowNodes, rankboard::ROW_COUNT> rows;
};
