// The desktop frame loop: launch, frames under the guard at the frame interval, the host's
// pause, resume and exit from window events, and the engine ending.
#include "sdl/desktop_app.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "sdl_fixture.h"

namespace {

// What happened, in order, and whether the frame guard is held right now.
struct Session {
    std::vector<std::string> calls;
    bool guarded = false;
    void note(const std::string& call, bool wantGuarded) {
        calls.push_back(guarded == wantGuarded
                            ? call
                            : call + (guarded ? " inside" : " outside") + " the guard");
    }
};

// Plays the game's part: a scene whose frames push the window events of a short session.
class ScriptedDelegate : public eng::ApplicationDelegate {
public:
    explicit ScriptedDelegate(Session& session) : session_(session) {}

    bool applicationDidFinishLaunching() override {
        session_.note("launch", true);
        eng::Director& director = eng::director();
        director.createView("scripted");
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({0, 0, 255, 255}));
        scene->schedule([this](float) { frame(); }, 0, "script");
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        session_.note("background", true);
        eng::director().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        session_.note("foreground", true);
        eng::director().startAnimation();
    }

    int frames = 0;
    uint32_t windowId = 0;

private:
    void push(uint32_t type, uint8_t what = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = what;
        e.window.windowID = windowId;
        SDL_PushEvent(&e);
    }
    void frame() {
        ++frames;
        if (!session_.guarded) session_.note("frame", true);
        if (frames == 3) push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        // While in the background no frames run; the resume comes from outside (below).
        if (frames == 4) session_.note("frame after resume", true);
        if (frames == 10) push(SDL_QUIT);
    }
    Session& session_;
};

TEST(DesktopApp, RunsFramesUnderTheGuardAndEndsAtTheHostsExit) {
    Session session;
    ScriptedDelegate delegate(session);
    const TempContent content;
    sdl::DesktopApp app(content.root());
    app.setFrameGuard([&](const std::function<void()>& work) {
        session.guarded = true;
        work();
        session.guarded = false;
    });
    app.setHostCalls({[&] { session.note("host exit", false); },
                      [&] {
                          session.note("host pause", false);
                          // The window comes back while the game is away.
                          SDL_Event e{};
                          e.type = SDL_WINDOWEVENT;
                          e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
                          e.window.windowID = delegate.windowId;
                          SDL_PushEvent(&e);
                      },
                      [&] { session.note("host resume", false); }});
    std::string error;
    ASSERT_TRUE(app.open(delegate, error)) << error;
    delegate.windowId = SDL_GetWindowID(app.window()->window());
    ASSERT_TRUE(app.launch());
    EXPECT_STREQ(SDL_GetWindowTitle(app.window()->window()), "scripted") << "the view's title";

    const int64_t start = eng::clock().nowMicros();
    app.run();
    const double seconds = (eng::clock().nowMicros() - start) / 1e6;

    EXPECT_TRUE(app.director().isEnded());
    EXPECT_EQ(delegate.frames, 10);
    EXPECT_GE(seconds, 9 / 60.0 * 0.9) << "frames follow the frame interval";
    EXPECT_EQ(session.calls,
              (std::vector<std::string>{"launch", "host pause", "background", "host resume",
                                        "foreground", "frame after resume", "host exit"}));
}

}  // namespace
