/*
 * Connects the screen classes to gamemenu, which knows them only as factories in a table.
 */
#include "scenes/StartupScenes.h"

#include <utility>

#include "scenes/LogoMenu.h"
#include "scenes/MyHelp.h"
#include "scenes/MyLoading.h"
#include "scenes/MyOpen.h"
#include "scenes/gamemenu.h"

namespace startup {

void registerScenes() {
    // setSceneFactories() replaces the whole table, so this starts from a copy of the current one;
    // a fresh table would wipe the main screen's entry.
    gamemenu::SceneFactories table = gamemenu::sceneFactories();
    table.logo = [] { return LogoMenu::create(); };
    table.loading = [](gamemenu::MenuType type) { return MyLoading::create(type); };
    table.help = [](int type, gamemenu::Callback callback) {
        return MyHelp::create(type, std::move(callback));
    };
    table.open = [] { return MyOpen::create(); };
    gamemenu::setSceneFactories(std::move(table));
}

}  // namespace startup
