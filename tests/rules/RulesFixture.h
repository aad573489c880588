#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/clock.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"

// A new game on a manual clock: every save field at its default, GlobalVariable initialised.
class RulesTest : public ::testing::Test {
protected:
    // Local time 1 700 028 800 (the Unix time plus eight hours).
    static constexpr int64_t START_UNIX_SECONDS = 1700000000;
    static constexpr int START_LOCAL_TIME = START_UNIX_SECONDS + 28800;

    void SetUp() override {
        eng::setClock(&clock);
        resetSaveFields();
        GlobalVariable::damageDatas.clear();
        GlobalVariable::init();
        SaveData::_save = false;
    }

    void TearDown() override { eng::setClock(nullptr); }

    static void resetSaveFields() { SaveData::setRecord(SaveRecord{}); }

    void advanceSeconds(double seconds) { clock.advanceSeconds(seconds); }

    // Sets stored hero levels (index = hero) and refreshes every cache.
    static void setHeroLevels(std::initializer_list<std::pair<int, int>> levels) {
        for (auto [hero, level] : levels) SaveData::heroLv(hero) = level;
        for (int i = 0; i < rules::HERO_COUNT; ++i) GlobalVariable::reloadHeroLv(i);
    }

    eng::ManualClock clock{START_UNIX_SECONDS * 1000000};
};
