#pragma once
#include <functional>

// The rules a process that runs the game keeps: who holds the store lock, and what a new
// process starts from.
namespace kt {

// Runs a frame of the drawing thread, or one of its input callbacks, under the store lock;
// every host of the game installs it as its engine's frame guard.
void guardFrame(const std::function<void()>& work);

// Sets every static of the game back to what a new process starts with: the scene manager's
// kept screens, the sound state, the main screen's flags, the loading counters, the layout
// cache, the host's methods and played effects, the save fields (defaults, not dirty, no
// sound answer), the reward and damage queues and the offline time. For the tests and the
// benchmarks, which play many games in one process.
void resetToFreshProcess();

}  // namespace kt
