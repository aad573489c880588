#pragma once
#include <string>

#include "mainscreen/MyMainSecondMenu.h"
#include "panels/QuestChain.h"

namespace eng {
class Node;
}

// The quest page ("Ui_mission", menu button 2): one story quest of the chain at a time, its
// target stage, how far the battle has come and the reward, claimed once the stage is reached.
// A reward gem's icon opens a small dialog about the gem. The rules are static and need no
// layout; the panel draws them and claims.
class MyQuestMenu : public MyMainSecondMenu {
public:
    static constexpr int NO_GEM = -1;
    // The target number's digits are this wide, and the label after it keeps this gap.
    static constexpr float DIGIT_WIDTH = 16;
    static constexpr float LABEL_GAP = 8;

    enum class ClaimResult { Paid, GemsFull, NoQuest };

    explicit MyQuestMenu(eng::Node* node);

    void run(float dt) override;
    void show() override;
    void reloadData();

    // Rules.
    // The quest being worked on; null once the whole chain is claimed.
    static const quest::Quest* currentQuest();
    static bool isQuestCanGet();
    // Share of the target stage reached, in percent with two decimals, at most 100.
    static float completionPercent(int stage, int targetStage);
    // Where the label after the target number stands, from the label before it.
    static float trailingLabelX(float leadingLabelX, int targetStage);
    // Pays the current quest (gems, gold, diamonds) and moves on to the next. Nothing is paid
    // when one of its gems could not be added (its stack is full).
    static ClaimResult claim();
    // "2级红宝石".
    static std::string gemName(const quest::Gem& gem);

    float refreshTimer = 0;
    bool claimRequest = false;
    int gemRequest = NO_GEM;

private:
    void drawQuest(const quest::Quest& quest);
    void drawFinished();
    void drawTarget(int targetStage);
    void drawGems(const quest::Quest* quest);
    void showGemDialog(int place);
};
