/*
 * Draws the leaderboard that makeBoard works out from the day and the player's saved stage, name
 * and head. The constructor finds the nodes of each row once and keeps their laid-out sizes.
 * reloadData then builds a new board and hands it row by row to drawRow, on show and whenever the
 * refresh timer drops below zero.
 */
#include "panels/MyRank.h"

#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/PanelNodes.h"
#include "save/SaveData.h"
#include "toolkit/bindButton.h"

namespace {

constexpr int SHOP_MENU = 5;
constexpr const char* STAGE_PREFIX = "最高关卡数：";

}  // namespace

MyRank::MyRank(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "close"), [this] { close(); });
    list = nodes.find<eng::ui::ListView>(node, "rank_di");
    placeText = nodes.find(node, "Text_1");
    for (int p = 0; p < rankboard::ROW_COUNT; ++p) {
        RowNodes& r = rows[p];
        r.row = nodes.find(node, "rank_0_" + std::to_string(p));
        // Read before drawRow first sets a hidden row's height to 0, or the real height would be
        // lost.
        if (r.row) r.size = r.row->getContentSize();
        r.name = nodes.find(r.row, "name");
        r.stage = nodes.find(r.row, "stage");
        r.head = nodes.find(r.row, "head");
        r.place = nodes.find(r.row, "rank");
        r.visit = nodes.find(r.row, "visit");
        kt::bindButton(dynamic_cast<eng::ui::Widget*>(r.visit), [] {
            // The press leaves the menu number as a request on the main menu, and does nothing
            // while there is no main menu.
            if (MyMainMenu::instance) MyMainMenu::instance->menuRequest = SHOP_MENU;
        });
    }
}

void MyRank::show() {
    panels::setVisible(node, true);
    reloadData();
    // Only opening the page goes back to the top; the timed redraw does not call this.
    if (list) list->jumpToTop();
}

void MyRank::run(float dt) {
    refreshTimer -= dt;
    if (refreshTimer < 0) reloadData();
}

void MyRank::reloadData() {
    refreshTimer = REFRESH_SECONDS;
    const rankboard::Board board = rankboard::makeBoard(
        rankboard::currentDay(), SaveData::_stageIndex, SaveData::_nickname, SaveData::_headIndex);
    playerRank = board.playerRank;
    for (int p = 0; p < rankboard::ROW_COUNT; ++p) {
        drawRow(rows[p], board.rows[p], p < rankboard::TOP_ROWS);
    }
    // playerRank counts from 0 and the shown place from 1, so rank 41 reads 42.
    panels::setText(placeText, std::to_string(playerRank + 1));
}

// Rows 0-9 keep the place numbers of the layout.
void MyRank::drawRow(const RowNodes& nodes, const rankboard::Row& row, bool placeFromLayout) {
    // Here nodes is the row's parameter, which hides the panel's own member of that name.
    panels::setVisible(nodes.row, row.shown);
    // The list keeps a hidden item's room; without height it leaves no band above the first place.
    const eng::Size size = row.shown ? nodes.size : eng::Size(nodes.size.width, 0);
    // Comparing first means a new list layout is requested only when a row appears or disappears,
    // not on each redraw.
    if (nodes.row && nodes.row->getContentSize() != size) {
        nodes.row->setContentSize(size);
        if (list) list->requestDoLayout();
    }
    if (!row.shown) return;
    panels::setText(nodes.name, row.name);
    panels::setText(nodes.stage, STAGE_PREFIX + std::to_string(row.stage));
    if (auto* head = dynamic_cast<eng::ui::ImageView*>(nodes.head)) {
        head->loadTexture(rankboard::headFrame(row.headImage, true), eng::ui::TextureType::Frame);
    }
    // The top rows also keep their visit button as laid out; canVisit counts only for the rows
    // below them.
    if (placeFromLayout) return;
    panels::setText(nodes.place, std::to_string(row.place));
    panels::setVisible(nodes.visit, row.canVisit);
}
