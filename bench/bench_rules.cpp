/*
 * Times number formatting and the hero and gem calculations of the rules, with no engine or scene
 * set up. The hero and gem benchmarks fill static save fields before their loops and do not
 * restore them, so the values stay for whatever runs next in the process.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

using GV = GlobalVariable;

// Gold, damage and hit points of every size the game shows.
constexpr double NUMBERS[] = {0,         7,        999.6,      1234,   123456, 999999,
                              2.5e9,     3.7e14,   5.87814e22, 1.2e45, -1500,  6.08e20,
                              153269542, 45787782, 0.3,        1e100};

void BM_DoubleToString(benchmark::State& state) {
    for (auto _ : state) {
        for (double x : NUMBERS) benchmark::DoNotOptimize(GV::doubleToString(x));
    }
    // Counts numbers, not passes: each pass formats all 16 entries, so the items rate is per
    // number.
    state.SetItemsProcessed(state.iterations() * std::size(NUMBERS));
}
BENCHMARK(BM_DoubleToString);

std::string plainNumberText(double x) {
    // %g keeps six significant digits, so 153269542 becomes 1.5327e+08 and even 1e100 fits easily.
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

void BM_DoubleToStringBaseline(benchmark::State& state) {
    for (auto _ : state) {
        for (double x : NUMBERS) benchmark::DoNotOptimize(plainNumberText(x));
    }
    state.SetItemsProcessed(state.iterations() * std::size(NUMBERS));
}
BENCHMARK(BM_DoubleToStringBaseline);

void recruitAllHeroes() {
    for (int i = 0; i < rules::HERO_COUNT; ++i) SaveData::heroLv(i) = 120 + 10 * i;
}

// The tap damage sums over the heroes; every cache is invalid, as after a level-up of each.
void BM_GetHeroDps(benchmark::State& state) {
    recruitAllHeroes();
    for (auto _ : state) {
        // Reset inside the loop so that no pass starts from levels cached by the last; the fill is
        // timed too.
        GV::heroLv.fill(-9999);
        benchmark::DoNotOptimize(GV::getHeroDps(0));
    }
}
BENCHMARK(BM_GetHeroDps);

void BM_ReloadGemAddition(benchmark::State& state) {
    // s % 5 stays below 16, so every slot gets a different value: slot 7 holds 2 + 112 = 114.
    for (int s = 0; s < GV::GEM_SLOT_COUNT; ++s) SaveData::gemSlot(s) = s % 5 + 16 * s;
    SaveData::_gemLv = 3;
    for (auto _ : state) {
        GV::reloadGemAddition();
        benchmark::DoNotOptimize(GV::gemHeroDps);
    }
}
BENCHMARK(BM_ReloadGemAddition);

}  // namespace
