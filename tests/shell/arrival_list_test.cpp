/*
 * Checks kt::ArrivalList by playing the same arrivals and removals on it and on a std::vector,
 * then by emptying and refilling it. Entries are shared pointers to numbers: the number tells
 * which entry it is, and a weak pointer tells whether a removed entry is still held somewhere.
 * valuesOf turns either container into plain numbers so that the two can be compared.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "toolkit/ArrivalList.h"

namespace {

using Entry = std::shared_ptr<int>;

// Reads the list twice, by iterator and by index, so a disagreement between the two ways or with
// size() shows up on every call.
std::vector<int> valuesOf(const kt::ArrivalList<Entry>& list) {
    std::vector<int> values;
    for (const Entry& entry : list) values.push_back(*entry);
    EXPECT_EQ(values.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(*list[i], values[i]) << "at " << i;
    return values;
}

std::vector<int> valuesOf(const std::vector<Entry>& list) {
    std::vector<int> values;
    for (const Entry& entry : list) values.push_back(*entry);
    return values;
}

// Each way of use is played on the list and on a vector side by side; after every step both hold
// the same entries in the same order, and every entry that left is let go at once.
TEST(ArrivalList, HoldsWhatAVectorHoldsAfterTheSameStepsAndLetsGoOfWhatLeaves) {
    enum class Leaves { Oldest, Newest, Middle, Anywhere };
    struct Case {
        const char* name;
        Leaves leaves;
        int arrivalsPerStep;  // entries added before each removal
        int steps;
    };
    // All cases start with 40 entries. The steady ones stay at 40, the growing ones gain one per
    // step and end at 240, and the draining one loses one per step, so it runs empty after 40 of
    // its 60 steps and the loop stops there.
    const Case cases[] = {
        {"steady, oldest first (the coins)", Leaves::Oldest, 1, 300},
        {"growing, oldest first", Leaves::Oldest, 2, 200},
        {"steady, newest first", Leaves::Newest, 1, 200},
        {"growing, from the middle", Leaves::Middle, 2, 200},
        {"steady, anywhere", Leaves::Anywhere, 1, 400},
        {"draining, anywhere", Leaves::Anywhere, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed seed repeats the same picks on every run, so a failure can be played again.
        std::mt19937 random(7);
        kt::ArrivalList<Entry> list;
        std::vector<Entry> expected;
        std::vector<std::weak_ptr<int>> left;
        int next = 0;
        const auto arrive = [&] {
            // The vector and the list share one object. Moving the local pointer into the list
            // leaves those two as its only owners, which the expired() check below relies on.
            auto entry = std::make_shared<int>(next++);
            expected.push_back(entry);
            list.emplace_back(std::move(entry));
        };
        for (int i = 0; i < 40; ++i) arrive();
        for (int step = 0; step < c.steps && !expected.empty(); ++step) {
            for (int k = 0; k < c.arrivalsPerStep; ++k) arrive();
            const std::size_t n = expected.size();
            std::size_t i = 0;
            switch (c.leaves) {
                case Leaves::Oldest:
                    i = 0;
                    break;
                case Leaves::Newest:
                    i = n - 1;
                    break;
                case Leaves::Middle:
                    i = n / 2;
                    break;
                case Leaves::Anywhere:
                    // n is at least 1 here, since the loop ends once the vector is empty.
                    i = random() % n;
                    break;
            }
            // The weak pointer is taken before the removal. Once the vector has dropped its share,
            // it expires only if the list has dropped its own too, and has not kept it in a
            // vacated slot.
            left.emplace_back(expected[i]);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
            list.erase(i);
            ASSERT_EQ(valuesOf(list), valuesOf(expected)) << "after step " << step;
            ASSERT_TRUE(left.back().expired()) << "the entry that left is still held";
        }
        list.clear();
        expected.clear();
        EXPECT_TRUE(list.empty());
        arrive();
        EXPECT_EQ(valuesOf(list), valuesOf(expected)) << "a list cleared takes entries again";
    }
}

TEST(ArrivalList, EmptiedFromTheFrontTakesEntriesAgain) {
    kt::ArrivalList<Entry> list;
    // Several rounds, so that whatever the removals at the front leave behind is met by new
    // arrivals.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) list.emplace_back(std::make_shared<int>(round * 10 + i));
        while (!list.empty()) list.erase(0);
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(list.begin(), list.end());
    }
    list.emplace_back(std::make_shared<int>(99));
    EXPECT_EQ(valuesOf(list), std::vector<int>{99});
}

}  // namespace
