#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Heap allocations made by this program so far (every operator new, counted on all threads).
uint64_t allocationCount();

// Counts the allocations of the measured loop of a frame benchmark. finish() reports them per
// frame and marks the run failed when a frame allocated more than `allowedPerFrame`: the program
// then exits with an error, so the smoke run of CI catches a frame that starts allocating.
class FrameAllocations {
public:
    explicit FrameAllocations(double allowedPerFrame = 0) : allowed_(allowedPerFrame) {}
    void start() { startCount_ = allocationCount(); }
    void finish(benchmark::State& state);

private:
    double allowed_;
    uint64_t startCount_ = 0;
};

}  // namespace bench
