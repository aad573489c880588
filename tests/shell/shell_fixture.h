#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "support/log_capture.h"
#include "toolkit/KtScene.h"

// Music and effects as the engine was asked to play them.
class RecordingAudio final : public eng::Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return playing; }
    void playEffect(int effect) override { effects.push_back(effect); }

    std::vector<std::string> musicCalls;  // "play FILE loop", "stop", "rewind"
    std::vector<int> effects;
    bool playing = false;
};

// A screen that records how the scene manager and the engine treat it.
class RecordingScene : public kt::KtScene {
public:
    static RecordingScene* create(std::string label);

    void reinit(int menuType, std::function<void()> callback) override;
    void onEnter() override;

    std::string label;
    std::vector<int> reinitTypes;
    std::function<void()> lastCallback;
    std::function<void()> madeWith;  // the callback a help overlay was made with
    int entries = 0;
};

// A fresh shell on the manual clock: an engine with a recording audio device, the desktop
// host as it starts, the sound and scene manager as at process start, both switches on.
class ShellTest : public testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // Runs one frame of the engine (applies pending scene changes).
    void frame(float dt = 1.0f / 60);
    void advanceMillis(int millis);

    eng::ManualClock clock{1'700'000'000'000'000};
    eng::Director director{SOLVARN_ASSETS_DIR};
    RecordingAudio audio;
    LogCapture log;
};
