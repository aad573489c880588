// A counting global allocator and the main() of the frame benchmarks: the program fails when
// a benchmark found a frame allocating more than it allows.
#include "allocation_counter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// Constant-initialised, so allocations made by static constructors before main() can already count
// on it. Relaxed order is enough, as no other data depends on the number.
std::atomic<uint64_t> allocations{0};
// Set by reportFrameAllocations() and never cleared, so one failing benchmark decides the exit
// code even when later ones pass.
std::atomic<bool> failed{false};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become (100
    // + 63) / 64 * 64 = 128. A size of 0 stays 0 and takes one whole alignment instead.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// Counts for itself instead of calling allocate(), which throws; this form has to return null on
// failure.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// free() takes blocks from both malloc and aligned_alloc, so every delete below can ignore the
// size and alignment it is given.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace bench {

uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void reportFrameAllocations(benchmark::State& state, double perFrame, double allowedPerFrame) {
    state.counters["allocsPerFrame"] = perFrame;
    // An average equal to the allowance passes. With an allowance of 0, 3 allocations in 120
    // frames (0.025 a frame) already fail.
    if (perFrame <= allowedPerFrame) return;
    // SkipWithError() marks only this benchmark's result, so main() needs the flag to return an
    // error.
    failed = true;
    const std::string message = "a steady frame allocates: " + std::to_string(perFrame) +
                                " allocations a frame, allowed " + std::to_string(allowedPerFrame);
    state.SkipWithError(message.c_str());
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize() has removed the flags it knows, so whatever is left is a mistyped option and
    // ends the program before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failed) std::fprintf(stderr, "a frame benchmark found a steady frame allocating\n");
    return failed ? 1 : 0;
}
