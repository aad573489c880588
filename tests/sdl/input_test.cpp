// Window events into the engine: the mouse as the finger, window points to design points,
// keyboard text with an IME composition, and the host's lifecycle.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_field.h"
#include "sdl/input.h"
#include "sdl/window.h"
#include "sdl_fixture.h"

namespace {

using sdl::HostEvent;

// One touch callback as the listener reported it. The position is in design points, with the
// origin at the bottom left and y growing upwards, while the mouse events pushed by the tests use
// window points from the top left.
struct Seen {
    eng::TouchPhase phase;
    eng::Vec2 at;
};

// Joins a real SDL window, a director and the translator under test. The helpers only queue SDL
// events; nothing reaches the engine until pump() hands the queue to the translator, and the
// listener then records the touches in seen. A test therefore pushes, pumps and only then looks.
class InputTest : public testing::Test {
protected:
    // The translator has to exist before resize(), because resize() pumps and pump() calls it.
    // That pump also empties the queue of what opening the window left there, before the listener
    // is registered. A failed ASSERT returns from here early, with the later members still null.
    void SetUp() override {
        ASSERT_TRUE(libraries.ok()) << libraries.error();
        std::string error;
        window = sdl::Window::open({720, 1280}, {}, error);
        ASSERT_NE(window, nullptr) << error;
        director.setPlatform(window.get());
        director.createView("input");
        input = std::make_unique<sdl::InputTranslator>(director, window->window());
        resize(720, 1280);

        listener = eng::TouchListener::create();
        listener->onTouchBegan = [this](eng::Touch& t) {
            seen.push_back({eng::TouchPhase::Began, t.getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch& t) {
            seen.push_back({eng::TouchPhase::Moved, t.getLocation()});
        };
        listener->onTouchEnded = [this](eng::Touch& t) {
            seen.push_back({eng::TouchPhase::Ended, t.getLocation()});
        };
        listener->onTouchCancelled = [this](eng::Touch& t) {
            seen.push_back({eng::TouchPhase::Cancelled, t.getLocation()});
        };
        director.getTouchDispatcher().addFixedPriorityListener(listener.get(), -1);
    }
    // GoogleTest runs this even after SetUp stopped at a failed ASSERT, so the listener may still
    // be null. The dispatcher and the director were given plain pointers to the listener and the
    // window, and both are taken back before the members are destroyed.
    void TearDown() override {
        if (listener) director.getTouchDispatcher().removeFixedPriorityListener(listener.get());
        director.setPlatform(nullptr);
    }

    uint32_t windowId() const { return SDL_GetWindowID(window->window()); }

    // Resizes the window and lets its size event through.
    void resize(int w, int h) {
        // The view learns the new size from the queued window event, not from this call, so the
        // pump must follow before a test relies on the size.
        SDL_SetWindowSize(window->window(), w, h);
        pump();
    }

    // Empties the queue and returns, in order, the events that mean something to the host. Touches
    // and text show up as effects of handle() instead, so tests about those ignore the result.
    std::vector<HostEvent> pump() {
        std::vector<HostEvent> host;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const HostEvent meaning = input->handle(event);
            if (meaning != HostEvent::None) host.push_back(meaning);
        }
        return host;
    }

    // SDL_PushEvent gives 1 for a queued event, 0 for a filtered one and a negative number for an
    // error. ASSERT returns only from this helper, so the calling test goes on after a failure.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Takes window points, y downwards. The window's ID is filled in, as in the other helpers, so
    // that the event belongs to the window under test.
    void button(uint32_t type, int x, int y, uint8_t which = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId();
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    void windowEvent(uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        push(e);
    }
    // Committed text and IME composition travel in different members of the SDL_Event union, so
    // the type decides which one is filled. The event starts zeroed and the copy stops one byte
    // short of the buffer, which keeps the text terminated; a longer string would be cut at a
    // byte, perhaps inside a UTF-8 character.
    void text(uint32_t type, const char* utf8) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) {
            e.text.windowID = windowId();
            std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        } else {
            e.edit.windowID = windowId();
            std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
        }
        push(e);
    }
    void backspace() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId();
        e.key.keysym.sym = SDLK_BACKSPACE;
        e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        push(e);
    }

