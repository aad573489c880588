/*
 * Builds a tutorial overlay from the layout its type selects and drives it from update(). init()
 * loads the layout, starts the intro when both animations exist and binds the close button, which
 * only raises isClose for the next update() to act on. The gem hint has no button and looks at
 * slot 0 on each update instead. Both ways end in close(), which stops the updates, runs the
 * callback and then detaches the overlay.
 */
#include "scenes/MyHelp.h"

#include "engine/layout/layout_loader.h"
#include "engine/log.h"
#include "engine/ui/widget.h"
#include "rules/GlobalVariable.h"
#include "scenes/gamemenu.h"
#include "toolkit/LogTag.h"
#include "toolkit/NodeFinder.h"
#include "toolkit/bindButton.h"

namespace {

constexpr const char* kIntro = "animation0";
constexpr const char* kLoop = "animation1";

}  // namespace

MyHelp* MyHelp::create(int type, std::function<void()> callback) {
    return eng::createObject<MyHelp>(type, std::move(callback));
}

const char* MyHelp::layoutFile(int type) {
    switch (type) {
        case gamemenu::MENU_HELP_2:
            return "Obj_help_csd/Layer_help_00.csb";
        case gamemenu::MENU_HELP_3:
            return "Obj_help_csd/Layer_help_01.csb";
        case gamemenu::MENU_HELP_4:
            return "Obj_help_csd/Layer_help_02.csb";
        case gamemenu::MENU_HELP_5:
            return "Obj_help_csd/Layer_help_03.csb";
        case gamemenu::MENU_HELP_6:
            return "Obj_help_csd/Layer_help_04.csb";
        case gamemenu::MENU_HELP_7:
            return "Obj_help_csd/Layer_help_05.csb";
        case gamemenu::MENU_HELP_8:
            return "Obj_help_csd/Layer_help_06.csb";
        case gamemenu::MENU_HELP_9:
            return "Obj_help_csd/Layer_help_07.csb";
        case gamemenu::MENU_HELP_11:
            return "Obj_help_csd/Layer_help_09.csb";
        case gamemenu::MENU_HELP_12:
            return "Obj_help_csd/Layer_help_10.csb";
        case gamemenu::MENU_HELP_13:
            return "Obj_help_csd/Layer_help_11.csb";
        case gamemenu::MENU_HELP_14:
            // File numbers don't follow the type numbers: this type shares its layout with
            // MENU_HELP_3, so a new type needs its own case here.
            return "Obj_help_csd/Layer_help_01.csb";
        case gamemenu::MENU_HELP_15:
            return "Obj_help_csd/Layer_help_08.csb";
        case gamemenu::MENU_HELP_16:
            return "Obj_help_csd/Layer_help_13.csb";
        case gamemenu::MENU_HELP_17:
            return "Obj_help_csd/Layer_help_14.csb";
        case gamemenu::MENU_HELP_18:
            return "Obj_help_csd/Layer_help_12.csb";
        default:
            return nullptr;
    }
}

bool MyHelp::init(int helpType, std::function<void()> onClose) {
    if (!kt::KtScene::init()) return false;
    const char* file = layoutFile(helpType);
    if (!file) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "help: there is no help overlay %d", helpType);
        return false;
    }
    layout = eng::layout::createNode(file);
    if (!layout) return false;  // the loader has named the fault
    type = helpType;
    // kStillHint is tested first, so its file is never searched for animations and no error is
    // logged for lacking them.
    if (type != kStillHint && loadTimeline(file)) {
        timeline.runOn(layout.get());
        timeline.play(kIntro, false);
    }
    addChild(layout.get());
    if (type != kGemHint) {
        kt::NodeFinder nodes(std::string("help: \"") + file + "\"");
        // Closing waits for the next update(), so the button isn't removed from the tree while its
        // own handler is still running.
        kt::bindButton(nodes.find<eng::ui::Widget>(layout.get(), "Button_1"),
                       [this] { isClose = true; });
    }
    callback = std::move(onClose);
    isClose = false;
    scheduleUpdate();
    return true;
}

// An overlay whose file lacks its two animations stays still rather than asking every frame.
bool MyHelp::loadTimeline(const char* file) {
    kt::LayoutAnimation loaded(file, nullptr);
    if (!loaded.hasAnimation(kIntro) || !loaded.hasAnimation(kLoop)) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "help: \"%s\" lacks \"%s\" or \"%s\"", file,
                  kIntro, kLoop);
        return false;
    }
    // Assigned only after both names are found; a failed check leaves the member unloaded, and
    // update() then skips it.
    timeline = loaded;
    return true;
}

void MyHelp::update(float) {
    // The intro doesn't repeat, so isPlaying() turns false at its end and the loop takes over.
    if (timeline.isLoaded() && !timeline.isPlaying()) timeline.play(kLoop, true);
    // Gem 0 already counts as filling the slot; only a negative value keeps the hint open.
    if (type == kGemHint && GlobalVariable::getEquipGem(0) >= 0) {
        close();
        return;
    }
    if (isClose) close();
}

void MyHelp::close() {
    // The overlay is done before its completion runs, so a completion that opens the next
    // step never sees this one again.
    unscheduleUpdate();
    isClose = false;
    // A copy, so the running function stays alive even if the completion assigns a new callback to
    // this overlay.
    const std::function<void()> done = callback;
    if (done) done();
    // Comes last because the parent may hold the last reference; update() touches no member after
    // close() for the same reason.
    removeFromParent();
}
