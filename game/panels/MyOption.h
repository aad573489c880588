#pragma once
#include "mainscreen/MyMainSecondMenu.h"

// The settings panel ("Ui_setting"): music and effects switches, the way to the nickname
// panel, the about page and more games.
class MyOption : public MyMainSecondMenu {
public:
    static constexpr const char* ABOUT_LAYOUT = "Obj_Layer_csd/Layer_about.csb";
    static constexpr const char* ABOUT_NAME = "about";
    // Above every panel of the main screen.
    static constexpr int ABOUT_Z_ORDER = 10000;
    // Where the about button stands when there is no more-games button beside it.
    static constexpr float ABOUT_ALONE_X = 251.56f;

    explicit MyOption(eng::Node* node);

    void show() override;
    // The switch pictures follow the saved switches.
    void reload();

private:
    void openAbout();
};
