/*
 * Starts the game and ties it to the engine's life cycle. The constructor registers natives and
 * scenes, so both are in place before launching. Launching then sets up the view, the frame rate
 * and the first scene, in that order. Going to the background and back only stops and starts the
 * animation.
 */
#include "app/GameApp.h"

#include "app/MyJni.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/view.h"
#include "mainscreen/MainScreenScene.h"
#include "scenes/StartupScenes.h"
#include "scenes/gamemenu.h"
#include "toolkit/LogTag.h"

GameApp::GameApp() {
    MyJni::registerNatives();
    startup::registerScenes();
    mainscreen::registerScene();
}

void GameApp::initSurfaceAttributes(eng::SurfaceAttributes& attributes) {
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
}

bool GameApp::applicationDidFinishLaunching() {
    eng::Director& director = eng::director();
    // A view that exists already is kept, with its title and frame size.
    if (!director.getView()) director.createView("solvarnHeros");
    director.setDisplayStats(false);
    // The interval is in seconds per frame, so this asks for 60 frames a second.
    director.setAnimationInterval(1.0 / 60);
    // Stretched over the whole screen, each axis on its own: nothing cut off or letter-boxed.
    director.getView()->setDesignResolutionSize(eng::DESIGN_SIZE.width, eng::DESIGN_SIZE.height,
                                                eng::ResolutionPolicy::ExactFit);

    const auto& logo = gamemenu::sceneFactories().logo;
    // An unset factory and one that returns null end the same way, in the error line below.
    kt::KtScene* first = logo ? logo() : nullptr;
    if (first) {
        director.runWithScene(first);
    } else {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG, "GameApp: the logo screen could not be made");
    }
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::director().stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    eng::director().startAnimation();
}
