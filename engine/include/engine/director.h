#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/file_cache.h"
#include "engine/files.h"
#include "engine/image_cache.h"
#include "engine/platform.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/sprite_frame_cache.h"
#include "engine/text_input.h"
#include "engine/touch.h"
#include "engine/view.h"

namespace eng {

class Scene;
namespace layout {
struct LayoutFile;
}
namespace ui {
struct BitmapFont;
}

// Parsed layout files; a file that failed is not kept, so it is read again next time.
using LayoutCache = FileCache<std::shared_ptr<const layout::LayoutFile>>;
// Parsed bitmap fonts; null for a font that failed, reported once.
using BitmapFontCache = FileCache<std::shared_ptr<const ui::BitmapFont>>;

// The engine's context: the scene stack, the frame loop, the scheduler, touch and text input,
// the caches and the backend's interfaces. The newest Director is current() until it is
// destroyed, when the one before it is current again.
//
// A frame (mainLoopStep) is: apply a pending scene change, run the scheduler (actions,
// updates, timers), visit the visible tree into the draw list and hand it to the renderer,
// drain the autorelease pool. Scene changes asked for during a frame take effect at the start
// of the next one.
class Director {
public:
    explicit Director(std::string contentRoot = "");
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    static Director* current();

    // --- backend ---------------------------------------------------------------------------
    // None is owned; each may be null (no drawing, no window, silent audio, estimated text).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setPlatform(Platform* platform);
    Platform* getPlatform() const { return platform_; }
    void setAudio(Audio* audio) { audio_ = audio; }
    Audio& getAudio() { return audio_ ? *audio_ : silentAudio_; }
    void setTextMeasurer(TextMeasurer* measurer) { measurer_ = measurer; }
    TextMeasurer* getTextMeasurer() const { return measurer_; }

    // --- view ------------------------------------------------------------------------------
    View* getView() const { return view_.get(); }
    // Makes the drawing view (replacing any) over the window size the platform reported
    // (720 x 1280 until it reports one) and gives its title to the platform.
    View& createView(const std::string& title);
    // Design size of the view, or 720 x 1280 without one.
    Size getDesignSize() const;
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);  // no transition
    void pushScene(Scene* scene);
    void popScene();  // popping the last scene ends the Director
    // The frame loop stops: the next step exits and releases every scene, then isEnded().
    // May be called from any thread.
    void end();
    bool isEnded() const { return ended_; }
    Scene* getRunningScene() const { return running_.get(); }
    std::size_t getSceneCount() const { return stack_.size(); }

    // While stopped, mainLoopStep draws and updates nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void mainLoopStep(float dt);
    // The visit of a frame: the running scene into the draw list, which it replaces.
    void visitScene();
    long getFrameCount() const { return frames_; }
    const DrawList& getDrawList() const { return drawList_; }

    // --- events from the platform ----------------------------------------------------------
    void onWindowResized(Size frameSize);  // window pixels
    Size getFrameSize() const { return frameSize_; }
    // A finger at a window point (pixels from the top-left); mapped to design space.
    void onTouch(TouchPhase phase, int id, Vec2 windowPoint);
    void onTouchesCancelled();
    void onTextInput(const std::string& utf8) { textInput_.insertText(utf8); }
    void onTextComposition(const std::string& utf8) { textInput_.setCompositionText(utf8); }
    void onBackspace() { textInput_.deleteBackward(); }

    // --- parts -----------------------------------------------------------------------------
    Scheduler& getScheduler() { return scheduler_; }
    TouchDispatcher& getTouchDispatcher() { return touches_; }
    TextInput& getTextInput() { return textInput_; }
    Files& getFiles() { return files_; }
    ImageCache& getImageCache() { return images_; }
    SpriteFrameCache& getSpriteFrameCache() { return spriteFrames_; }
    LayoutCache& getLayoutCache() { return layouts_; }
    BitmapFontCache& getBitmapFontCache() { return bitmapFonts_; }

private:
    void applySceneChange();
    void purge();
    Vec2 sceneTranslation() const;
    static AffineTransform unshifted(Vec2 shift);
    void checkKeptDrawing(Vec2 shift);

    Files files_;
    ImageCache images_;
    SpriteFrameCache spriteFrames_;
    LayoutCache layouts_;
    BitmapFontCache bitmapFonts_;
    Scheduler scheduler_;
    TouchDispatcher touches_;
    TextInput textInput_;
    SilentAudio silentAudio_;
    std::unique_ptr<View> view_;
    Size frameSize_ = DESIGN_SIZE;

    Director* previous_ = nullptr;  // current before this one
    Renderer* renderer_ = nullptr;
    Platform* platform_ = nullptr;
    Audio* audio_ = nullptr;
    TextMeasurer* measurer_ = nullptr;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    std::atomic<bool> endRequested_{false};  // end() may come from the host's thread
    std::atomic<bool> ended_{false};
    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    long frames_ = 0;
    DrawList drawList_;
};

// The current Director; logs and aborts when there is none (a program error).
Director& director();

}  // namespace eng
