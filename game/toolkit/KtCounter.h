#pragma once
#include "engine/ref.h"

namespace kt {

// A number running from one value to another over time. release() drops the reference the
// owner holds, destroying the counter when it was the last.
class KtCounter : public eng::Ref {
public:
    static KtCounter* create(float from, float to, float seconds, float via);

    // With via strictly between from and to, the run lasts as long as it takes to cover
    // to - from at the pace of covering via - from in seconds.
    bool init(float from, float to, float seconds, float via);
    void run(float dt);
    float getNumber() const;
    bool isComplete() const;

    float time = 0;
    float from = 0;
    float to = 0;
    float duration = 0;

private:
    KtCounter() = default;
};

}  // namespace kt
