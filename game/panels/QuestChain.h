#pragma once
#include <array>
#include <string_view>

// The story quests, claimed one after the other.
namespace quest {

inline constexpr int QUEST_COUNT = 29;
inline constexpr int GEM_PLACES = 3;

// A reward gem: colour 0..4 and the level shown to the player, 1..11; level 0 is an empty place.
struct Gem {
    int colour = 0;
    int level = 0;
};

struct Quest {
    int targetStage = 0;
    double gold = 0;
    int diamonds = 0;
    std::array<Gem, GEM_PLACES> gems{};
    std::string_view title;
    // Broken into lines here: texts do not wrap.
    std::string_view story;
};

// Quest q of the chain; null past its end (every quest claimed) or before its start.
const Quest* find(int q);

// What the panel shows once the whole chain is claimed.
inline constexpr std::string_view FINISHED_TITLE = "征途圆满";
inline constexpr std::string_view FINISHED_STORY =
    "魔王倒下，大陆重归和平。\n英雄们的故事将被永远传唱，\n而新的冒险仍在远方等待。";

}  // namespace quest
