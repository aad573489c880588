/*
 * Brings a parsed record back within the ranges the rules can work with, before the loader copies
 * it into the live fields. repair runs a fixed series of checks through a Repairer, which writes
 * each correction straight into the record and notes the field, the old value and the new one. The
 * loader logs that list and, when it is not empty, marks the save dirty so that the corrected
 * values are stored. Depending on the field, a bad value is moved to the nearest limit or replaced
 * by a neutral one.
 */
#include "save/SaveRepair.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include "rules/GemId.h"

namespace saverepair {
namespace {

constexpr int kEarlyStages = 5;  // stages 0..4 have five waves, later ones ten
constexpr int kEarlyStageWaves = 5;
constexpr int kLaterStageWaves = 10;

// Upper bounds far above anything a real game reaches, low enough that no sum or step the
// rules make with a stored value leaves an int.
constexpr int kMaxLevel = 100000;               // hero levels, the stage, the gem slot level
// Two values at this limit add up to 2000000000, which still fits in an int.
constexpr int kMaxCount = 1000000000;           // diamonds, items, essence and other counts
// This comes to 632448000, so two such times can also be added within an int.
constexpr int kMaxPlayTime = 20 * 366 * 86400;  // seconds: twenty years
constexpr int kMaxDay = 10000000;               // a day number (local time / 86400)
constexpr int kMaxCardDays = 100000;
// The complement keeps row 0 distinct once taken: ~0 is -1 and ~7 is -8, so the range -8 to 7
// covers rows 0 to 7 in both states.
constexpr int kLoginGiftLowest = -8;  // today's gift of row 7 taken: ~7
constexpr int kLoginGiftHighest = 7;
constexpr int kOnlineGiftBits = 0xFFFF;  // four rewards, four bits each

// A pointer to member carries no name at run time, so the name travels with it for the repair
// list.
struct IntField {
    int SaveRecord::*member;
    const char* name;
};
struct TextField {
    std::string SaveRecord::*member;
    const char* name;
};
// Takes the pointer and the name from one token, so a log line cannot name a different field from
// the one changed.
#define INT_FIELD(n)       \
    IntField {             \
        &SaveRecord::n, #n \
    }
#define TEXT_FIELD(n)      \
    TextField {            \
        &SaveRecord::n, #n \
    }

// Works on the caller's record by reference, so each check sees what earlier ones corrected. The
// record must outlive this object.
class Repairer {
public:
    explicit Repairer(SaveRecord& record) : record_(record) {}

    // The replacement is separate from the limit because the limit itself can carry a meaning: a
    // daily task at -5 becomes 0, not -1, which would mark it as claimed.
    void atLeast(IntField field, int lowest, int replacement) {
        if (record_.*field.member < lowest) set(field, replacement);
    }
    // Both sides get the same replacement, unlike atMost: a _loginGiftGetCount of 9 becomes 0, not
    // 7.
    void within(IntField field, int lowest, int highest, int replacement) {
        const int value = record_.*field.member;
        if (value < lowest || value > highest) set(field, replacement);
    }
    // A value above `highest` is taken down to it.
    void atMost(IntField field, int highest) {
        if (record_.*field.member > highest) set(field, highest);
    }
    // One of the large counters, kept as number text: finite and not negative, else "0".
    void counterText(TextField field) {
        const std::string& text = record_.*field.member;
        std::istringstream in(text);
        double value = 0;
        std::string rest;
        // The second read has to fail, which rejects anything but spaces after the number: "12 3"
        // becomes "0". Empty text fails the first read. A text that passes is kept as written, not
        // reformatted.
        if ((in >> value) && !(in >> rest) && std::isfinite(value) && value >= 0) return;
        // Noted before the assignment below, because text refers to the field itself and would
        // already read "0" afterwards.
        repairs_.push_back({field.name, text, "0"});
        record_.*field.member = "0";
    }
    void gemSlot(IntField field) {
        const int value = record_.*field.member;
        // The replacement -1 is itself an accepted value, so a repaired slot passes this check at
        // the next load.
        if (value != -2 && value != -1 && !rules::isGemId(value)) set(field, -1);
    }
    // Two digits per level, one to eleven levels.
    void gemCountText(TextField field) {
        const std::string& text = record_.*field.member;
        std::string fixed;
        // An odd last character is dropped, and pairs beyond the last level are cut off.
        for (std::size_t i = 0; i + 1 < text.size() && fixed.size() < 2 * rules::GEM_LEVEL_COUNT;
             i += 2) {
            const bool digits = isDigit(text[i]) && isDigit(text[i + 1]);
            // A bad pair becomes "00" instead of being left out, so the levels after it keep their
            // places: "031x05" becomes "030005".
            fixed += digits ? text.substr(i, 2) : std::string("00");
        }
        if (fixed.empty()) fixed = "00";
        // An unchanged text must not be noted, or the loader would save again after every start.
        if (fixed == text) return;
        repairs_.push_back({field.name, text, fixed});
        record_.*field.member = fixed;
    }

