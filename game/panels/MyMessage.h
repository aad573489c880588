#pragma once
#include "mainscreen/MyMainSecondMenu.h"

// The one-line notice ("Ui_message"), shown with the message number the main screen takes from
// MyMainMenu::showMessage. Kind 0 has a dialog of its own (not enough diamonds).
class MyMessage : public MyMainSecondMenu {
public:
    enum Kind {
        NOT_ENOUGH_DIAMONDS = 0,
        NOT_ENOUGH_ITEMS = 2,
        NICKNAME_HAS_BANNED_WORDS = 4,
        NICKNAME_EMPTY = 5,
        LOGIN_GIFT_LOCKED = 7,
        SAVE_FAILED = 20,  // posted by the main screen when the saver reports a failure
        GEMS_FULL = 8,
    };

    explicit MyMessage(eng::Node* node);

    using MyMainSecondMenu::show;
    // A kind without a text of its own keeps the text shown last.
    void show(int kind);
};