    // Declared first so that it is destroyed last: members go in reverse order, so the translator
    // goes before the director and the window it was built on, and the window goes before the SDL
    // libraries.
    sdl::Libraries libraries{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    std::unique_ptr<sdl::Window> window;
    eng::Director director;
    std::unique_ptr<sdl::InputTranslator> input;
    eng::RefPtr<eng::TouchListener> listener;
    // Grows until a test clears it; tests that loop over cases clear it at the start of each
    // round.
    std::vector<Seen> seen;
};

// The tolerance absorbs float rounding in the scaling. Each message prints the other coordinate,
// so one failing axis still shows the whole point.
void expectAt(const Seen& s, eng::TouchPhase phase, eng::Vec2 at) {
    EXPECT_EQ(s.phase, phase);
    EXPECT_NEAR(s.at.x, at.x, 0.01) << "y " << s.at.y;
    EXPECT_NEAR(s.at.y, at.y, 0.01) << "x " << s.at.x;
}

// The two axes scale separately. In the 500 x 500 window x is multiplied by 1.44 and y by 2.56, so
// window point (125, 375) becomes 180 across and 1280 - 960 = 320 up, the last point of the table.
TEST_F(InputTest, WindowPointsMapToDesignPointsEachAxisOnItsOwn) {
    const struct {
        int w, h;
    } windows[] = {{720, 1280}, {360, 640}, {360, 1280}, {1080, 1280}, {500, 500}};
    for (const auto& size : windows) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        resize(size.w, size.h);
        // Stops the test if the size event has not reached the view, since the points below would
        // then be mapped with the previous size.
        ASSERT_EQ(director.getView()->getFrameSize(),
                  eng::Size(static_cast<float>(size.w), static_cast<float>(size.h)));
        const struct {
            float fx, fy;  // the window point as a share of the window
            eng::Vec2 design;
        } points[] = {
            {0, 0, {0, 1280}},    // top-left corner
            {1, 0, {720, 1280}},  // top-right
            {0, 1, {0, 0}},       // bottom-left: the design origin
            {1, 1, {720, 0}},     // bottom-right
            {0.5f, 0.5f, {360, 640}}, {0.25f, 0.75f, {180, 320}},
        };
        for (const auto& p : points) {
            seen.clear();
            // The shares and sizes are chosen so that the products are whole and the cast loses
            // nothing. A share of 1 gives x equal to the width, one past the last pixel, and a
            // press there must still count as a touch.
            const int x = static_cast<int>(p.fx * size.w), y = static_cast<int>(p.fy * size.h);
            button(SDL_MOUSEBUTTONDOWN, x, y);
            button(SDL_MOUSEBUTTONUP, x, y);
            pump();
            ASSERT_EQ(seen.size(), 2u) << x << ", " << y;
            expectAt(seen[0], eng::TouchPhase::Began, p.design);
            expectAt(seen[1], eng::TouchPhase::Ended, p.design);
        }
    }
}

// The window is half the design size, so distances double and y turns over: (100, 200) becomes
// (200, 1280 - 400) = (200, 880). Of the six events only the left button's press, drag and release
// may be seen.
TEST_F(InputTest, LeftButtonIsTheFingerWhileItIsPressed) {
    resize(360, 640);
    motion(50, 50);                                         // no finger down: nothing
    button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);  // not the finger
    button(SDL_MOUSEBUTTONDOWN, 100, 200);
    motion(110, 210);
    button(SDL_MOUSEBUTTONUP, 120, 220);
    motion(130, 230);  // released: nothing
    pump();
    ASSERT_EQ(seen.size(), 3u);
    expectAt(seen[0], eng::TouchPhase::Began, {200, 880});
    expectAt(seen[1], eng::TouchPhase::Moved, {220, 860});
    expectAt(seen[2], eng::TouchPhase::Ended, {240, 840});
    EXPECT_FALSE(input->isPressed());
}

// Losing the pointer in any of the three ways must end the touch as Cancelled and not as Ended, so
// that a control under it does not take the loss for a click.
TEST_F(InputTest, LeavingTheWindowWhilePressedCancelsTheTouch) {
    enum class Way { LeaveEvent, DraggedOut, FocusLost };
    const std::pair<Way, const char*> ways[] = {{Way::LeaveEvent, "leave event"},
                                                {Way::DraggedOut, "dragged out"},
                                                {Way::FocusLost, "focus lost"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.second);
        seen.clear();
        button(SDL_MOUSEBUTTONDOWN, 100, 100);
        if (way.first == Way::LeaveEvent) windowEvent(SDL_WINDOWEVENT_LEAVE);
        if (way.first == Way::DraggedOut) motion(-3, 100);
        if (way.first == Way::FocusLost) windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        // Queued before the pump, so the translator meets press, loss and release in one go. If
        // the release were still taken for the finger's, a third entry would appear in seen.
        button(SDL_MOUSEBUTTONUP, 100, 100);  // the touch is gone: the release is nobody's
        pump();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].phase, eng::TouchPhase::Began);
        EXPECT_EQ(seen[1].phase, eng::TouchPhase::Cancelled);
        EXPECT_FALSE(director.getTouchDispatcher().isTouchDown(0));
        // Gives the focus back after the focus-lost case, so that no round leaves the window in
        // the background.
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        pump();
    }
}

