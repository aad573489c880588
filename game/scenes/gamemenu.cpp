#include "scenes/gamemenu.h"

#include <map>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "toolkit/LogTag.h"

namespace gamemenu {
namespace {

// The cache filler counts through these; the two kept screens are built on the way.
constexpr int kLastFillStep = 24;

SceneFactories factories;
int fillCounter = 0;

// Never destroyed: scenes must not be released after the engine is gone at process exit.
std::map<int, eng::RefPtr<kt::KtScene>>& cache() {
    static auto* scenes = new std::map<int, eng::RefPtr<kt::KtScene>>();
    return *scenes;
}

bool isHelp(int type) {
    return type >= MENU_HELP_2 && type <= MENU_HELP_18;
}

// Logs a missing factory or a failed build; the scene or null.
template <class Factory, class... Args>
kt::KtScene* build(const Factory& factory, int type, Args&&... args) {
    if (!factory) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gamemenu: no factory for menu %d", type);
        return nullptr;
    }
    kt::KtScene* scene = factory(std::forward<Args>(args)...);
    if (!scene)
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gamemenu: menu %d failed to build", type);
    return scene;
}

void keep(int type, const std::function<kt::KtScene*()>& factory) {
    if (kt::KtScene* scene = build(factory, type)) cache()[type] = scene;
}

kt::KtScene* cached(int type, Callback callback) {
    auto found = cache().find(type);
    if (found == cache().end()) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gamemenu: menu %d is not built yet", type);
        return nullptr;
    }
    kt::KtScene* scene = found->second.get();
    // Kept screens keep their own updates and actions, so no clean-up here.
    if (scene->getParent()) scene->removeFromParent(false);
    scene->reinit(type, std::move(callback));
    return scene;
}

}  // namespace

kt::KtScene* getScene(MenuType type, Callback callback) {
    if (type == MENU_LOADING) return build(factories.loading, type, type);
    if (isHelp(type))
        return build(factories.help, type, static_cast<int>(type), std::move(callback));
    return cached(type, std::move(callback));
}

void replaceScene(MenuType type) {
    kt::KtScene* scene = getScene(type, {});
    if (!scene) return;
    eng::Director& director = eng::director();
    if (scene == director.getRunningScene()) return;
    director.replaceScene(scene);
}

void pushScene(MenuType type, Callback callback) {
    if (kt::KtScene* scene = getScene(type, std::move(callback))) eng::director().pushScene(scene);
}

void popScene() {
    eng::director().popScene();
}

bool initMenus() {
    if (fillCounter == MENU_MAIN) {
        keep(MENU_MAIN, factories.main);
    } else if (fillCounter == MENU_OPEN) {
        keep(MENU_OPEN, factories.open);
    } else if (fillCounter > kLastFillStep) {
        return true;
    }
    ++fillCounter;
    return false;
}

void end() {
    cache().clear();
}

void setSceneFactories(SceneFactories table) {
    factories = std::move(table);
}

const SceneFactories& sceneFactories() {
    return factories;
}

void reset() {
    cache().clear();
    fillCounter = 0;
}

}  // namespace gamemenu
