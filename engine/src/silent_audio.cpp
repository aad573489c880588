/*
 * Records which music would play; an empty file name counts as not playing.
 */
#include "engine/platform.h"

namespace eng {

void SilentAudio::playMusic(const std::string& file, bool) {
    file_ = file;
    playing_ = !file.empty();
}

}  // namespace eng
