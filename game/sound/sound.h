#pragma once
#include <string>
#include <vector>

// Background music through the engine's audio player, sound effects through the host's sound
// class, and the player's two switches (SaveData::_isBGM, SaveData::_isSE).
namespace sound {

enum BGMList {
    BGM_NONE = -1,
    BGM_NORMAL = 0,  // "sound/bgm_song.ogg"
    BGM_BOSS = 1,    // "sound/bgm_boss.ogg"
    BGM_OPEN = 2,    // "sound/bgm_open.ogg"
};

// -1 silence; 0..47 the host's effects, of which the game plays two.
enum SEList {
    SE_NONE = -1,
    SE_HIT = 31,
    SE_CLICK = 32,
};
inline constexpr int SE_COUNT = 48;
// The file of each of the host's effects, by number: "sound/se_07.ogg" for effect 7.
std::vector<std::string> effectFiles();

void initSound();
void playBGM(BGMList track);
void stopBGM();
void playSE(SEList effect);
void changeBGMState();
void changeSEState();
void changeSoundState();
void run(float dt);

// Back to the state of a fresh process: no track, music not stopped, no effect played yet.
void reset();

}  // namespace sound
