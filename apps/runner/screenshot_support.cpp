/*
 * Returns a callback that saves a draw list through SDL, keeping its own copy of the content root
 * for later calls.
 */
#include "runner/screenshot_support.h"

#ifdef SOLVARN_HAVE_SDL
#include "sdl/screenshot.h"
#endif

namespace runner {

Runner::ScreenshotFn screenshotFunction(const std::string& contentRoot) {
#ifdef SOLVARN_HAVE_SDL
    return [contentRoot](const eng::DrawList& list, const std::string& file, std::string& error) {
        return sdl::saveScreenshot(list, contentRoot, file, error);
    };
#else
    (void)contentRoot;
    return {};
#endif
}

}  // namespace runner
