#pragma once
#include <string>

#include "scenes/gamemenu.h"
#include "toolkit/KtScene.h"

namespace eng::ui {
class Text;
}

// The loading screen: loads the save and the day's state, prepares every sheet and layout one
// a frame, builds the kept screens, and after at least kMinimumSeconds goes on to the opening
// screen. The loading work runs once per process.
class MyLoading : public kt::KtScene {
public:
    static constexpr float kMinimumSeconds = 15;
    static constexpr int kDone = -1;
    // The progress counts 8 steps besides the sheets and layouts.
    static constexpr int kProgressTotal = 208;

    static MyLoading* create(gamemenu::MenuType type);
    bool init(gamemenu::MenuType type);

    // No music while loading.
    void playBGM() override;
    void update(float dt) override;

    void loadLoading();
    void initSaveData();
    void loadUI();

    // The sheets and layouts prepared so far in this process.
    static int loadedSheets();
    static int loadedLayouts();
    // Back to a fresh process (tests): nothing prepared yet.
    static void resetLoadCounters();

    int menuType = gamemenu::MENU_LOADING;
    float timer = 0;
    int step = 0;
    bool isUIReady = false;

private:
    // The progress shown for a step and the sheets and layouts done so far, e.g. "39%".
    static std::string progressText(int step, int sheets, int layouts);
    void showProgress();
    void loadSheet();
    void loadLayout();

    eng::ui::Text* progress_ = nullptr;  // "Text_1" of the child "ui"
    bool openingRequested_ = false;
};
