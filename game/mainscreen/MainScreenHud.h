#pragma once
#include <array>
#include <limits>

#include "engine/ui/forward.h"
#include "rules/GameCounts.h"

class MyMainMenu;

// The main screen's HUD: the layout's nodes the frame loop and the HUD write to, found once at
// creation, and their drawing from the screen's state. The screen keeps what its rules name
// (the last stage, wave, gold and hero levels drawn, the timers) and calls each drawing step
// at its place in the frame.
struct MainScreenHud {
    eng::Node* root = nullptr;  // "Ui_main"
    eng::ui::Widget* touchArea = nullptr;
    eng::Node* flyGold = nullptr;
    eng::ui::Text* nickname = nullptr;
    eng::ui::ImageView* head = nullptr;
    std::array<eng::Node*, 5> missions{};
    std::array<eng::ui::Text*, 5> missionTexts{};
    std::array<eng::Node*, 5> missionMarks{};  // 1..4: "Image_11_" + k
    eng::ui::Button* bossButton = nullptr;     // "Button_1"
    eng::ui::Button* leaveBossButton = nullptr;
    std::array<eng::Node*, 4> bossTimer{};  // "time_1" .. "time_4"
    eng::ui::LoadingBar* bossTimerBar = nullptr;
    eng::ui::Text* bossTimerText = nullptr;
    eng::ui::Text* waveText = nullptr;
    eng::ui::Text* hpText = nullptr;
    eng::ui::LoadingBar* hpBar = nullptr;
    eng::ui::Text* goldText = nullptr;
    std::array<eng::Node*, rules::HERO_COUNT - 1> heroRows{};
    std::array<eng::ui::Text*, rules::HERO_COUNT - 1> heroNameTexts{};
    std::array<eng::ui::Text*, rules::HERO_COUNT - 1> heroLevels{};
    std::array<eng::ui::Button*, rules::ITEM_COUNT> items{};
    std::array<eng::ui::LoadingBar*, rules::ITEM_COUNT> itemBars{};
    std::array<eng::ui::Text*, rules::ITEM_COUNT> itemCounts{};
    std::array<eng::ui::Button*, rules::ACTIVE_SKILL_COUNT> skills{};
    std::array<eng::ui::LoadingBar*, rules::ACTIVE_SKILL_COUNT> skillBars{};
    std::array<eng::ui::Text*, rules::ACTIVE_SKILL_COUNT> skillTexts{};

    void drawStageStrip(MyMainMenu& screen);
    void drawBossTimer(const MyMainMenu& screen);
    void drawMonsterHealth(const MyMainMenu& screen);
    void drawGold(MyMainMenu& screen);
    void drawHeroRow(MyMainMenu& screen);
    void drawItemButtons(MyMainMenu& screen);
    void drawSkillButtons(MyMainMenu& screen);

private:
    static constexpr int NOTHING_SHOWN = std::numeric_limits<int>::min();
    template <std::size_t N>
    static constexpr std::array<int, N> noneShown() {
        std::array<int, N> none{};
        none.fill(NOTHING_SHOWN);
        return none;
    }
    // Each of the three sets a skill button's part only when it changed (the HUD is the only
    // one to set them); the test is made in place, as nearly every frame changes nothing.
    // A skill's seconds as "MM:SS".
    void drawSkillSeconds(int skill, int seconds) {
        if (shownSkillSeconds[skill] != seconds) showSkillSeconds(skill, seconds);
    }
    // A skill button's locked or unlocked pictures.
    void drawSkillPictures(int skill, bool unlocked) {
        if (shownSkillUnlocked[skill] != static_cast<int>(unlocked))
            showSkillPictures(skill, unlocked);
    }
    // A skill's seconds and bar hidden, or shown in the running or the cooling colours.
    enum SkillLook { SKILL_TIME_HIDDEN, SKILL_RUNNING, SKILL_COOLING };
    void drawSkillLook(int skill, SkillLook look) {
        if (shownSkillLook[skill] != look) showSkillLook(skill, look);
    }
    void showSkillSeconds(int skill, int seconds);
    void showSkillPictures(int skill, bool unlocked);
    void showSkillLook(int skill, SkillLook look);

    // What the texts drawn every frame last showed: they are built again only on a change.
    int shownBossSeconds = -1;
    double shownHpSum = -1, shownHpTotal = -1;
    std::array<int, rules::ACTIVE_SKILL_COUNT> shownSkillSeconds =
        noneShown<rules::ACTIVE_SKILL_COUNT>();
    std::array<int, rules::ITEM_COUNT> shownItemCounts = noneShown<rules::ITEM_COUNT>();
    // The same for the skill buttons' pictures: 1 unlocked, 0 locked.
    std::array<int, rules::ACTIVE_SKILL_COUNT> shownSkillUnlocked =
        noneShown<rules::ACTIVE_SKILL_COUNT>();
    // And for their looks (a SkillLook).
    std::array<int, rules::ACTIVE_SKILL_COUNT> shownSkillLook =
        noneShown<rules::ACTIVE_SKILL_COUNT>();
};
