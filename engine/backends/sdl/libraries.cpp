#include "sdl/libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace sdl {

Libraries::Libraries(uint32_t subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    subsystems_ = subsystems;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    // PNG and JPEG are the only kinds of picture the content holds.
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted) error_ = std::string("SDL_image: ") + IMG_GetError();
}

Libraries::~Libraries() {
    if (ttf_) TTF_Quit();
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

}  // namespace sdl
