/*
 * Implements the recording doubles and the fixture behind the shell tests. The constructor hooks
 * the manual clock and recording audio into the engine before resetting process state, and the
 * destructor undoes the global hooks so that nothing carries over to the next test.
 */
#include "shell/shell_fixture.h"
#include "app/ProcessRules.h"

#include <chrono>

#include "engine/autorelease_pool.h"
#include "engine/ref.h"
#include "host/bridge.h"
#include "host/desktop_host.h"
#include "host/natives.h"
#include "save/SaveData.h"
#include "scenes/gamemenu.h"
#include "sound/sound.h"

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    musicCalls.push_back("play " + file + (loop ? " loop" : " once"));
    playing = true;
}

void RecordingAudio::stopMusic() {
    musicCalls.push_back("stop");
    playing = false;
}

void RecordingAudio::rewindMusic() {
    musicCalls.push_back("rewind");
    playing = true;
}

RecordingScene* RecordingScene::create(std::string label) {
    return eng::adoptObject(new RecordingScene(), [&](RecordingScene& scene) {
        scene.label = std::move(label);
        return scene.init();
    });
}

void RecordingScene::reinit(int menuType, std::function<void()> callback) {
    reinitTypes.push_back(menuType);
    lastCallback = std::move(callback);
    // The parameter has been moved from by now, so the stored copy is what goes to the base class.
    kt::KtScene::reinit(menuType, lastCallback);
}

void RecordingScene::onEnter() {
    kt::KtScene::onEnter();
    ++entries;
}

ShellTest::ShellTest() {
    eng::setClock(&clock);
    director.setAudio(&audio);
    kt::resetToFreshProcess();
    host::unregisterNatives(host::kActivityClass);
}

ShellTest::~ShellTest() {
    // Scenes are let go and the pool drained while the clock and director members still exist.
    gamemenu::reset();
    eng::AutoreleasePool::current().drain();
    gamemenu::setSceneFactories({});
    host::restoreDesktopHost();
    // The engine holds a pointer to the clock member, which is destroyed right after this body.
    eng::setClock(nullptr);
}

void ShellTest::frame(float dt) {
    director.mainLoopStep(dt);
}

void ShellTest::advanceMillis(int millis) {
    clock.advance(std::chrono::milliseconds(millis));
}
