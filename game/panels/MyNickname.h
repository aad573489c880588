#pragma once
#include <array>

#include "mainscreen/MyMainSecondMenu.h"
#include "panels/RankBoard.h"
#include "toolkit/LayoutAnimation.h"

namespace eng::ui {
class TextField;
}

// The nickname panel ("Ui_signin"), opened from the settings: the player types a name and picks
// one of nine heads. A name holding a banned word is refused; the first name is free, every
// later change (the head alone included) costs RENAME_PRICE diamonds.
class MyNickname : public MyMainSecondMenu {
public:
    static constexpr int HEAD_COUNT = rankboard::HEAD_COUNT;
    static constexpr int RENAME_PRICE = 100;
    static constexpr const char* GUEST_NAME = "游客";  // no name chosen yet
    static constexpr const char* HEAD_LAYOUT = "Obj_Node_eff/Node_touxiang.csb";
    // In characters. Four bytes at most each, so a full field still fits the save's 99 bytes and
    // the name the player sees is the name stored.
    static constexpr int NAME_MAX_CHARACTERS = 12;

    explicit MyNickname(eng::Node* node);

    void run(float dt) override;
    void show() override;

    bool confirmRequest = false;
    int selectedHead = 0;
    int highlightedHead = -1;  // -1: none

private:
    void confirm();
    void runHeadHighlight();

    eng::ui::TextField* field = nullptr;   // "TextField_1"
    eng::Node* firstNameButton = nullptr;  // "Button_1"
    eng::Node* renameButton = nullptr;     // "Button_3"
    std::array<kt::LayoutAnimation, HEAD_COUNT> headTimelines;
};
