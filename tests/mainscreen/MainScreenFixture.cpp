/*
 * Drives the main screen for tests on a headless engine. The constructor resets the process-wide
 * state, loads the sheets and registers the scenes; enterMainScreen then builds the menus and
 * fills `menu`. The node lookups and the help calls start from `menu`, so they need that call
 * first, while the setters write to static save data and may come before it. Taps and waits move
 * the game on by whole frames, and restartGame carries the save record alone into a new start.
 */
#include "mainscreen/MainScreenFixture.h"
#include "app/ProcessRules.h"

#include "battle/MyGame.h"
#include "engine/autorelease_pool.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "host/bridge.h"
#include "host/desktop_host.h"
#include "mainscreen/MainScreenScene.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "scenes/MyHelp.h"
#include "scenes/MyLoading.h"
#include "scenes/PreloadLists.h"
#include "scenes/StartupScenes.h"
#include "scenes/gamemenu.h"
#include "sound/sound.h"
#include "support/tutorial.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

// The loading screen's steps that read the save: GlobalVariable::init, the save repair and
// the sound answer, the day change and the offline time.
void runStartUpSteps() {
    eng::RefPtr<MyLoading> loading = MyLoading::create(gamemenu::MENU_LOADING);
    // Three calls from step 2 cover the three steps named above; a step added among them needs
    // this start or the count changed.
    loading->step = 2;
    for (int call = 0; call < 3; ++call) loading->loadUI();
}

// A new process whose player answers the sound prompt with yes.
void freshProcess() {
    kt::resetToFreshProcess();
    SaveData::_isNeedSound = true;
}

}  // namespace

MainScreenTest::MainScreenTest() {
    freshProcess();
    GlobalVariable::init();  // also seeds the 48-bit generator from the (manual) clock
    eng::seedRandom(20240601);
    // Starts false, so a test that later finds it true knows a save was requested after this
    // point.
    SaveData::_save = false;
    sound::initSound();
    for (const std::string& sheet : preload::sheets()) {
        app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    }
    startup::registerScenes();
    mainscreen::registerScene();
}

MainScreenTest::~MainScreenTest() {
    // The body runs before `app` is destroyed, so the engine still exists while the screens go.
    // The pointer is cleared first because the cache that keeps the screen is reset next.
    menu = nullptr;
    gamemenu::reset();
    MyGame::setHelpStep = nullptr;
    eng::AutoreleasePool::current().drain();
    host::restoreDesktopHost();
}

void MainScreenTest::enterMainScreen() {
    // Called again until it reports that the menus are done.
    while (!gamemenu::initMenus()) {
    }
    kt::KtScene* scene = gamemenu::getScene(gamemenu::MENU_MAIN);
    menu = dynamic_cast<MyMainMenu*>(scene);
    ASSERT_NE(menu, nullptr) << "the main screen was not built";
    // After restartGame an empty scene is already running, so the new screen has to replace it.
    if (app.director().getRunningScene()) {
        app.director().replaceScene(scene);
    } else {
        app.director().runWithScene(scene);
    }
}

void MainScreenTest::restartGame(double secondsAway) {
    // A copy, taken before freshProcess resets the static save data, and put back before the
    // start-up steps read it.
    const SaveRecord record = SaveData::record();
    app.director().replaceScene(eng::Scene::create());
    frames(1);
    menu = nullptr;
    freshProcess();
    eng::AutoreleasePool::current().drain();
    // The clock moves before the start-up steps run, so they measure `secondsAway` as offline
    // time.
    app.clock().advanceSeconds(secondsAway);

    SaveData::setRecord(record);
    runStartUpSteps();
    enterMainScreen();
}

bool MainScreenTest::runUntil(const std::function<bool()>& condition, int frameLimit) {
    // The condition is tested before each frame, so one that already holds costs no frame; the
    // check after the loop covers the last frame.
    for (int i = 0; i < frameLimit; ++i) {
        if (condition()) return true;
        frames(1);
    }
    return condition();
}

eng::Node* MainScreenTest::node(const std::string& name) const {
    return kt::findChild(menu->getChildByName("ui"), name);
}

eng::Node* MainScreenTest::hudNode(const std::string& name) const {
    return kt::findChild(node("Ui_main"), name);
}

eng::Node* MainScreenTest::dialog(const std::string& page) const {
    return kt::findChild(node("Ui_main_second"), page);
}

bool MainScreenTest::shows(eng::Node* n) const {
    return n && n->isVisibleInTree();
}

void MainScreenTest::tapNode(eng::Node* target) {
    ASSERT_NE(target, nullptr);
    // The centre is taken in the node's own space, so a 100 by 40 node is tapped at (50, 20)
    // before its position and scale are applied.
    const eng::Size size = target->getContentSize();
    app.tap(target->convertToWorldSpace({size.width / 2, size.height / 2}));
    frames(1);
}

void MainScreenTest::tapDialogButton(const std::string& page, const std::string& button) {
    tapNode(kt::findChild(dialog(page), button));
}

void MainScreenTest::tapField(eng::Vec2 point) {
    app.tap(point);
    frames(1);
}

eng::Node* MainScreenTest::helpOverlay() const {
    return menu->getChildByName("help");
}

int MainScreenTest::helpType() const {
    // A cast of null gives null, so no overlay and an overlay of another class both end in -1.
    auto* help = dynamic_cast<MyHelp*>(helpOverlay());
    return help ? help->type : -1;
}

void MainScreenTest::dismissHelp() {
    eng::Node* help = helpOverlay();
    ASSERT_NE(help, nullptr) << "no help overlay to dismiss";
    tapNode(kt::findChild(help, "Button_1"));
    frames(1);
}

void MainScreenTest::finishTutorial() {
    markTutorialDone();
}

void MainScreenTest::setHeroLevel(int hero, int level) {
    // Levels count from zero and -1 means not bought: a stored 5 is shown as Lv.6. The reload
    // follows the write so that GlobalVariable picks up the new level.
    SaveData::heroLv(hero) = level;
    GlobalVariable::reloadHeroLv(hero);
}

void MainScreenTest::setItemCount(int item, int count) {
    SaveData::itemCount(item) = count;
}

void MainScreenTest::useSkillAt(int skill, int localTime) {
    SaveData::skillUseTime(skill) = std::to_string(localTime);
}
