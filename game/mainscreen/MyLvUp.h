#pragma once
#include <array>

#include "engine/ui/forward.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "rules/GameCounts.h"

// The hero level-up panel ("Ui_lv_up", menu button 0): one row per hero, with the buttons
// that buy one, ten or a hundred levels, hire the next hero or pass a gate, and the hero's
// seven skill slots. The levels and prices belong to the hero rules; the panel turns presses
// into GlobalVariable::heroLvUp calls and redraws itself.
class MyLvUp : public MyMainSecondMenu {
public:
    static constexpr int SKILL_SLOTS =
        rules::ACTIVE_SKILL_COUNT;  // a companion's: six and its breakthrough
    // Requests: hero * 10 + action for purchases, SKILL_INFO + hero * 10 + slot for skill pages.
    enum Action { BUY_ONE = 0, BUY_AT_GATE = 1, BUY_TEN = 2, BUY_HUNDRED = 3 };
    static constexpr int SKILL_INFO = 100;
    static constexpr int NO_REQUEST = -1;
    // gate() of the main hero once every skill is unlocked.
    static constexpr int NO_GATE = -1000;

    explicit MyLvUp(eng::Node* node);

    void run(float dt) override;
    void show() override;

    void reloadData();
    // Some hero not hired yet is affordable.
    bool canOperation();

    // The level at which buying stops and the row offers only "levelup_02": the hire (-1),
    // a skill unlock or, for heroes 1..8, the breakthrough every 300 levels.
    static int gate(int hero, int lv);

    float refreshTimer = 0;
    int request = NO_REQUEST;
    int shownRows = -1;  // -1 lays the list out again at the next redraw

private:
    struct SkillSlot {
        eng::Node* icon = nullptr;
        eng::Node* levelText = nullptr;
        eng::Node* lockText = nullptr;
    };
    struct HeroRow {
        eng::Node* row = nullptr;
        eng::Node* level = nullptr;
        eng::Node* dmg = nullptr;
        eng::Node* dmg0 = nullptr;
        eng::Node* dmg1 = nullptr;
        eng::ui::Button* buyOne = nullptr;
        eng::ui::Button* buyAtGate = nullptr;
        eng::ui::Widget* buyTen = nullptr;
        eng::ui::Widget* buyHundred = nullptr;
        std::array<SkillSlot, SKILL_SLOTS> skills;
    };

    void buildRows();
    void bindRow(int hero);
    void drawRow(int hero, double totalDps);
    void showSkillInfo(int hero, int slot);
    void buy(int hero, int count);
    void showNotEnoughGold();

    eng::ui::ListView* list = nullptr;
    eng::Node* dialog = nullptr;  // "erji"
    std::array<HeroRow, rules::HERO_COUNT> rows;
};
