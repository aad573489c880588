#pragma once
#include <cstdint>

// How long the game has really been played in this run: local seconds since kt::init, less
// the time spent paused. Every function takes the store lock, which also guards the save
// fields it feeds.
namespace kt {

// Loads the save, carries a killed run's time into the play time, starts the clock and seeds
// the 48-bit random generator. Once per process, at the loading screen's first step.
void init();
int getRunTime();
int64_t getGameStartTime();
// The clock stands still from a pause to the resume after it; a second pause or a resume
// without a pause changes nothing. `at` is the local time the host reported the pause or the
// resume at (its workers serve them up to a second later).
void pause(int64_t at);
void resume(int64_t at);
// Adds this run's time to the play time (once) and asks the engine to end.
void end();
// end() has run: pause work that comes later must not store this run's time again.
bool hasEnded();
// Only the request to end the engine (the frame loop stops and the scenes are released).
void endEngine();

}  // namespace kt
