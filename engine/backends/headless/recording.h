#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/platform.h"

namespace eng::headless {

// Keeps the last frame's draw list, and the pictures and sheets it was told of. The list is
// the Director's own, which stays as it is until the next frame fills it again, so it is
// looked at where it is rather than copied every frame.
class RecordingRenderer final : public Renderer {
public:
    void render(const DrawList& list) override;
    const DrawList& last() const { return last_ ? *last_ : kNothingDrawn; }
    void imageKnown(const std::string& image) override { images.insert(image); }
    void sheetLoaded(const std::string& sheet, const std::string&) override {
        sheets.insert(sheet);
    }

    long framesRendered = 0;
    std::set<std::string> images;
    std::set<std::string> sheets;

private:
    static const DrawList kNothingDrawn;
    const DrawList* last_ = nullptr;
};

// Remembers every audio call; with keepHistory off (long runs) only the state and the counts.
class RecordingAudio final : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return playing; }
    void playEffect(int effect) override;

    std::string musicFile;  // the last file played (kept when stopped)
    bool looping = false;
    bool playing = false;
    int musicStarts = 0;  // playMusic and rewindMusic calls
    long effectsPlayed = 0;
    bool keepHistory = true;  // the lists below grow with every call while it is on
    std::vector<int> effects;
    std::vector<std::string>
        calls;  // "playMusic sound/x.ogg loop", "stopMusic", "rewindMusic", "playEffect 31"
};

// The window side without a window: records the title and whether text input runs.
class RecordingPlatform final : public Platform {
public:
    void setWindowTitle(const std::string& t) override { title = t; }
    void startTextInput() override;
    void stopTextInput() override;

    std::string title;
    bool textInputActive = false;
    int textInputStarts = 0;
};

}  // namespace eng::headless
