#pragma once
#include <array>

#include "mainscreen/MyMainSecondMenu.h"
#include "panels/LoginGiftRules.h"

namespace eng::ui {
class Button;
class LoadingBar;
class Text;
}  // namespace eng::ui

// The seven-day login calendar ("Ui_gift_7day"): one row a day, each with its take button,
// a bar and a count of the gifts taken so far. A press is served on the next frame.
class MyLoginGift : public MyMainSecondMenu {
public:
    static constexpr const char* TAKEN_IMAGE = "menu_button_66.png";
    static constexpr const char* NOT_YET_IMAGE = "menu_button_67.png";
    static constexpr float REFRESH_SECONDS = 1.0f;
    static constexpr int NO_ROW = -1;

    explicit MyLoginGift(eng::Node* node);

    void run(float dt) override;
    void show() override;

    void reloadData();

    float refreshTimer = 0;
    int pressedRow = NO_ROW;

private:
    struct Row {
        eng::ui::Button* take = nullptr;     // "Button_2"
        eng::ui::LoadingBar* bar = nullptr;  // "LoadingBar_1"
        eng::ui::Text* count = nullptr;      // "Text_2"
    };

    void takeGift();

    std::array<Row, logingift::DAY_COUNT> rows;
};
