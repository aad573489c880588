#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "headless/headless_app.h"
#include "runner/script.h"

namespace runner {

// Plays a script on the headless game: input goes through the same touch dispatch as real
// input, waits move the manual clock at 60 frames a second.
class Runner {
public:
    // Draws the current frame into a PNG file; empty when the build has no screenshot support.
    using ScreenshotFn =
        std::function<bool(const eng::DrawList&, const std::string& file, std::string& error)>;

    Runner(eng::headless::HeadlessApp& app, std::ostream& out, std::ostream& err);
    void setScreenshot(ScreenshotFn screenshot) { screenshot_ = std::move(screenshot); }

    // Runs the script's lines as it reads them; false at the first line that fails or does not
    // parse (with a message on err).
    bool run(ScriptReader& script);
    bool exited() const { return exited_; }

private:
    bool execute(const Command& command);

    eng::headless::HeadlessApp& app_;
    std::ostream& out_;
    std::ostream& err_;
    ScreenshotFn screenshot_;
    bool exited_ = false;
};

}  // namespace runner
