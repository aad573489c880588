// What the loading screen's first steps make of the stored state: the offline time, the first
// start, the half-done tutorial sequences and this start's answer to the sound prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>

#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "scenes/MyLoading.h"
#include "scenes/MyOpen.h"
#include "startup/startup_fixture.h"
#include "toolkit/LocalTime.h"

namespace {

// The middles of the prompt's two answer squares. The yes square runs from 90 to 190 across and
// the no square from 530 to 630, both from 130 to 230 in height.
constexpr eng::Vec2 kYes{140, 180};
constexpr eng::Vec2 kNo{580, 180};

class LoadingState : public StartupRun {
protected:
    // Answers the prompt and runs loading through its state steps (0 to 4). The local time
    // of the frame that ran each step.
    std::map<int, int> throughStateSteps(eng::Vec2 answerPoint) {
        toSoundPrompt();
        answer(answerPoint);  // the loading screen enters and runs step 0
        // Step 0 has already run in the frame that took the answer, so its time is entered here
        // and the loop starts with step 1.
        std::map<int, int> times{{0, getLocalTime()}};
        while (running<MyLoading>() && running<MyLoading>()->step <= 4) {
            // Read before the frame runs, because the frame moves the step on. Afterwards it would
            // name the next step and the time would be filed one too late.
            const int step = running<MyLoading>()->step;
            frames();
            times[step] = getLocalTime();
        }
        // Steps 0 to 4 make five entries; a skipped step or a screen that left early gives fewer.
        EXPECT_EQ(times.size(), 5u);
        return times;
    }
};

TEST_F(LoadingState, FirstStartHasNoOfflineTimeAndStampsTheStart) {
    const auto times = throughStateSteps(kYes);
    EXPECT_FALSE(SaveData::_isFirstInit);
    // The day is whole days of local seconds, rounded down: 1700028803 / 86400 gives 19676. The
    // stamps below and here carry the time of step 3, which is why that entry is used.
    EXPECT_EQ(SaveData::_startDay, times.at(3) / 86400);
    EXPECT_EQ(SaveData::_lastPauseTime, std::to_string(times.at(3)));
    EXPECT_EQ(GlobalVariable::offlineTime, 0);
}

TEST_F(LoadingState, LaterStartCountsTheSecondsSinceTheStoredPause) {
    SaveRecord record;
    record._isFirstInit = false;
    record._startDay = 19000;
    const int paused = kStartLocalSeconds - 1000;
    record._lastPauseTime = std::to_string(paused);
    storeRecord(record);

    const auto times = throughStateSteps(kYes);
    // Step 4 does the subtraction. With the pause at 1700027800, a step 4 at 1700028803 gives 1003
    // seconds.
    EXPECT_EQ(GlobalVariable::offlineTime, times.at(4) - paused);
    EXPECT_GE(GlobalVariable::offlineTime, 1003) << "1000 s away, then the logo's 3 s";
    EXPECT_FALSE(SaveData::_isFirstInit);
    EXPECT_EQ(SaveData::_startDay, 19000);
    // Counting the offline time leaves a good stored pause as it was.
    EXPECT_EQ(SaveData::_lastPauseTime, std::to_string(paused));
}

// One stored text and the piece of a log line it must lead to. The piece is searched for inside
// each line, so a prefix does not matter.
struct StoredPause {
    const char* what;
    std::string text;
    const char* logged;
};

// gtest finds this function through the argument's type and prints the case by its description
// instead of by its raw bytes.
void PrintTo(const StoredPause& pause, std::ostream* out) {
    *out << pause.what;
}

class DamagedPauseTime : public LoadingState, public testing::WithParamInterface<StoredPause> {};

// A stored pause time that is no time at all must not pay hours of offline earnings.
TEST_P(DamagedPauseTime, GivesNoOfflineTimeAndSaysSo) {
    SaveRecord record;
    record._isFirstInit = false;
    record._lastPauseTime = GetParam().text;
    storeRecord(record);

    const auto times = throughStateSteps(kYes);
    EXPECT_EQ(GlobalVariable::offlineTime, 0);
    // From here on the pause time counts as now, so the next start pays from this one.
    EXPECT_EQ(SaveData::_lastPauseTime, std::to_string(times.at(4)));
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find(GetParam().logged) != std::string::npos;
    })) << testing::PrintToString(lines);
}

