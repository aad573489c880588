/*
 * Draws a row for each gift day and takes the current day's gift. The functions in logingift turn
 * the saved count into each row's state, bar and text, so the panel keeps no progress of its own.
 * A press only stores the row; the next run() hands it to takeGift(), which redraws the rows and
 * then clears the press.
 */
#include "panels/MyLoginGift.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyMessage.h"
#include "panels/PanelNodes.h"
#include "save/SaveData.h"
#include "toolkit/bindButton.h"

MyLoginGift::MyLoginGift(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_1"), [this] { close(); });
    for (int day = 0; day < logingift::DAY_COUNT; ++day) {
        eng::Node* row = nodes.find(node, "day_" + std::to_string(day));
        rows[day].take = nodes.find<eng::ui::Button>(row, "Button_2");
        rows[day].bar = nodes.find<eng::ui::LoadingBar>(row, "LoadingBar_1");
        rows[day].count = nodes.find<eng::ui::Text>(row, "Text_2");
        kt::bindButton(rows[day].take, [this, day] { pressedRow = day; });
    }
}

void MyLoginGift::show() {
    panels::setVisible(node, true);
    pressedRow = NO_ROW;
    reloadData();
}

void MyLoginGift::run(float dt) {
    if (pressedRow != NO_ROW) takeGift();
    refreshTimer -= dt;
    if (refreshTimer < 0) reloadData();
}

void MyLoginGift::reloadData() {
    // Read once, so all rows are drawn from the same count.
    const int v = SaveData::_loginGiftGetCount;
    for (int day = 0; day < logingift::DAY_COUNT; ++day) {
        const Row& row = rows[day];
        if (row.take) {
            // TAKEN and NOT_YET both disable the button and differ only in the disabled image.
            switch (logingift::rowState(v, day)) {
                case logingift::RowState::TAKEN:
                    row.take->loadTextureDisabled(TAKEN_IMAGE, eng::ui::TextureType::Frame);
                    row.take->setEnabled(false);
                    break;
                case logingift::RowState::OPEN:
                    row.take->setEnabled(true);
                    break;
                case logingift::RowState::NOT_YET:
                    row.take->loadTextureDisabled(NOT_YET_IMAGE, eng::ui::TextureType::Frame);
                    row.take->setEnabled(false);
                    break;
            }
        }
        if (row.bar) row.bar->setPercent(static_cast<float>(logingift::barPercent(v, day)));
        if (row.count) row.count->setString(logingift::countText(v, day));
    }
    refreshTimer = REFRESH_SECONDS;
}

void MyLoginGift::takeGift() {
    // Only today's open row can be pressed; any other press asks for nothing.
    const bool today = pressedRow == logingift::todayRow(SaveData::_loginGiftGetCount);
    // takeToday() is not told which row was pressed, so the test before it keeps a press on
    // another row from taking today's gift.
    if (today && logingift::takeToday() == logingift::TakeResult::GEMS_FULL) {
        MyMainMenu::showMessage(MyMessage::GEMS_FULL);
    }
    // Redrawn whatever the outcome; this also restarts the refresh timer.
    reloadData();
    pressedRow = NO_ROW;
}
