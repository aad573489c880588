#pragma once
#include "engine/geometry.h"
#include "toolkit/KtScene.h"

// The sound prompt of every start: a touch ending in the yes square turns sound on for this
// run, one in the no square turns it off, and either goes on to loading. Touches elsewhere do
// nothing; the prompt waits.
class MyMusic : public kt::KtScene {
public:
    static MyMusic* create();
    bool init() override;

private:
    void answer(eng::Vec2 point);

    bool answered_ = false;  // a second finger in the same frame must not start loading twice
};
