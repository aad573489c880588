/*
 * Builds the worlds the panel tests run in and drives them frame by frame. The base constructor
 * resets the state shared by the process, fixes the random seed and loads the sprite sheets; a
 * derived constructor then puts its scene on the director, either the bare main layout or the real
 * main menu past the tutorial. Over the bare layout the fixture itself runs the panels after each
 * engine step, while the real menu runs its own.
 */
#include "panels/PanelFixture.h"
#include "app/ProcessRules.h"

#include "engine/autorelease_pool.h"
#include "engine/layout/layout_loader.h"
#include "engine/random.h"
#include "engine/ui/text.h"
#include "host/bridge.h"
#include "host/desktop_host.h"
#include "mainscreen/MyMainMenu.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "scenes/PreloadLists.h"
#include "scenes/gamemenu.h"
#include "sound/sound.h"
#include "support/nodes.h"
#include "support/tutorial.h"
#include "toolkit/findChild.h"

std::string textUnder(eng::Node* scope, const std::string& name) {
    auto* text = nodeOf<eng::ui::Text>(scope, name);
    return text ? text->getString() : "<no text " + name + ">";
}

bool shownUnder(eng::Node* scope, const std::string& name) {
    eng::Node* node = kt::findChild(scope, name);
    return node && node->isVisible();
}

NewGameTest::NewGameTest() {
    kt::resetToFreshProcess();
    GlobalVariable::init();
    eng::seedRandom(20240601);
    SaveData::_save = false;
    sound::initSound();
    for (const std::string& sheet : preload::sheets()) {
        app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    }
}

NewGameTest::~NewGameTest() {
    // A destructor's body runs before its members are destroyed, so pooled objects are released
    // here while app still exists.
    eng::AutoreleasePool::current().drain();
    host::restoreDesktopHost();
}

eng::Vec2 NewGameTest::centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void NewGameTest::tapOn(const eng::Node* node) {
    ASSERT_NE(node, nullptr);
    app.tap(centreOf(node));
}

void NewGameTest::pressOn(const eng::Node* node) {
    ASSERT_NE(node, nullptr);
    app.press(centreOf(node));
}

void NewGameTest::setHeroLevel(int hero, int level) {
    // The save is written first, because the reload brings the level the rules work with in line
    // with it.
    SaveData::heroLv(hero) = level;
    GlobalVariable::reloadHeroLv(hero);
}

PanelTest::PanelTest() {
    scene = eng::Scene::create();
    layout = eng::layout::createNode("Scene_main.csb");
    if (layout) scene->addChild(layout, 1, "ui");
    app.director().runWithScene(scene.get());
    app.step();
}

PanelTest::~PanelTest() {
    scene = nullptr;
}

eng::Node* PanelTest::layoutNode(const std::string& name) const {
    return kt::findChild(layout, name);
}

void PanelTest::frame(std::initializer_list<MyMainSecondMenu*> running) {
    app.step();
    // Asked for each panel just before its turn, so one closed by a touch in this step, or by a
    // panel run earlier, is skipped.
    for (MyMainSecondMenu* panel : running) {
        if (panel->isShowing()) panel->run(FRAME);
    }
}

void PanelTest::frames(int count, std::initializer_list<MyMainSecondMenu*> running) {
    for (int i = 0; i < count; ++i) frame(running);
}

MainScreenPanelTest::MainScreenPanelTest() {
    markTutorialDone();
    menu = MyMainMenu::create();
    if (!menu) return;
    app.director().runWithScene(menu.get());
    menu->reinit(gamemenu::MENU_MAIN, nullptr);
    app.step();
}

MainScreenPanelTest::~MainScreenPanelTest() {
    // The director still holds the menu after this; the empty scene and one more step let it go
    // before the base class drains the pool.
    menu = nullptr;
    app.director().replaceScene(eng::Scene::create());
    app.step();
}

eng::Node* MainScreenPanelTest::layoutNode(const std::string& name) const {
    return kt::findChild(menu.get(), name);
}

// The condition is called once more after the loop, so it must give the same answer when asked
// twice. With a limit of 0 no frame runs, yet a condition that already holds is still reported.
bool MainScreenPanelTest::runUntil(const std::function<bool()>& condition, int frameLimit) {
    for (int i = 0; i < frameLimit && !condition(); ++i) frames();
    return condition();
}
