#pragma once
#include "toolkit/KtScene.h"

// The opening screen, built once during loading and kept: its button goes on to the main
// screen. Entering it starts the normal music (the base's re-entry).
class MyOpen : public kt::KtScene {
public:
    static MyOpen* create();
    bool init() override;
    void onEnter() override;

private:
    void start();

    bool starting_ = false;  // the main screen is asked for once, however many taps land
};
