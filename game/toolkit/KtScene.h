#pragma once
#include <functional>

#include "engine/scene.h"

namespace kt {

// Base of every screen. The scene manager calls reinit() each time a kept screen is entered
// again; the base only starts the screen's music.
class KtScene : public eng::Scene {
public:
    virtual void reinit(int menuType, std::function<void()> callback);
    virtual void playBGM();
};

}  // namespace kt
