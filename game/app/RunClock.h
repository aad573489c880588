#pragma once

// How long the game has really been played in this run: local seconds since kt::init, less
// the time spent paused. Every function takes the store lock, which also guards the save
// fields it feeds.
namespace kt {

// Loads the save, carries a killed run's time into the play time, starts the clock and seeds
// the 48-bit random generator. Once per process, at the loading screen's first step.
void init();
int getRunTime();
int getGameStartTime();
void pause();
void resume();
// Adds this run's time to the play time and asks the engine to end.
void end();
// Only the request to end the engine (the frame loop stops and the scenes are released).
void endEngine();

}  // namespace kt
