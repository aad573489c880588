#pragma once
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "toolkit/LayoutAnimation.h"

// The reward pop-up ("Ui_get"): one queued reward at a time. It waits for a tap or three
// seconds, then flies the icon to the counter the reward belongs to and closes.
class MyGetReward : public MyMainSecondMenu {
public:
    static constexpr const char* LAYOUT_FILE = "Obj_Layer_csd/Layer_get.csb";
    // Every flight starts at the centre of the pop-up.
    static constexpr eng::Vec2 FLIGHT_START{360.39f, 673.0f};
    static constexpr float WAIT_SECONDS = 3.0f;
    static constexpr float FLIGHT_SECONDS = 0.5f;
    static constexpr float WAITING = -1.0f;
    static constexpr float FLIGHT_DUE = -2.0f;  // the flight starts on the next frame

    explicit MyGetReward(eng::Node* node);

    void run(float dt) override;
    void show() override;
    void close() override;

    void setReward(const std::string& icon, const std::string& caption, eng::Vec2 target);

    std::string icon;
    std::string caption;
    eng::Vec2 target;
    float elapsed = 0;
    float flightStart = WAITING;  // or the elapsed time at which the flight began

private:
    kt::LayoutAnimation timeline;
};
