#pragma once
#include <string>

#include "runner/runner.h"

namespace runner {

// The screenshot drawer of this build (the SDL backend's offscreen renderer), or an empty
// function when the build has no SDL.
Runner::ScreenshotFn screenshotFunction(const std::string& contentRoot);

}  // namespace runner
