/*
 * Builds a one-line JSON picture of the running game for the script's dump command. dumpState
 * takes the store lock, then gathers the saved fields, the counters and the scene's class, which
 * are present whatever scene is running. Panels and battle are added only while the main menu is
 * the running scene, and battle only if that menu holds a game. Keys keep the order in which they
 * are added, because ordered_json is used throughout.
 */
#include "runner/dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "mainscreen/MyMainMenu.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "panels/MyCard.h"
#include "panels/MyCustomerService.h"
#include "panels/MyGetReward.h"
#include "panels/MyMessage.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace runner {
namespace {

// typeid is applied to the object, not the pointer, so the result is the class the scene was
// created as. If demangling fails the raw name is returned, and a null scene gives "".
std::string className(const eng::Scene* scene) {
    if (!scene) return "";
    const char* mangled = typeid(*scene).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with free, not delete.
    // The return below copies the text into a string before the buffer goes.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

nlohmann::ordered_json saveFields() {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
// Turns each SAVE_FIELD entry of the included list into one assignment, with the field's name as
// the key. A field added to that list shows up in the dump with no change here.
#define SAVE_FIELD(kind, name, def) fields[#name] = SaveData::name;
#include "save/save_fields.def"
#undef SAVE_FIELD
    return fields;
}

nlohmann::ordered_json counters() {
    return {{"gold", GlobalVariable::gold},
            {"totalGold", GlobalVariable::totalGold},
            {"killCount", GlobalVariable::killCount},
            {"hitCount", GlobalVariable::hitCount},
            {"critCount", GlobalVariable::critCount}};
}

// The layout names of what covers the battle: panels, the dialog, the chest, a help overlay.
nlohmann::ordered_json visiblePanels(MyMainMenu& menu) {
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    // Skips a null panel or one without a node, so the callers below can pass menus that do not
    // exist yet.
    auto add = [&](MyMainSecondMenu* panel) {
        if (panel && panel->node && panel->isShowing()) shown.push_back(panel->node->getName());
    };
    for (auto& panel : menu.panels) add(panel.get());
    // The casts give the braced list a single element type, without which the loop does not
    // compile.
    for (MyMainSecondMenu* panel :
         {menu.optionMenu.get(), menu.nicknameMenu.get(), menu.loginGiftMenu.get(),
          menu.dailyMenu.get(), menu.onlineMenu.get(),
          static_cast<MyMainSecondMenu*>(menu.cardMenu.get()),
          static_cast<MyMainSecondMenu*>(menu.messageMenu.get()),
          static_cast<MyMainSecondMenu*>(menu.customerServiceMenu.get()),
          static_cast<MyMainSecondMenu*>(menu.getRewardMenu.get())})
        add(panel);
    if (menu.dialogHost && menu.dialogHost->isVisible()) {
        for (const char* dialog : {"erji", "erji_0", "erji_1", "erji_2", "erji_3"}) {
            eng::Node* node = menu.dialogHost->getChildByName(dialog);
            if (node && node->isVisible())
                shown.push_back(std::string(menu.dialogHost->getName()) + "/" + dialog);
        }
    }
    if (menu.chestNode && menu.chestNode->isVisible()) shown.push_back(menu.chestNode->getName());
    // The help overlay counts as shown as soon as the child exists; its visibility is not asked.
    if (menu.getChildByName("help")) shown.push_back("help");
    return shown;
}

nlohmann::ordered_json battle(const MyGame& game) {
    nlohmann::ordered_json hp = nlohmann::ordered_json::array();
    // Empty slots and monsters not on display are skipped, so a position in monsterHp is not a
    // slot number: slots of null, 50 and 30 give [50, 30].
    for (const MyMonster* monster : game.monsters)
        if (monster && monster->isDisplay()) hp.push_back(monster->hp);
    return {{"stage", game.stageIndex},      {"wave", game.waveIndex},
            {"isBossBack", game.isBossBack}, {"chestState", game.chestState},
            {"isPause", game.isPause},       {"monsterHp", hp}};
}

}  // namespace

std::string dumpState(const eng::Director& director) {
    // Held until the function returns, so the saved fields are all read under one hold of the
    // lock.
    std::lock_guard lock(SaveData::storeLock());
    nlohmann::ordered_json state;
    state["saveData"] = saveFields();
    state["counters"] = counters();
    state["scene"] = className(director.getRunningScene());
    MyMainMenu* menu = MyMainMenu::instance;
    // The instance may exist while another scene runs, so it is compared with the running scene
    // before its panels are reported.
    if (menu && director.getRunningScene() == menu) {
        state["panels"] = visiblePanels(*menu);
        if (menu->game) state["battle"] = battle(*menu->game);
    }
    // An indent of -1 keeps the output on one line. The replace handler swaps invalid UTF-8, in a
    // nickname for example, for a replacement character where the default would throw.
    return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace runner
