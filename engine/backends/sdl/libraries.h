#pragma once
#include <cstdint>
#include <string>

namespace sdl {

// Holds SDL's subsystems, SDL_ttf and SDL_image for as long as it lives. SDL counts its
// subsystems and SDL_ttf its users, so any number of these may be alive at once.
class Libraries {
public:
    // subsystems: SDL_INIT_* flags (0 for none: drawing into memory needs no video driver).
    explicit Libraries(uint32_t subsystems = 0);
    ~Libraries();
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;

    // False when a part could not start; error() says which and why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    uint32_t subsystems_ = 0;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace sdl
