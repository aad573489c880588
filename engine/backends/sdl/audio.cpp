/*
 * Plays one music track and numbered effects through SDL_mixer, loading each file when it is first
 * needed. The constructor tries once to open the device, and device_ then decides whether later
 * calls reach the mixer. The music state (musicFile_, loop_, playing_) is kept either way.
 * playMusic() and rewindMusic() both end in startMusic(), while playEffect() takes its sound from
 * the cache that effectChunk() fills.
 */
#include "sdl/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log.h"

namespace sdl {
namespace {
constexpr const char* kTag = "sdl";
}

Audio::Audio(std::string contentRoot, std::vector<std::string> effectFiles)
    : contentRoot_(std::move(contentRoot)),
      effectFiles_(std::move(effectFiles)),
      chunks_(effectFiles_.size(), nullptr),
      tried_(effectFiles_.size(), false) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logf(eng::LogLevel::Warn, kTag, "no audio (%s): music and effects are silent",
                  SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::logf(eng::LogLevel::Warn, kTag, "no audio device (%s): music and effects are silent",
                  Mix_GetError());
        // Undoes the steps above in reverse. device_ stays false, so the destructor does not close
        // them a second time.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);  // taps and hits overlap
    device_ = true;
}

Audio::~Audio() {
    if (!device_) return;
    // Playback stops before the music and chunks are freed, and they are freed before the mixer
    // closes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (Mix_Chunk* chunk : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string Audio::pathOf(const std::string& file) const {
    return contentRoot_.empty() || file.starts_with('/') ? file : contentRoot_ + "/" + file;
}

void Audio::reportOnce(const std::string& file, const std::string& why) {
    // insert() reports true only the first time a file is added, which limits each file to one
    // line.
    if (reported_.insert(file).second)
        eng::logf(eng::LogLevel::Warn, kTag, "sound \"%s\" could not be loaded (%s): silence",
                  file.c_str(), why.c_str());
}

void Audio::playMusic(const std::string& file, bool loop) {
    // Asking for the current file again restarts it without loading. This also holds for a file
    // that failed to load, as its name is remembered too.
    if (file != musicFile_) {
        if (device_) {
            Mix_HaltMusic();
            if (music_) Mix_FreeMusic(music_);
            music_ = Mix_LoadMUS(pathOf(file).c_str());
            if (!music_) reportOnce(file, Mix_GetError());
        }
        musicFile_ = file;
    }
    loop_ = loop;
    startMusic();
}

void Audio::startMusic() {
    // Set before the device check, so the state is right on a silent machine as well.
    playing_ = !musicFile_.empty();
    if (!device_ || !music_) return;
    // Here -1 repeats forever and 1 plays once, unlike Mix_PlayChannel, where 0 means a single
    // play.
    if (Mix_PlayMusic(music_, loop_ ? -1 : 1) != 0)
        eng::logf(eng::LogLevel::Warn, kTag, "music \"%s\" does not play: %s", musicFile_.c_str(),
                  Mix_GetError());
}

void Audio::stopMusic() {
    playing_ = false;
    if (device_) Mix_HaltMusic();
}

void Audio::rewindMusic() {
    startMusic();
}

bool Audio::isMusicPlaying() const {
    if (!playing_) return false;
    // A file that could not be loaded plays nothing; a single play may have run out.
    if (device_) return music_ && Mix_PlayingMusic() != 0;
    // Without a device nothing runs out, so even a single play counts as playing until
    // stopMusic().
    return true;
}

Mix_Chunk* Audio::effectChunk(int effect) {
    // A null chunk alone could mean not loaded yet or failed. tried_ tells them apart, so a bad
    // file is not opened again on every hit. The index must be in range, which playEffect()
    // checks.
    if (!tried_[effect]) {
        tried_[effect] = true;
        const std::string& file = effectFiles_[effect];
        chunks_[effect] = Mix_LoadWAV(pathOf(file).c_str());
        if (!chunks_[effect]) reportOnce(file, Mix_GetError());
    }
    return chunks_[effect];
}

void Audio::playEffect(int effect) {
    const int count = static_cast<int>(effectFiles_.size());
    // Checked before the device, so a wrong number is logged on a silent machine too.
    if (effect < 0 || effect >= count) {
        eng::logf(eng::LogLevel::Warn, kTag, "no sound effect %d (there are 0..%d)", effect,
                  count - 1);
        return;
    }
    if (!device_) return;
    // Channel -1 means the first free one; when all 16 are busy, the effect is dropped.
    if (Mix_Chunk* chunk = effectChunk(effect)) Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace sdl
