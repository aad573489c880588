#pragma once
#include <string>

#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace eng {

// The small interfaces a backend implements. The Director holds one of each (see
// director.h); none is owned by the core. Events flow the other way: the backend calls the
// Director's on...() methods (touches as window points, text input, window size).

// Renderer side: draws the frame's draw list and is told of pictures as the core learns of
// them, so it can load them before they are drawn.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list) = 0;
    // A picture file (relative to the content root) that draw lists may name from now on.
    virtual void imageKnown(const std::string& image) { (void)image; }
    // A sheet was loaded into the sprite-frame cache; its frames live in this picture.
    virtual void sheetLoaded(const std::string& sheet, const std::string& image) {
        (void)sheet;
        (void)image;
    }
};

// Window side: what the core asks of the window.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void setWindowTitle(const std::string& title) { (void)title; }
    // A text field took focus / lost it: start or stop the platform's text input (IME).
    virtual void startTextInput() {}
    virtual void stopTextInput() {}
};

// Measures text for the content sizes of text nodes. Optional: without one the core uses a
// plain estimate (see text_measure.h).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size of the laid-out text (lines split at '\n') in design units.
    virtual Size measure(const std::string& text, const std::string& font, float fontSize) = 0;
};

// Music and the host's sound effects.
class Audio {
public:
    virtual ~Audio() = default;
    // Plays a music file (relative to the content root) from its start, replacing any music.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music; the file stays loaded so rewindMusic() can play it again.
    virtual void stopMusic() = 0;
    // Plays the current music again from its start (stopped or not).
    virtual void rewindMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Plays one of the host's effects (0..47) once, without waiting.
    virtual void playEffect(int effect) = 0;
};

// What the Director uses while no backend gave it an audio device: keeps the music state so
// callers see a consistent answer, plays nothing.
class SilentAudio final : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override { playing_ = false; }
    void rewindMusic() override { playing_ = !file_.empty(); }
    bool isMusicPlaying() const override { return playing_; }
    void playEffect(int) override {}

private:
    std::string file_;
    bool playing_ = false;
};

}  // namespace eng
