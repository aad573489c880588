/*
 * Plays script commands against the headless game. run pulls one parsed line at a time from the
 * ScriptReader and hands its command to execute, which picks the matching handler by the variant's
 * type. Touch and text handlers feed the app and then step one frame, so the game has handled the
 * input before the next line is read. Handlers report failure by returning false with a message on
 * err_, and that ends the run.
 */
#include "runner/runner.h"

#include <cmath>

#include "host/natives.h"
#include "runner/dump.h"

namespace runner {

Runner::Runner(eng::headless::HeadlessApp& app, std::ostream& out, std::ostream& err)
    : app_(app), out_(out), err_(err) {}

// exited_ is tested before next(), so lines after an exit command are not even read. Ending
// through exit counts as success.
bool Runner::run(ScriptReader& script) {
    ScriptLine line;
    while (!exited_ && script.next(line)) {
        if (!execute(line.command)) {
            err_ << "script line " << line.number << " failed\n";
            return false;
        }
    }
    // Checked before the run, so only a file changed meanwhile gets here.
    if (!script.error().empty()) {
        err_ << "script " << script.error() << "\n";
        return false;
    }
    return true;
}

namespace {
// Merges the lambdas into one callable with an overload for each, as std::visit needs. A command
// type added to the variant without a handler here fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
}  // namespace

bool Runner::execute(const Command& command) {
    return std::visit(
        Overloaded{
            [&](const Wait& c) {
                app_.advanceSeconds(c.seconds);
                return true;
            },
            [&](const WaitFor& c) {
                // The time limit becomes a whole number of frames, rounded up: at 1/60 s a frame,
                // 0.51 s is 30.6 frames and so 31.
                const double interval = app_.director().getAnimationInterval();
                const long frames = std::lround(std::ceil(c.seconds / interval));
                // The node is looked for before each step, so one already visible costs no frame,
                // and a limit of 0 only checks the present one. The test after the loop covers
                // what the last step brought up.
                for (long i = 0; i < frames && !app_.findTopmostVisible(c.name); ++i) app_.step();
                if (app_.findTopmostVisible(c.name)) return true;
                err_ << "wait-for: no visible node named \"" << c.name << "\" within " << c.seconds
                     << " s\n";
                return false;
            },
            [&](const Tap& c) {
                app_.tap({c.x, c.y});
                app_.step();
                return true;
            },
            [&](const TapNode& c) {
                if (!app_.tapNode(c.name)) {
                    err_ << "tap-node: no visible node named \"" << app_.firstMissingName(c.name)
                         << "\"";
                    // For a path such as "a/b" the message names the part that was not found and
                    // then the whole path; for a plain name the two are the same, so the second is
                    // left out.
                    if (c.name.find('/') != std::string::npos) err_ << " in \"" << c.name << "\"";
                    err_ << "\n";
                    return false;
                }
                app_.step();
                return true;
            },
            [&](const Press& c) {
                app_.press({c.x, c.y});
                app_.step();
                return true;
            },
            [&](const Move& c) {
                app_.move({c.x, c.y});
                app_.step();
                return true;
            },
            [&](const Release& c) {
                app_.release({c.x, c.y});
                app_.step();
                return true;
            },
            [&](const Text& c) {
                app_.textInput(c.text);
                app_.step();
                return true;
            },
            // The host activity reports the pause to the library through its natives and sends
            // the engine to the background; the resume the other way round.
            [&](const Pause&) {
                host::activityPaused();
                app_.enterBackground();
                return true;
            },
            [&](const Resume&) {
                app_.enterForeground();
                host::activityResumed();
                return true;
            },
            [&](const Exit&) {
                host::activityExited();
                // One more frame runs after the exit is reported, before the flag stops the
                // script.
                app_.step();
                exited_ = true;
                return true;
            },
            [&](const Dump&) {
                // endl flushes, so a program reading the output through a pipe gets the line at
                // once.
                out_ << dumpState(app_.director()) << std::endl;
                return true;
            },
            [&](const Screenshot& c) {
                if (!screenshot_) {
                    err_ << "screenshot: this build has no screenshot support (SDL off)\n";
                    return false;
                }
                std::string error;
                // Draws the list of the last frame and does not step, so taking a picture leaves
                // the game's clock where it was.
                if (!screenshot_(app_.lastDrawList(), c.file, error)) {
                    err_ << "screenshot " << c.file << ": " << error << "\n";
                    return false;
                }
                return true;
            },
        },
        command);
}

}  // namespace runner
