#pragma once
#include <array>
#include <string>

#include "engine/ui/forward.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "rules/GameCounts.h"

// The achievements page ("Ui_success", menu button 3): twelve ladders of targets on running
// counters of the game; claiming a tier grants a lasting bonus or diamonds. The rules (targets,
// progress, rewards, texts) are static and need no layout; the panel draws them and claims.
class MyAchievementMenu : public MyMainSecondMenu {
public:
    static constexpr int KIND_COUNT = rules::ACHIEVEMENT_KIND_COUNT;
    static constexpr int NO_ROW = -1;

    explicit MyAchievementMenu(eng::Node* node);

    void run(float dt) override;
    void show() override;

    // Draws kind into display row `row`.
    void loadData(int kind, int row);
    void reloadData();

    // Rules. A kind outside 0..11 has progress and limit -1 and is never claimable.
    static int tierCount(int kind);
    static double target(int kind, int tier);
    // The tier a row shows: the one being worked on, the last once every tier is claimed.
    static int shownTier(int kind);
    // Every tier claimed (a damaged save's count above the ladder counts as done).
    static bool isLadderDone(int kind);
    static double getProgress(int kind);
    static double getLimit(int kind);
    static bool isAchievementCanGet(int kind);
    static bool isAchievementCanGet();
    // Diamonds of a tier of kinds 2 and 7; 0 for the other kinds.
    static int diamondReward(int kind, int tier);
    // Whether the row's claim button is live: the progress ratio taken in single precision.
    static bool isClaimButtonEnabled(int kind);
    // Claimable kinds first, then the others, each group in kind order.
    static std::array<int, KIND_COUNT> displayOrder();
    // Pays the shown tier (diamonds of kinds 2 and 7 first) and counts it claimed. A kind
    // whose ladder is done (or outside 0..11) is left alone.
    static void claim(int kind);

    // Texts of a row.
    static std::string titleText(int kind);
    static std::string progressText(int kind);
    static std::string rewardText(int kind);
    static float barPercent(int kind);
    // The all-hero damage bonus line: "7%".
    static std::string heroBonusText();

    float refreshTimer = 0;
    int pendingRow = NO_ROW;
    std::array<int, KIND_COUNT> order{};

private:
    struct Row {
        eng::Node* name = nullptr;
        eng::ui::ImageView* head = nullptr;
        eng::Node* progress = nullptr;
        eng::ui::LoadingBar* bar = nullptr;
        eng::Node* reward = nullptr;
        eng::ui::Button* get = nullptr;
    };

    std::array<Row, KIND_COUNT> rows;
};
