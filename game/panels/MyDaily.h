#pragma once
#include <array>
#include <string>

#include "mainscreen/MyMainSecondMenu.h"

namespace eng::ui {
class Button;
}

// The daily-task panel ("Ui_daily"): four tasks that start afresh every day, each paying gem
// essence once a day; an unfinished task's button is a shortcut to where it can be done.
//
// A row's progress is its save field: 0 or more is today's count, -1 means taken today. The
// day change at load resets the fields to 0; the panel never tests the date.
class MyDaily : public MyMainSecondMenu {
public:
    static constexpr int ROW_COUNT = 4;
    static constexpr int SKILL_ROW = 2;
    static constexpr int NO_ROW = -1;
    static constexpr float REFRESH_SECONDS = 1.0f;
    static constexpr int SKILL_TARGET = 10;
    // What the shortcuts ask the main screen for.
    static constexpr int LIFELONG_CARD_PAGE = 1;
    static constexpr int MONTH_CARD_PAGE = 0;
    static constexpr int SHOP_MENU = 5;

    enum class RowState { TAKEN, UNFINISHED, FINISHED };

    struct Task {
        int task;     // GlobalVariable's daily progress index (task 2 keeps no progress)
        int essence;  // gem essence paid once finished
    };
    // Rows in layout order: the lifelong card, a month card with days left, ten skill uses,
    // one gold purchase in the shop.
    static constexpr std::array<Task, ROW_COUNT> TASKS = {{{0, 6}, {1, 3}, {3, 2}, {4, 5}}};

    explicit MyDaily(eng::Node* node);

    void run(float dt) override;
    void show() override;
    void reloadData();

    // The rules, apart from the drawing (MyDailyRules.cpp).
    // The row's target; -1 for a row outside 0..3.
    static int getMaxProgress(int row);
    static int getProgress(int row);
    static RowState getRowState(int row);
    // Some row is finished and not taken yet.
    static bool canGetReward();
    // Pays a finished row's essence with its pop-up and marks it taken; false (nothing paid)
    // for a row that is not finished.
    static bool payReward(int row);
    // "使用技能10次（n/10）": a taken task shows 10/10.
    static std::string skillTaskText(int progress);

    float refreshCountdown = 0;
    int pressedRow = NO_ROW;

private:
    void pressRow(int row);
    // Row 0 asks for the lifelong card page, row 1 for the month card page, row 3 for the
    // shop; row 2 asks nothing. The panel closes itself either way.
    void takeShortcut(int row);

    std::array<eng::ui::Button*, ROW_COUNT> buttons{};  // each row's "Button_1"
    eng::Node* skillText = nullptr;                     // "Text_58"
};
