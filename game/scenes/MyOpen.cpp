/*
 * Builds the opening layout and wires its button to start(), which hands over to the main screen
 * through gamemenu. The starting_ flag covers one visit: start() sets it, and onEnter() clears it
 * so the button works again when the kept screen is shown another time.
 */
#include "scenes/MyOpen.h"

#include "engine/layout/layout_loader.h"
#include "engine/ui/widget.h"
#include "scenes/gamemenu.h"
#include "toolkit/NodeFinder.h"
#include "toolkit/bindButton.h"

namespace {
constexpr const char* kOpenLayout = "Obj_Layer_csd/Layer_open.csb";
}

MyOpen* MyOpen::create() {
    return eng::createObject<MyOpen>();
}

bool MyOpen::init() {
    if (!kt::KtScene::init()) return false;
    eng::Node* ui = eng::layout::createNode(kOpenLayout);
    if (!ui) return false;  // the loader has named the fault
    addChild(ui, 0, "ui");
    kt::NodeFinder nodes(std::string("opening: \"") + kOpenLayout + "\"");
    auto* button = nodes.find<eng::ui::Widget>(ui, "Button_1");
    // init() fails without the button, since nothing else here leads on from this screen.
    if (!button) return false;
    kt::bindButton(button, [this] { start(); });
    return true;
}

void MyOpen::onEnter() {
    kt::KtScene::onEnter();
    starting_ = false;
}

void MyOpen::start() {
    // Two taps before the scene changes would re-enter the main screen twice.
    if (starting_) return;
    starting_ = true;
    gamemenu::replaceScene(gamemenu::MENU_MAIN);
}