    // Moves the list out, so it is called once, after the last check.
    std::vector<Repair> take() { return std::move(repairs_); }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void set(IntField field, int value) {
        // The old value has to be turned into text before the next statement overwrites it.
        repairs_.push_back(
            {field.name, std::to_string(record_.*field.member), std::to_string(value)});
        record_.*field.member = value;
    }

    SaveRecord& record_;
    std::vector<Repair> repairs_;
};

}  // namespace

std::vector<Repair> repair(SaveRecord& r) {
    Repairer fix(r);

    // Hero 0 has a floor of 0, while the heroes in the loop below may also hold -1. Levels above
    // the limit come down to it, so 200000 becomes 100000.
    fix.atLeast(INT_FIELD(_heroLv_00), 0, 0);
    fix.atMost(INT_FIELD(_heroLv_00), kMaxLevel);
    for (IntField field : {INT_FIELD(_heroLv_01), INT_FIELD(_heroLv_02), INT_FIELD(_heroLv_03),
                           INT_FIELD(_heroLv_04), INT_FIELD(_heroLv_05), INT_FIELD(_heroLv_06),
                           INT_FIELD(_heroLv_07), INT_FIELD(_heroLv_08)}) {
        fix.atLeast(field, -1, -1);
        fix.atMost(field, kMaxLevel);
    }

    for (TextField field : {TEXT_FIELD(_topaz), TEXT_FIELD(_ruby), TEXT_FIELD(_amethyst),
                            TEXT_FIELD(_sapphire), TEXT_FIELD(_emerald)})
        fix.gemCountText(field);

    for (IntField field : {INT_FIELD(_gemSlot_00), INT_FIELD(_gemSlot_01), INT_FIELD(_gemSlot_02),
                           INT_FIELD(_gemSlot_03), INT_FIELD(_gemSlot_04), INT_FIELD(_gemSlot_05),
                           INT_FIELD(_gemSlot_06), INT_FIELD(_gemSlot_07)})
        fix.gemSlot(field);

    // Counts and indices that no play makes negative.
    for (IntField field : {INT_FIELD(_tempPlayTime),
                           INT_FIELD(_diamond),
                           INT_FIELD(_gemCount),
                           INT_FIELD(_gemLv),
                           INT_FIELD(_itemCount_00),
                           INT_FIELD(_itemCount_01),
                           INT_FIELD(_itemCount_02),
                           INT_FIELD(_itemCount_03),
                           INT_FIELD(_clearQuestCount),
                           INT_FIELD(_stageIndex),
                           INT_FIELD(_achievementGetCount_00),
                           INT_FIELD(_achievementGetCount_01),
                           INT_FIELD(_achievementGetCount_02),
                           INT_FIELD(_achievementGetCount_03),
                           INT_FIELD(_achievementGetCount_04),
                           INT_FIELD(_achievementGetCount_05),
                           INT_FIELD(_achievementGetCount_06),
                           INT_FIELD(_achievementGetCount_07),
                           INT_FIELD(_achievementGetCount_08),
                           INT_FIELD(_achievementGetCount_09),
                           INT_FIELD(_achievementGetCount_10),
                           INT_FIELD(_achievementGetCount_11),
                           INT_FIELD(_gemGetCount),
                           INT_FIELD(_useSkillCount),
                           INT_FIELD(_totalDiamondConsume)})
        fix.atLeast(field, 0, 0);

    // Lowered to the limit instead of being reset, so a value that is too high does not lose all
    // its progress. The floor of 0 was applied just above.
    fix.atMost(INT_FIELD(_stageIndex), kMaxLevel);
    fix.atMost(INT_FIELD(_gemLv), kMaxLevel);
    for (IntField field :
         {INT_FIELD(_diamond), INT_FIELD(_gemCount), INT_FIELD(_itemCount_00),
          INT_FIELD(_itemCount_01), INT_FIELD(_itemCount_02), INT_FIELD(_itemCount_03),
          INT_FIELD(_clearQuestCount), INT_FIELD(_gemGetCount), INT_FIELD(_useSkillCount),
          INT_FIELD(_totalDiamondConsume)})
        fix.atMost(field, kMaxCount);
    // A claimed tier beyond a ladder's last would pay what no play can earn.
    const IntField achievements[] = {
        INT_FIELD(_achievementGetCount_00), INT_FIELD(_achievementGetCount_01),
        INT_FIELD(_achievementGetCount_02), INT_FIELD(_achievementGetCount_03),
        INT_FIELD(_achievementGetCount_04), INT_FIELD(_achievementGetCount_05),
        INT_FIELD(_achievementGetCount_06), INT_FIELD(_achievementGetCount_07),
        INT_FIELD(_achievementGetCount_08), INT_FIELD(_achievementGetCount_09),
        INT_FIELD(_achievementGetCount_10), INT_FIELD(_achievementGetCount_11)};
    // The array is indexed by kind, so its entries must stay in the order of the kinds. A kind
    // added to the rules needs an entry here too, or the loop would run past the end.
    for (int kind = 0; kind < rules::ACHIEVEMENT_KIND_COUNT; ++kind)
        fix.atMost(achievements[kind], rules::ACHIEVEMENT_TIER_COUNTS[kind]);

    // Play times: the day change makes today's negative by the run time, never more.
    fix.atMost(INT_FIELD(_tempPlayTime), kMaxPlayTime);
    // From here on a value outside its range goes to 0, not to the nearest limit.
    fix.within(INT_FIELD(_playTime), -kMaxPlayTime, kMaxPlayTime, 0);
    fix.within(INT_FIELD(_totalPlayTime), 0, kMaxPlayTime, 0);
    fix.within(INT_FIELD(_startDay), 0, kMaxDay, 0);
    fix.within(INT_FIELD(_lastDay), 0, kMaxDay, 0);
    fix.within(INT_FIELD(_monthCardDay), -kMaxCardDays, kMaxCardDays, 0);
    fix.within(INT_FIELD(_loginGiftGetCount), kLoginGiftLowest, kLoginGiftHighest, 0);
    fix.within(INT_FIELD(_onlineGiftGetCount), 0, kOnlineGiftBits, 0);
    for (TextField field : {TEXT_FIELD(_gold), TEXT_FIELD(_killCount), TEXT_FIELD(_hitCount),
                            TEXT_FIELD(_totalGold), TEXT_FIELD(_critCount)})
        fix.counterText(field);

    // The Repairer writes into r, so this reads the stage as already corrected. Stage 4 allows
    // waves 0 to 4 and stage 5 allows 0 to 9; wave 7 on stage 4 goes back to 0.
    const int waves = r._stageIndex < kEarlyStages ? kEarlyStageWaves : kLaterStageWaves;
    fix.within(INT_FIELD(_waveIndex), 0, waves - 1, 0);
    fix.within(INT_FIELD(_headIndex), 0, rules::HEAD_COUNT - 1, 0);

    // -1 marks a claimed task; anything lower means nothing.
    for (IntField field : {INT_FIELD(_dailyProgress_00), INT_FIELD(_dailyProgress_01),
                           INT_FIELD(_dailyProgress_03), INT_FIELD(_dailyProgress_04)}) {
        fix.atLeast(field, -1, 0);
        fix.atMost(field, kMaxCount);
    }

    // Entries are in the order of the checks above; an empty list tells the loader that the record
    // was left as it was.
    return fix.take();
}

}  // namespace saverepair
