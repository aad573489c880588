#pragma once

// The start-up half of the counters, used by GlobalVariable::init.
namespace rules {

// Reads the five counters back from their save texts; a text that does not parse reads as 0.
void readCounters();
// No write-through during the current clock second.
void holdAutoSaveThisSecond();

}  // namespace rules
