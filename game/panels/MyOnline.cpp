/*
 * Draws the reward rows from the static rules and hands presses to them. A button only stores its
 * row number; run pays that row through takeReward and redraws at once, and otherwise redraws when
 * the countdown drops below zero.
 */
#include "panels/MyOnline.h"

#include <string>

#include "engine/ui/widget.h"
#include "panels/PanelNodes.h"
#include "toolkit/bindButton.h"

MyOnline::MyOnline(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_6"), [this] { close(); });
    for (int k = 0; k < ROW_COUNT; ++k) {
        eng::Node* row = nodes.find(node, "Image_14_" + std::to_string(k));
        rows[k] = {nodes.find<eng::ui::Widget>(row, "Button_1"), nodes.find(row, "Text_58_0_1")};
        kt::bindButton(rows[k].take, [this, k] { pressedRow = k; });
    }
}

void MyOnline::show() {
    panels::setVisible(node, true);
    // A press not served before the panel was last hidden is dropped.
    pressedRow = NO_ROW;
    reloadData();
}

void MyOnline::run(float dt) {
    if (pressedRow != NO_ROW) {
        takeReward(pressedRow);
        reloadData();
        pressedRow = NO_ROW;
    }
    refreshCountdown -= dt;
    if (refreshCountdown < 0) reloadData();
}

void MyOnline::reloadData() {
    const int playTime = getPlayTimeToday();
    for (int k = 0; k < ROW_COUNT; ++k) {
        const Row& row = rows[k];
        const RowState state = getRowState(k);
        panels::setVisible(row.take, state != RowState::WAITING);
        // A taken row keeps its button in view but disabled; only a waiting row swaps it for the
        // time left.
        if (row.take) row.take->setEnabled(state == RowState::READY);
        panels::setVisible(row.timeLeft, state == RowState::WAITING);
        if (state == RowState::WAITING) {
            // After 1000 seconds of play the first row has 1800 - 1000 = 800 seconds left, shown
            // as 00:13:20.
            panels::setText(row.timeLeft, timeText(REWARDS[k].unlocksAt - playTime));
        }
    }
    refreshCountdown = REFRESH_SECONDS;
}
