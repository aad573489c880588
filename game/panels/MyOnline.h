#pragma once
#include <array>
#include <string>

#include "mainscreen/MyMainSecondMenu.h"

namespace eng::ui {
class Widget;
}

// The online-reward panel ("Ui_online"): four rewards a day that unlock after 30 minutes, one,
// two and three hours of play that day, each taken once.
//
// Play time today is SaveData::_playTime plus the run clock (the day change at load restarts
// it from 0); reward k is taken when bit 4k of SaveData::_onlineGiftGetCount is set.
class MyOnline : public MyMainSecondMenu {
public:
    static constexpr int ROW_COUNT = 4;
    static constexpr int NO_ROW = -1;
    static constexpr float REFRESH_SECONDS = 1.0f;

    enum class RowState { TAKEN, WAITING, READY };

    struct Reward {
        int unlocksAt;  // seconds of play today
        int diamonds;
        int essence;
    };
    static constexpr std::array<Reward, ROW_COUNT> REWARDS = {
        {{1800, 50, 0}, {3600, 100, 0}, {7200, 250, 0}, {10800, 0, 5}}};

    explicit MyOnline(eng::Node* node);

    void run(float dt) override;
    void show() override;
    void reloadData();

    // The rules, apart from the drawing (MyOnlineRules.cpp).
    static int getPlayTimeToday();
    static bool isTaken(int k);
    static RowState getRowState(int k);
    // Seconds until the first reward not taken (in order 0..3) unlocks, never below 0; -1 when
    // all four are taken. A later reward taken first does not move it on.
    static int getCD();
    static bool canGetReward();
    // getCD() as a time, or "" when it is 0 or -1.
    static std::string getColdDown();
    // HH:MM:SS, each digit on its own (5400 is "01:30:00").
    static std::string timeText(int seconds);
    // Pays reward k and marks it taken; false (nothing paid) when it was taken already. The
    // time is not tested again: the button showed it unlocked.
    static bool takeReward(int k);

    float refreshCountdown = 0;
    int pressedRow = NO_ROW;

private:
    struct Row {
        eng::ui::Widget* take = nullptr;  // "Button_1"
        eng::Node* timeLeft = nullptr;    // "Text_58_0_1"
    };
    std::array<Row, ROW_COUNT> rows;
};
