#pragma once
#include <functional>

namespace kt {

// The state machine every battle entity runs on. A requested state takes effect at the next
// run(), so the state read after run() holds for the rest of that frame.
class KtState {
public:
    using Callback = std::function<void(int)>;

    KtState(Callback onEnter, Callback onLeave);

    // now = false only records the request; now = true switches at once, with both callbacks.
    void setState(int s, bool now = false);
    // Runs every frame for every entity: kept inline.
    void run(float dt) {
        if (nextState != noneState) {
            change();
        } else {
            stateTime += dt;
        }
        totalTime += dt;
    }
    // Back to the state of a new machine (the callbacks stay).
    void reset();

    // The callbacks come first so that the numbers run() reads sit beside the entity's own
    // fields, which are read in the same frame.
    Callback onEnter;
    Callback onLeave;
    // Read freely; change the state only through setState.
    const int noneState = -255;
    int state = 0;
    int nextState = noneState;
    float stateTime = 0;
    float totalTime = 0;

private:
    void change();
};

}  // namespace kt
