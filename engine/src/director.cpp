#include "engine/director.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/autorelease_pool.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace eng {
namespace {
Director* currentDirector = nullptr;

// SOLVARN_CHECK_KEPT_DRAWING=1: every frame is drawn again without kept blocks, each node through
// its own visit(), and must come out the same, command for command. Every frame, not only those
// that added blocks: a parent's loop also draws plain leaves without their visit() (see
// Node::wrapVisit), which a class overriding visit() without saying so would get wrong.
bool checkingKeptDrawing() {
    static const bool checking = [] {
        const char* value = std::getenv("SOLVARN_CHECK_KEPT_DRAWING");
        return value && std::string_view(value) == "1";
    }();
    return checking;
}

std::string describe(const DrawList& list, std::size_t i) {
    if (i >= list.commands.size()) return "nothing";
    const DrawCommand& command = list.commands[i];
    static constexpr const char* kKinds[] = {"image", "rect", "placeholder", "text", "clip", "pop"};
    std::string text = kKinds[command.index()];
    if (const auto* image = std::get_if<DrawImage>(&command)) text += " " + image->image.str();
    if (const auto* run = std::get_if<DrawText>(&command))
        text += " \"" + std::string(run->text) + "\"";
    return text;
}

}  // namespace

Director::Director(std::string contentRoot)
    : files_(std::move(contentRoot)), images_(files_), spriteFrames_(files_, images_) {
    images_.onImageKnown = [this](const std::string& image) {
        if (renderer_) renderer_->imageKnown(image);
    };
    spriteFrames_.onSheetLoaded = [this](const std::string& sheet, const std::string& image) {
        if (renderer_) renderer_->sheetLoaded(sheet, image);
    };
    previous_ = currentDirector;
    currentDirector = this;
}

Director::~Director() {
    purge();
    // Objects autoreleased since the last frame go now, while this Director still answers.
    AutoreleasePool::current().drain();
    if (currentDirector == this) currentDirector = previous_;
}

Director* Director::current() {
    return currentDirector;
}

Director& director() {
    if (!currentDirector) {
        log(LogLevel::Error, "engine", "no Director: the engine was used before it was made");
        std::abort();
    }
    return *currentDirector;
}

void Director::setPlatform(Platform* platform) {
    platform_ = platform;
    textInput_.setPlatform(platform);
    if (platform_ && view_) platform_->setWindowTitle(view_->getTitle());
}

View& Director::createView(const std::string& title) {
    view_ = std::make_unique<View>(title, frameSize_);
    if (platform_) platform_->setWindowTitle(title);
    return *view_;
}

Size Director::getDesignSize() const {
    return view_ ? view_->getDesignResolutionSize() : DESIGN_SIZE;
}

// --- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!stack_.empty()) {
        log(LogLevel::Warn, "engine", "runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Error, "engine", "replaceScene: the scene is null");
        return;
    }
    if (stack_.empty()) {
        stack_.emplace_back(scene);
    } else {
        stack_.back() = scene;
    }
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Error, "engine", "pushScene: the scene is null");
        return;
    }
    stack_.emplace_back(scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) end();
}

void Director::end() {
    endRequested_ = true;
}

void Director::applySceneChange() {
    Scene* next = stack_.empty() ? nullptr : stack_.back().get();
    if (next == running_.get()) return;
    const RefPtr<Scene> leaving = running_;  // lives until it has left
    if (leaving) leaving->onExit();
    running_ = next;
    if (next) next->onEnter();
}

void Director::purge() {
    if (running_) {
        const RefPtr<Scene> leaving = running_;
        leaving->onExit();
        leaving->cleanup();
        running_.reset();
    }
    stack_.clear();
    endRequested_ = false;
    ended_ = true;
    animating_ = false;
}

// --- the frame -------------------------------------------------------------------------------

void Director::mainLoopStep(float dt) {
    if (ended_) return;
    if (endRequested_) {
        touches_.cancelAll();  // fingers still down hear that the game went away
        purge();
        AutoreleasePool::current().drain();
        return;
    }
    if (animating_) {
        applySceneChange();
        scheduler_.tick(dt);
        // Numbered before the visit: a widget tells from it whether it was drawn the frame before.
        drawList_.frameNumber = ++frames_;
        visitScene();
        drawList_.showStats = displayStats_;
        if (renderer_) renderer_->render(drawList_);
    }
    AutoreleasePool::current().drain();
}

// The scene is drawn at the origin, and its translation is the list's offset, which the backend
// adds: a scene that only moves (the critical-hit shake) then spends nothing kept under it.
void Director::visitScene() {
    drawList_.clear();
    drawList_.offset = {};
    if (!running_) return;
    const Vec2 shift = sceneTranslation();
    running_->visitAsRunningScene(drawList_, unshifted(shift));
    drawList_.offset = shift;
    if (checkingKeptDrawing()) checkKeptDrawing(shift);
}

Vec2 Director::sceneTranslation() const {
    const AffineTransform& toParent = running_->getNodeToParentTransform();
    return {toParent.tx, toParent.ty};
}

AffineTransform Director::unshifted(Vec2 shift) {
    AffineTransform t = AffineTransform::IDENTITY;
    t.tx = -shift.x;
    t.ty = -shift.y;
    return t;
}

void Director::checkKeptDrawing(Vec2 shift) {
    DrawList fresh;
    fresh.setKeepsBlocks(false);
    // The same frame to the widgets: a list numbered 0 would leave them believing they were not
    // drawn last frame, and the next frame would keep otherwise than without the check.
    fresh.frameNumber = drawList_.frameNumber;
    running_->visit(fresh, unshifted(shift), Tint{});
    const std::size_t count = std::max(drawList_.commands.size(), fresh.commands.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i < drawList_.commands.size() && i < fresh.commands.size() &&
            sameBits(drawList_.commands[i], fresh.commands[i]))
            continue;
        log(LogLevel::Error, "engine",
            "kept drawing differs from a fresh visit at command " + std::to_string(i) + " of " +
                std::to_string(fresh.commands.size()) + " (frame " + std::to_string(frames_) +
                "): kept " + describe(drawList_, i) + ", fresh " + describe(fresh, i));
        std::abort();
    }
}

// --- events ----------------------------------------------------------------------------------

void Director::onWindowResized(Size frameSize) {
    frameSize_ = frameSize;
    if (view_) view_->setFrameSize(frameSize);
}

void Director::onTouch(TouchPhase phase, int id, Vec2 windowPoint) {
    const Vec2 design = view_ ? view_->windowToDesign(windowPoint)
                              : View("", frameSize_).windowToDesign(windowPoint);
    touches_.dispatch(phase, id, design, running_.get());
}

void Director::onTouchesCancelled() {
    touches_.cancelAll();
}

}  // namespace eng
