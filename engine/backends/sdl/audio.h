#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/platform.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace sdl {

// Music and the host's effects through SDL_mixer. Without an audio device everything is
// silent (one log line says so) while the music state still answers as it would. A missing
// or unreadable sound file is silence and one log line.
class Audio final : public eng::Audio {
public:
    // effectFiles: the file of each effect the host plays, by number, as the game names them.
    Audio(std::string contentRoot, std::vector<std::string> effectFiles);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(int effect) override;

    bool hasDevice() const { return device_; }

private:
    std::string pathOf(const std::string& file) const;
    Mix_Chunk* effectChunk(int effect);
    void startMusic();
    void reportOnce(const std::string& file, const std::string& why);

    std::string contentRoot_;
    bool device_ = false;
    std::string musicFile_;
    Mix_Music* music_ = nullptr;
    bool loop_ = false;
    bool playing_ = false;  // what was asked for; the device may have finished a single play
    std::vector<std::string> effectFiles_;
    std::vector<Mix_Chunk*> chunks_;
    std::vector<bool> tried_;
    std::set<std::string> reported_;
};

}  // namespace sdl
