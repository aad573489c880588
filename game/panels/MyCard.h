#pragma once
#include <array>

#include "mainscreen/MyMainSecondMenu.h"

namespace eng::ui {
class Widget;
class Text;
}  // namespace eng::ui

// The two reward cards ("Ui_cards"): page 0 the month card ("yueka"), page 1 the lifelong card
// ("zhongshenka"), each with its buy button and the button that takes today's diamonds. The
// panel has no frame work: its buttons act at once.
class MyCard : public MyMainSecondMenu {
public:
    explicit MyCard(eng::Node* node);

    using MyMainSecondMenu::show;
    void show(int page);
    void reloadData();

    static bool canGetReward(int page);

    int page = 0;

private:
    struct Page {
        eng::Node* root = nullptr;
        eng::ui::Widget* buy = nullptr;     // "Button_2"
        eng::ui::Widget* take = nullptr;    // "Button_2_0"
        eng::ui::Text* daysLeft = nullptr;  // "Text_1", month card only
    };

    void bindPage(int page, const char* name);
    void buy(int page);
    void take(int page);

    std::array<Page, 2> pages;
};
