/*
 * Switches states and fires the leave and enter callbacks around the switch.
 */
#include "toolkit/KtState.h"

#include <utility>

namespace kt {

KtState::KtState(Callback onEnter, Callback onLeave)
    : onEnter(std::move(onEnter)), onLeave(std::move(onLeave)) {}

void KtState::setState(int s, bool now) {
    nextState = s;
    if (now) change();
}

void KtState::reset() {
    state = 0;
    nextState = noneState;
    stateTime = 0;
    totalTime = 0;
}

void KtState::change() {
    if (onLeave) onLeave(state);
    state = nextState;
    // Cleared before onEnter, so a state requested inside that callback waits for the next run().
    nextState = noneState;
    stateTime = 0;
    if (onEnter) onEnter(state);
}

}  // namespace kt