// "1700028000x" would be a valid past time without its last letter, so it shows that the whole
// text has to be a number. The future case is 1700028800 + 5000 = 1700033800, far beyond the few
// seconds that pass before step 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedPauseTime,
    testing::Values(
        StoredPause{"letters", "abc",
                    "the stored pause time \"abc\" is not a time; no offline time"},
        StoredPause{"empty", "", "the stored pause time \"\" is not a time; no offline time"},
        StoredPause{"trailing letters", "1700028000x",
                    "the stored pause time \"1700028000x\" is not a time; no offline time"},
        StoredPause{"negative", "-5",
                    "the stored pause time \"-5\" is not a time; no offline time"},
        StoredPause{
            "beyond any number", "99999999999999999999",
            "the stored pause time \"99999999999999999999\" is not a time; no offline time"},
        StoredPause{"in the future", std::to_string(StartupRun::kStartLocalSeconds + 5000),
                    "the stored pause time 1700033800 lies after now"}),
    [](const testing::TestParamInfo<StoredPause>& info) {
        // gtest accepts only letters, digits and underscores in a case name, and names must differ
        // within the suite. "in the future" becomes "in_the_future".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The sixteen tutorial flags, by step number.
std::array<bool*, 16> helpFlags() {
    std::array<bool*, 16> flags;
    // These are addresses of the live flags, so reading through them after loading shows what
    // loading changed.
    for (int step = 0; step < 16; ++step) flags[step] = &SaveData::isHelpClean(step);
    return flags;
}

// The same sixteen flags as members of a stored record. The position in the list is the step
// number, so the order must match helpFlags().
std::array<bool SaveRecord::*, 16> recordHelpFlags() {
    return {
        &SaveRecord::_isHelpClean_00, &SaveRecord::_isHelpClean_01, &SaveRecord::_isHelpClean_02,
        &SaveRecord::_isHelpClean_03, &SaveRecord::_isHelpClean_04, &SaveRecord::_isHelpClean_05,
        &SaveRecord::_isHelpClean_06, &SaveRecord::_isHelpClean_07, &SaveRecord::_isHelpClean_08,
        &SaveRecord::_isHelpClean_09, &SaveRecord::_isHelpClean_10, &SaveRecord::_isHelpClean_11,
        &SaveRecord::_isHelpClean_12, &SaveRecord::_isHelpClean_13, &SaveRecord::_isHelpClean_14,
        &SaveRecord::_isHelpClean_15};
}

// A tutorial state before and after loading, with both strings in the same form:
// "1100000000000000" means that steps 0 and 1 are done.
struct Tutorial {
    const char* what;
    std::string storedDone;  // 16 characters, '1' for a step done, step 0 first
    std::string doneAfter;
};

void PrintTo(const Tutorial& tutorial, std::ostream* out) {
    *out << tutorial.what;
}

class TutorialRepair : public LoadingState, public testing::WithParamInterface<Tutorial> {};

TEST_P(TutorialRepair, RestartsASequenceLeftHalfWay) {
    SaveRecord record;
    record._isFirstInit = false;
    // A valid pause time keeps the damaged-time path out of this test.
    record._lastPauseTime = std::to_string(kStartLocalSeconds);
    const auto members = recordHelpFlags();
    // The index binds before the member access, so this writes flag i of the record. It is true
    // for '1' and false for any other character.
    for (int i = 0; i < 16; ++i) record.*members[i] = GetParam().storedDone[i] == '1';
    storeRecord(record);

    throughStateSteps(kYes);
    std::string after;
    // Rebuilds the text form, step 0 first, so a failure shows both states side by side.
    for (bool* flag : helpFlags()) after += *flag ? '1' : '0';
    EXPECT_EQ(after, GetParam().doneAfter);
}

// The cases tie some steps to a later one. Step 1 is cleared when step 2 is not done, step 4
// without step 5, steps 8 and 9 without step 10, and step 12 without step 13. The last case sets
// only 3, 6, 7, 11, 14 and 15, which none of these rules clears.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TutorialRepair,
    testing::Values(
        //                 step  0123456789012345
        Tutorial{"hero panel opened, hero not levelled", "1100000000000000", "1000000000000000"},
        Tutorial{"hero levelled", "1110000000000000", "1110000000000000"},
        Tutorial{"gem panel opened, gem not placed", "1111100000000000", "1111000000000000"},
        Tutorial{"gem placed", "1111110000000000", "1111110000000000"},
        Tutorial{"scroll shown, not used", "1111111111000000", "1111111100000000"},
        Tutorial{"scroll used", "1111111111100000", "1111111111100000"},
        Tutorial{"hire hint shown, hero not hired", "1111111111111000", "1111111111110000"},
        Tutorial{"every step done", "1111111111111111", "1111111111111111"},
        Tutorial{"steps no rule ties", "0001001100010011", "0001001100010011"}),
    [](const testing::TestParamInfo<Tutorial>& info) {
        // Commas and spaces each become an underscore, so "gem panel opened, gem not placed" gets
        // a double one after "opened".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The stored switches are chosen to differ from the answer in at least one place, so a start that
// kept them would fail.
struct SoundCase {
    const char* what;
    bool yes;
    bool storedMusic, storedEffects;
};

void PrintTo(const SoundCase& sound, std::ostream* out) {
    *out << sound.what;
}

class SoundAnswer : public LoadingState, public testing::WithParamInterface<SoundCase> {};

// This start's answer wins over the switches stored by earlier runs, music included.
TEST_P(SoundAnswer, SetsBothSwitches) {
    const SoundCase& sound = GetParam();
    SaveRecord record;
    record._isFirstInit = false;
    record._lastPauseTime = std::to_string(kStartLocalSeconds);
    record._isBGM = sound.storedMusic;
    record._isSE = sound.storedEffects;
    storeRecord(record);

    throughStateSteps(sound.yes ? kYes : kNo);
    EXPECT_EQ(SaveData::_isBGM, sound.yes);
    EXPECT_EQ(SaveData::_isSE, sound.yes);

    // Loading holds its screen for fifteen seconds; the extra tenth carries the run past the
    // change to the opening screen.
    runSeconds(15.1);
    ASSERT_NE(running<MyOpen>(), nullptr);
    EXPECT_EQ(app().audio().playing, sound.yes);
    EXPECT_EQ(app().audio().musicFile, sound.yes ? "sound/bgm_song.ogg" : "");
}

INSTANTIATE_TEST_SUITE_P(Answers, SoundAnswer,
                         testing::Values(SoundCase{"yes_over_both_off", true, false, false},
                                         SoundCase{"yes_over_music_only", true, true, false},
                                         SoundCase{"no_over_both_on", false, true, true},
                                         SoundCase{"no_over_effects_only", false, false, true}),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                             // These descriptions are already valid case names and need no
                             // replacing.
                             return std::string(info.param.what);
                         });

}  // namespace