// Follows a composition from its first letter to the committed text. The field keeps the two
// apart: getString() holds what is committed, getCompositionText() what the IME is still working
// on, and getShownText() is what the player sees.
TEST_F(InputTest, TypingWithAnImeCompositionReachesTheFocusedField) {
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no IME while no field has focus";
    eng::RefPtr<eng::ui::TextField> field = eng::ui::TextField::create("昵称", "", 24);
    field->attachWithIME();
    EXPECT_TRUE(SDL_IsTextInputActive());

    // An editing event carries the whole composition, not an addition to it: "n" followed by "ni"
    // must leave "ni", not "nni".
    text(SDL_TEXTEDITING, "n");
    text(SDL_TEXTEDITING, "ni");
    pump();
    EXPECT_EQ(field->getCompositionText(), "ni");
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getShownText(), "ni");

    backspace();  // the IME edits its composition itself
    text(SDL_TEXTEDITING, "n");
    pump();
    EXPECT_EQ(field->getCompositionText(), "n");

    // A commit adds to the string, and the empty editing event closes the composition. The second
    // commit holds two characters, one of three bytes and one of a single byte, and both must
    // arrive.
    text(SDL_TEXTINPUT, "你");
    text(SDL_TEXTEDITING, "");
    text(SDL_TEXTINPUT, "好a");
    pump();
    EXPECT_EQ(field->getString(), "你好a");
    EXPECT_EQ(field->getCompositionText(), "");

    // With no composition open the key works on the committed string and takes off its last
    // character.
    backspace();
    pump();
    EXPECT_EQ(field->getString(), "你好");

    field->detachWithIME();
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Pushed straight into the queue, these events arrive although SDL's text input is off, so the
    // engine side itself has to ignore them.
    text(SDL_TEXTINPUT, "x");
    backspace();
    pump();
    EXPECT_EQ(field->getString(), "你好") << "nothing reaches a field without focus";
}

TEST_F(InputTest, ClosingTheWindowIsTheHostsExit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(pump(), std::vector<HostEvent>{HostEvent::Exit});
}

// Focus and minimising are two reasons for the same pause. The first event pauses; the second adds
// a reason but no call; the restore takes away only one reason, as the focus is still gone; the
// last event resumes.
TEST_F(InputTest, MinimisingAndFocusAreOnePauseAndOneResume) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(pump(),
              (std::vector<HostEvent>{HostEvent::EnterBackground, HostEvent::EnterForeground}));
}

TEST(Lifecycle, BackgroundWhileMinimisedOrUnfocused) {
    using sdl::Lifecycle;
    // Each list starts from a focused, unminimised window, which is why setting exactly that state
    // in the last case yields nothing. In "focused while minimised" the focus comes and goes, but
    // the window stays minimised, so no resume follows the one pause.
    const struct {
        const char* what;
        std::vector<std::pair<char, bool>> steps;  // 'f' focus, 'm' minimised
        std::vector<HostEvent> expected;
    } cases[] = {
        {"focus lost and back",
         {{'f', false}, {'f', true}},
         {HostEvent::EnterBackground, HostEvent::EnterForeground}},
        {"minimised and restored",
         {{'m', true}, {'m', false}},
         {HostEvent::EnterBackground, HostEvent::EnterForeground}},
        {"restored but still unfocused",
         {{'f', false}, {'m', true}, {'m', false}},
         {HostEvent::EnterBackground}},
        {"focused while minimised",
         {{'m', true}, {'f', true}, {'f', false}, {'f', true}},
         {HostEvent::EnterBackground}},
        {"nothing changes", {{'f', true}, {'m', false}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, since the state left by one list of steps would change the
        // result of the next.
        Lifecycle lifecycle;
        std::vector<HostEvent> events;
        for (const auto& [kind, value] : c.steps) {
            const HostEvent e =
                kind == 'f' ? lifecycle.setFocused(value) : lifecycle.setMinimised(value);
            if (e != HostEvent::None) events.push_back(e);
        }
        EXPECT_EQ(events, c.expected);
    }
}

// The expected sizes leave 64 points of the screen's height free. For 1920 x 1080 that gives 1080
// - 64 = 1016 high and 1016 * 720 / 1280 = 571.5, rounded to 572 wide. On the 400 wide screen the
// width decides: 400 * 1280 / 720 = 711. The window is not enlarged beyond the design size.
TEST(WindowSize, DesignAreaFitsTheScreenWithItsProportions) {
    const struct {
        eng::Size screen, expected;
    } cases[] = {
        {{2560, 1600}, {720, 1280}},  // room enough: full size
        {{1920, 1080}, {572, 1016}},  // scaled to the height left for the title bar
        {{1280, 800}, {414, 736}},
        {{400, 2000}, {400, 711}},  // a narrow screen limits the width
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdl::fittedWindowSize({720, 1280}, c.screen), c.expected)
            << c.screen.width << "x" << c.screen.height;
    }
}

}  // namespace
