#pragma once
#include <functional>

#include "toolkit/KtScene.h"

// Turns a screen number into a ready scene and hands it to the engine's scene stack. The main
// screen and the opening screen are built once, during loading, and kept; every other screen
// is built fresh on each request.
namespace gamemenu {

enum MenuType {
    MENU_LOADING = 0,
    MENU_MAIN = 1,
    MENU_HELP_2 = 2,
    MENU_HELP_3,
    MENU_HELP_4,
    MENU_HELP_5,
    MENU_HELP_6,
    MENU_HELP_7,
    MENU_HELP_8,
    MENU_HELP_9,
    MENU_HELP_10,
    MENU_HELP_11,
    MENU_HELP_12,
    MENU_HELP_13,
    MENU_HELP_14,
    MENU_HELP_15,
    MENU_HELP_16,
    MENU_HELP_17,
    MENU_HELP_18,
    MENU_OPEN = 19,
};

using Callback = std::function<void()>;

kt::KtScene* getScene(MenuType type, Callback callback = {});
// Does not replace the running scene by itself, though the scene is still re-entered.
void replaceScene(MenuType type);
void pushScene(MenuType type, Callback callback);
void popScene();
// One step of filling the cache; true once done.
bool initMenus();
// Empties the cache, dropping its references.
void end();

// The screens' factories, each handing back one autoreleased scene or null. The screens fill
// the table in at start-up; an empty entry makes the request log and give null.
struct SceneFactories {
    std::function<kt::KtScene*()> logo;               // LogoMenu::create
    std::function<kt::KtScene*(MenuType)> loading;    // MyLoading::create
    std::function<kt::KtScene*(int, Callback)> help;  // MyHelp::create
    std::function<kt::KtScene*()> main;               // MyMainMenu::create
    std::function<kt::KtScene*()> open;               // MyOpen::create
};
void setSceneFactories(SceneFactories factories);
const SceneFactories& sceneFactories();

// Back to a fresh process: empty cache and cache filler counter 0 (factories are kept).
void reset();

}  // namespace gamemenu
