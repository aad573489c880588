/*
 * Swaps the main screen's factory into a copy of the scene table, so the other entries survive
 * storing it.
 */
#include "mainscreen/MainScreenScene.h"

#include <utility>

#include "mainscreen/MyMainMenu.h"
#include "scenes/gamemenu.h"

namespace mainscreen {

void registerScene() {
    gamemenu::SceneFactories table = gamemenu::sceneFactories();
    table.main = [] { return MyMainMenu::create(); };
    gamemenu::setSceneFactories(std::move(table));
}

}  // namespace mainscreen
