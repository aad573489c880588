#pragma once
#include <string>

#include "engine/draw_list.h"

namespace sdl {

// Draws a frame's draw list into memory with SDL's software renderer, the design area at
// 720 x 1280 pixels, and writes it as a PNG file (making its folder when missing). Needs no
// display. Pictures are found under contentRoot. False, with `error` saying why, when the
// picture could not be made or written; what cannot be drawn (a missing picture or font) is
// logged and left out, as in the window.
bool saveScreenshot(const eng::DrawList& list, const std::string& contentRoot,
                    const std::string& pngFile, std::string& error);

}  // namespace sdl
