/*
 * Keeps track of the wanted music and passes play and stop requests to the engine's player, while
 * effects go to a static method of the host's sound class. The wanted track is remembered even
 * while music is switched off, so switching it on again can start the right one. The switches live
 * in SaveData, and changing one also sets _save. Effects are limited by a time stamp per effect.
 */
#include "sound/sound.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "host/bridge.h"
#include "save/SaveData.h"
#include "toolkit/LogTag.h"

namespace sound {
namespace {

// An effect goes to the host at most once in this many milliseconds, each effect on its own.
constexpr int64_t kEffectGapMillis = 100;

// The track last asked for, which is not always audible: it is set before the music switch is
// looked at.
int currentBGM = BGM_NONE;
bool isBGMStopped = false;
std::array<int64_t, SE_COUNT> lastSETime{};

const char* musicFile(int track) {
    switch (track) {
        case BGM_NORMAL:
            return "sound/bgm_song.ogg";
        case BGM_BOSS:
            return "sound/bgm_boss.ogg";
        case BGM_OPEN:
            return "sound/bgm_open.ogg";
        default:
            return nullptr;
    }
}

// Null when there is no director yet or any more, so callers check before playing.
eng::Audio* audio() {
    eng::Director* director = eng::Director::current();
    return director ? &director->getAudio() : nullptr;
}

void callSound(const std::string& name, const std::string& signature, const host::Args& args) {
    // Made once, as is the name in playSE(), to avoid building strings on each call.
    static const std::string soundClass = host::kSoundClass;
    host::MethodRef method = host::findStaticMethod(soundClass, name, signature);
    if (!method) {
        eng::logf(eng::LogLevel::Debug, kt::LOG_TAG, "%s调用失败", name.c_str());
        return;
    }
    method->call(args);
}

// Music switched back on: the remembered track starts again from its beginning.
void restartCurrentBGM() {
    const int remembered = currentBGM;
    // playBGM() starts a file only when the track differs from currentBGM, so the remembered one
    // is cleared first.
    currentBGM = BGM_NONE;
    playBGM(static_cast<BGMList>(remembered));
}

// Expects SaveData::_isBGM to be flipped already: with the old value still in place, playBGM()
// would return before starting the track.
void applyMusicSwitch(bool wasOn) {
    if (wasOn) {
        stopBGM();
    } else {
        restartCurrentBGM();
    }
}

}  // namespace

void initSound() {
    callSound("init", "()V", {});
    // Stamps every effect with the present time, so one asked for within the first 100 ms is
    // dropped.
    lastSETime.fill(eng::clock().nowMillis());
}

void playBGM(BGMList track) {
    if (track != currentBGM) {
        currentBGM = track;
        if (!SaveData::_isBGM) return;
        if (track == BGM_NONE) {
            stopBGM();
            return;
        }
        const char* file = musicFile(track);
        if (!file) {
            eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "no music track %d", track);
            return;
        }
        if (eng::Audio* player = audio()) player->playMusic(file, true);
        return;
    }
    // The same track asked for again: music that plays on is left alone, and only a stopped one is
    // rewound.
    if (isBGMStopped && SaveData::_isBGM) {
        isBGMStopped = false;
        if (eng::Audio* player = audio()) player->rewindMusic();
    }
}

void stopBGM() {
    isBGMStopped = true;
    if (eng::Audio* player = audio()) player->stopMusic();
}

void playSE(SEList effect) {
    if (!SaveData::_isSE || effect == SE_NONE) return;
    // Keeps the index inside lastSETime, which has entries 0..47.
    if (effect < 0 || effect >= SE_COUNT) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "no sound effect %d", effect);
        return;
    }
    const int64_t now = eng::clock().nowMillis();
    int64_t& last = lastSETime[effect];
    // The gap must be exceeded: after a play at 1000 ms, a request at 1100 is dropped and one at
    // 1101 goes out. Dropped requests leave the stamp alone, so steady tapping can't silence an
    // effect for good.
    if (now > last + kEffectGapMillis) {
        static const std::string name = "playSE", signature = "(I)V";
        thread_local host::Args args(1);  // several effects a second: kept, not built each time
        args[0] = static_cast<int>(effect);
        callSound(name, signature, args);
        last = now;
    }
}

void changeBGMState() {
    const bool wasOn = SaveData::_isBGM;
    SaveData::_isBGM = !wasOn;
    SaveData::_save = true;
    applyMusicSwitch(wasOn);
}

void changeSEState() {
    SaveData::_isSE = !SaveData::_isSE;
    SaveData::_save = true;
}

void changeSoundState() {
    const bool wasOn = SaveData::_isBGM;
    SaveData::_isBGM = !wasOn;
    // Both switches follow the music's old state: with music on and effects off, both end up off.
    SaveData::_isSE = !wasOn;
    SaveData::_save = true;
    applyMusicSwitch(wasOn);
}

void run(float) {}

void reset() {
    currentBGM = BGM_NONE;
    isBGMStopped = false;
    lastSETime.fill(0);
}

std::vector<std::string> effectFiles() {
    std::vector<std::string> files;
    for (int effect = 0; effect < SE_COUNT; ++effect) {
        char name[32];
        std::snprintf(name, sizeof name, "sound/se_%02d.ogg", effect);
        files.push_back(name);
    }
    return files;
}

}  // namespace sound
