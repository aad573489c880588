#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/bridge.h"
#include "save/SaveData.h"
#include "shell/shell_fixture.h"
#include "sound/sound.h"

namespace {

using Strings = std::vector<std::string>;
const std::string kSong = "play sound/bgm_song.ogg loop";
const std::string kBoss = "play sound/bgm_boss.ogg loop";

class Sound : public ShellTest {
protected:
    // Counts the host's playSE calls, whatever the host does with them.
    void countHostEffects() {
        host::addStaticMethod(host::kSoundClass, "playSE", "(I)V", [this](const host::Args& args) {
            hostEffects.push_back(std::get<int>(args[0]));
            return host::Value{};
        });
    }
    std::vector<int> hostEffects;
};

TEST_F(Sound, AnEffectReachesTheHostAtMostOncePer100Milliseconds) {
    sound::initSound();
    sound::playSE(sound::SE_HIT);  // init counts as the last time of every effect
    advanceMillis(101);
    for (int tap = 0; tap < 10; ++tap) sound::playSE(sound::SE_HIT);  // ten taps in one frame
    EXPECT_EQ(audio.effects, (std::vector<int>{31}));

    advanceMillis(100);
    sound::playSE(sound::SE_HIT);    // 100 ms after the last sound: dropped
    sound::playSE(sound::SE_CLICK);  // each effect counts on its own
    EXPECT_EQ(audio.effects, (std::vector<int>{31, 32}));

    advanceMillis(1);
    sound::playSE(sound::SE_HIT);  // 101 ms after it: sent
    EXPECT_EQ(audio.effects, (std::vector<int>{31, 32, 31}));
}

TEST_F(Sound, EffectsOffOrSilenceMakeNoHostCall) {
    countHostEffects();
    sound::initSound();
    advanceMillis(500);
    SaveData::_isSE = false;
    sound::playSE(sound::SE_HIT);
    SaveData::_isSE = true;
    sound::playSE(sound::SE_NONE);
    sound::playSE(static_cast<sound::SEList>(48));  // not an effect of the host
    EXPECT_TRUE(hostEffects.empty());
    EXPECT_TRUE(log.contains("ktGame: no sound effect 48"));

    sound::playSE(sound::SE_CLICK);
    EXPECT_EQ(hostEffects, (std::vector<int>{32}));
}

TEST_F(Sound, MissingHostMethodsOnlyLog) {
    host::removeStaticMethod(host::kSoundClass, "init", "()V");
    host::removeStaticMethod(host::kSoundClass, "playSE", "(I)V");
    sound::initSound();
    EXPECT_TRUE(log.contains("ktGame: init调用失败"));
    advanceMillis(200);
    sound::playSE(sound::SE_HIT);
    EXPECT_TRUE(log.contains("ktGame: playSE调用失败"));

    // the failed call still counted as the effect's last time
    countHostEffects();
    advanceMillis(50);
    sound::playSE(sound::SE_HIT);
    EXPECT_TRUE(hostEffects.empty());
}

TEST_F(Sound, TrackChangesPlayAndRepeatsLeaveTheMusicRunning) {
    sound::playBGM(sound::BGM_NORMAL);
    sound::playBGM(sound::BGM_NORMAL);  // next wave of the same kind
    sound::playBGM(sound::BGM_BOSS);    // boss stage
    sound::playBGM(sound::BGM_NORMAL);  // next normal stage
    sound::playBGM(sound::BGM_NONE);
    EXPECT_EQ(audio.musicCalls, (Strings{kSong, kBoss, kSong, "stop"}));
}

TEST_F(Sound, MusicOffThenOnRestartsAndTheNextRequestRewindsOnce) {
    sound::playBGM(sound::BGM_NORMAL);
    sound::changeBGMState();
    EXPECT_FALSE(SaveData::_isBGM);
    EXPECT_TRUE(SaveData::_save);
    sound::playBGM(sound::BGM_NORMAL);  // off: nothing
    sound::changeBGMState();
    EXPECT_TRUE(SaveData::_isBGM);
    EXPECT_EQ(audio.musicCalls, (Strings{kSong, "stop", kSong}));

    // only a request for the same track clears the stopped mark, so it starts over once more
    sound::playBGM(sound::BGM_NORMAL);
    sound::playBGM(sound::BGM_NORMAL);
    EXPECT_EQ(audio.musicCalls, (Strings{kSong, "stop", kSong, "rewind"}));
}

TEST_F(Sound, TrackAskedForWhileMusicIsOffPlaysWhenItIsTurnedOn) {
    SaveData::_isBGM = false;
    sound::playBGM(sound::BGM_BOSS);
    EXPECT_TRUE(audio.musicCalls.empty());
    sound::changeBGMState();
    EXPECT_EQ(audio.musicCalls, (Strings{kBoss}));
}

TEST_F(Sound, ChangeSoundStateSetsBothSwitchesFromTheMusicSwitch) {
    sound::playBGM(sound::BGM_NORMAL);
    SaveData::_isSE = false;
    sound::changeSoundState();
    EXPECT_FALSE(SaveData::_isBGM);
    EXPECT_FALSE(SaveData::_isSE);
    sound::changeSoundState();
    EXPECT_TRUE(SaveData::_isBGM);
    EXPECT_TRUE(SaveData::_isSE);
    EXPECT_EQ(audio.musicCalls, (Strings{kSong, "stop", kSong}));
}

TEST_F(Sound, ChangeSEStateTogglesAndMarksTheSave) {
    sound::changeSEState();
    EXPECT_FALSE(SaveData::_isSE);
    EXPECT_TRUE(SaveData::_save);
    sound::changeSEState();
    EXPECT_TRUE(SaveData::_isSE);
}

TEST_F(Sound, UnknownTrackPlaysNothing) {
    sound::playBGM(static_cast<sound::BGMList>(5));
    EXPECT_TRUE(audio.musicCalls.empty());
    EXPECT_TRUE(log.contains("ktGame: no music track 5"));
}

}  // namespace
