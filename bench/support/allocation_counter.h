#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Heap allocations made by this program so far (every operator new, counted on all threads).
uint64_t allocationCount();

// Heap allocations of steady frames: runs `frames` frames (the same ones on every run, before
// the measured loop), reports the allocations per frame and marks the run failed when they are
// more than `allowedPerFrame`. The program then exits with an error, so the smoke run of CI
// catches a frame that starts allocating.
constexpr int kCountedFrames = 120;

void reportFrameAllocations(benchmark::State& state, double perFrame, double allowedPerFrame);

template <class Step>
void checkSteadyFrames(benchmark::State& state, double allowedPerFrame, Step step) {
    const uint64_t before = allocationCount();
    for (int i = 0; i < kCountedFrames; ++i) step();
    reportFrameAllocations(state, static_cast<double>(allocationCount() - before) / kCountedFrames,
                           allowedPerFrame);
}

}  // namespace bench
