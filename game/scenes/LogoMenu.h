#pragma once
#include <string>

#include "toolkit/KtScene.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The first screen: the notice picture on black for three seconds, then the sound prompt.
class LogoMenu : public kt::KtScene {
public:
    static constexpr float kShowSeconds = 3;

    static LogoMenu* create();
    bool init() override;

    // A black layer over the whole design area with `picture` centred on it, named "advice";
    // the sound prompt shows its picture the same way. Null when it could not be made.
    static eng::Sprite* addNotice(eng::Node* scene, const std::string& picture);
};
