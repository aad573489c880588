// Music and effects through SDL_mixer on the dummy audio driver, with the game's sound files
// and with missing ones.
#include "sdl/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "sdl_fixture.h"
#include "sound/sound.h"
#include "support/log_capture.h"

namespace {

int linesNaming(const LogCapture& log, const std::string& name) {
    int n = 0;
    // Adds 1 for each line that contains the name, however often the name occurs in it.
    for (const std::string& line : log.lines()) n += line.find(name) != std::string::npos;
    return n;
}

TEST(Audio, EveryEffectAndMusicFileOfTheGameLoads) {
    LogCapture log;
    sdl::Audio audio(SOLVARN_ASSETS_DIR, sound::effectFiles());
    ASSERT_TRUE(audio.hasDevice()) << "the dummy audio driver should open";
    for (int effect = 0; effect < sound::SE_COUNT; ++effect) audio.playEffect(effect);
    for (const char* music : {"sound/bgm_song.ogg", "sound/bgm_boss.ogg", "sound/bgm_open.ogg"}) {
        audio.playMusic(music, true);
        EXPECT_TRUE(audio.isMusicPlaying()) << music;
    }
    // The log is the evidence that the effects loaded, since playEffect's result is not looked at
    // here. It was set up before the Audio object, so lines from construction count too. front()
    // is evaluated only when the check fails, and then there is a line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(sound::effectFiles()[7], "sound/se_07.ogg");
}

TEST(Audio, MusicLoopsStopsAndRewinds) {
    sdl::Audio audio(SOLVARN_ASSETS_DIR, sound::effectFiles());
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic("sound/bgm_song.ogg", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Asks SDL_mixer as well, so the wrapper's own answer is not the only proof.
    EXPECT_FALSE(Mix_PlayingMusic());
    audio.rewindMusic();  // the stopped track plays again from its start
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.playMusic("sound/bgm_boss.ogg", true);
    EXPECT_TRUE(audio.isMusicPlaying());
}

TEST(Audio, MissingSoundFilesAreSilenceAndOneLogLineEach) {
    TempContent content;
    LogCapture log;
    sdl::Audio audio(content.root(), sound::effectFiles());
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic("sound/bgm_song.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    // Stopping and rewinding must do no harm when no track could be loaded, and the retry after
    // them must not log the file a second time.
    audio.stopMusic();
    audio.rewindMusic();
    audio.playMusic("sound/bgm_song.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playEffect(31);
    audio.playEffect(31);
    audio.playEffect(32);
    audio.playEffect(48);  // no such effect
    audio.playEffect(-1);
    EXPECT_EQ(linesNaming(log, "sound/bgm_song.ogg"), 1);
    EXPECT_EQ(linesNaming(log, "sound/se_31.ogg"), 1);
    EXPECT_EQ(linesNaming(log, "sound/se_32.ogg"), 1);
    EXPECT_EQ(linesNaming(log, "no sound effect 48"), 1);
    EXPECT_EQ(linesNaming(log, "no sound effect -1"), 1);
    // In SDL_mixer, channel -1 means all channels together, so this counts every effect still
    // sounding.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(Audio, EffectsPlayOnChannelsOfTheirOwn) {
    sdl::Audio audio(SOLVARN_ASSETS_DIR, sound::effectFiles());
    ASSERT_TRUE(audio.hasDevice());
    audio.playEffect(31);
    audio.playEffect(31);
    audio.playEffect(32);
    // Effect 31 was started twice and holds two channels, and 32 holds the third. The count is
    // taken right after the calls, while the sounds are still running.
    EXPECT_EQ(Mix_Playing(-1), 3) << "overlapping effects do not cut each other off";
}

}  // namespace
