/*
 * Draws the daily-task rows from the static rules and acts on their buttons. A press only stores
 * its row; the next run() carries it out, either paying a finished task or passing a shortcut to
 * the main screen. Rows are redrawn on show, after a payment and whenever the countdown runs out,
 * so progress made elsewhere appears within about a second.
 */
#include "panels/MyDaily.h"

#include <string>

#include "engine/ui/button.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/PanelNodes.h"
#include "toolkit/bindButton.h"

namespace {

using eng::ui::TextureType;

void drawButton(eng::ui::Button* button, MyDaily::RowState state) {
    if (!button) return;
    switch (state) {
        case MyDaily::RowState::TAKEN:
            // A disabled button shows its disabled image, so that is the one replaced here; the
            // enabled states set the normal and pressed images instead.
            button->setEnabled(false);
            button->loadTextureDisabled("menu_button_66.png", TextureType::Frame);
            break;
        case MyDaily::RowState::UNFINISHED:
            button->setEnabled(true);
            button->loadTextureNormal("menu_button_64.png", TextureType::Frame);
            button->loadTexturePressed("menu_button_65.png", TextureType::Frame);
            break;
        case MyDaily::RowState::FINISHED:
            button->setEnabled(true);
            button->loadTextureNormal("menu_button_62.png", TextureType::Frame);
            button->loadTexturePressed("menu_button_63.png", TextureType::Frame);
            break;
    }
}

}  // namespace

MyDaily::MyDaily(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_6"), [this] { close(); });
    for (int row = 0; row < ROW_COUNT; ++row) {
        eng::Node* rowNode = nodes.find(node, "Image_14_" + std::to_string(row));
        buttons[row] = nodes.find<eng::ui::Button>(rowNode, "Button_1");
        kt::bindButton(buttons[row], [this, row] { pressedRow = row; });
    }
    skillText = nodes.find(node, "Text_58");
}

void MyDaily::show() {
    panels::setVisible(node, true);
    // Drops a press left from an earlier opening.
    pressedRow = NO_ROW;
    reloadData();
}

void MyDaily::run(float dt) {
    if (pressedRow != NO_ROW) {
        pressRow(pressedRow);
        // A shortcut closes the panel, so the refresh is skipped.
        if (!isShowing()) return;
    }
    refreshCountdown -= dt;
    if (refreshCountdown < 0) reloadData();
}

void MyDaily::reloadData() {
    for (int row = 0; row < ROW_COUNT; ++row) drawButton(buttons[row], getRowState(row));
    panels::setText(skillText, skillTaskText(getProgress(SKILL_ROW)));
    refreshCountdown = REFRESH_SECONDS;
}

void MyDaily::pressRow(int row) {
    // Cleared before acting, so one press is handled once.
    pressedRow = NO_ROW;
    switch (getRowState(row)) {
        case RowState::UNFINISHED:
            takeShortcut(row);
            break;
        case RowState::FINISHED:
            payReward(row);
            reloadData();
            break;
        case RowState::TAKEN:  // its button is disabled: a press left over from before
            break;
    }
}

void MyDaily::takeShortcut(int row) {
    // With no main screen the request is dropped, but the panel still closes.
    if (MyMainMenu* screen = MyMainMenu::instance) {
        if (row == 0) screen->cardRequest = LIFELONG_CARD_PAGE;
        if (row == 1) screen->cardRequest = MONTH_CARD_PAGE;
        if (row == 3) screen->menuRequest = SHOP_MENU;
    }
    close();
}
