#pragma once
#include <functional>

#include "engine/ref.h"
#include "toolkit/KtScene.h"
#include "toolkit/LayoutAnimation.h"

// A tutorial overlay the main screen adds over itself. It plays its intro once, then its idle
// loop, and closes itself when the player dismisses it: it runs its callback and leaves its
// parent. Type 16 has no animation; type 7 (the gem hint) has no close button and closes once
// a gem sits in slot 0.
class MyHelp : public kt::KtScene {
public:
    static constexpr int kGemHint = 7;
    static constexpr int kStillHint = 16;

    static MyHelp* create(int type, std::function<void()> callback);
    bool init(int type, std::function<void()> callback);
    void update(float dt) override;

    // The layout of a help type; null for a type without one.
    static const char* layoutFile(int type);

    int type = 0;
    eng::RefPtr<eng::Node> layout;
    kt::LayoutAnimation timeline;  // none for type 16
    std::function<void()> callback;
    bool isClose = false;

private:
    bool loadTimeline(const char* file);
    void close();
};
