#include <gtest/gtest.h>

#include "engine/ref.h"
#include "toolkit/KtCounter.h"

namespace {

struct CounterCase {
    float from, to, seconds, via;
    float duration;
};

class KtCounterRun : public testing::TestWithParam<CounterCase> {};

// Runs whole seconds and reads the number half-way and at the end.
TEST_P(KtCounterRun, RunsForItsDuration) {
    const CounterCase& c = GetParam();
    eng::RefPtr<kt::KtCounter> counter = kt::KtCounter::create(c.from, c.to, c.seconds, c.via);
    ASSERT_TRUE(counter);
    EXPECT_FLOAT_EQ(counter->duration, c.duration);
    EXPECT_FLOAT_EQ(counter->time, 0);

    counter->run(c.duration / 2);
    EXPECT_FALSE(counter->isComplete());
    EXPECT_FLOAT_EQ(counter->getNumber(), (c.from + c.to) / 2);

    counter->run(c.duration / 2);
    EXPECT_TRUE(counter->isComplete());
    EXPECT_FLOAT_EQ(counter->getNumber(), c.to);
    counter->run(5);  // a complete counter no longer counts time
    EXPECT_FLOAT_EQ(counter->time, c.duration);
}

INSTANTIATE_TEST_SUITE_P(Cases, KtCounterRun,
                         testing::Values(
                             // via keeps the pace of 0 -> 100 in one second
                             CounterCase{0, 1000, 1, 100, 10},
                             // via beyond the end: the plain duration
                             CounterCase{0, 1000, 1, 2000, 1},
                             // via at an end is not strictly between
                             CounterCase{0, 1000, 2, 0, 2},
                             // counting down, via between
                             CounterCase{1000, 0, 1, 900, 10}));

TEST(KtCounter, EqualEndsAreCompleteAtOnce) {
    eng::RefPtr<kt::KtCounter> counter = kt::KtCounter::create(5, 5, 3, 4);
    ASSERT_TRUE(counter);
    EXPECT_FLOAT_EQ(counter->duration, 0);
    EXPECT_TRUE(counter->isComplete());
    EXPECT_FLOAT_EQ(counter->getNumber(), 5);
    counter->run(1);
    EXPECT_FLOAT_EQ(counter->time, 0);
}

}  // namespace
