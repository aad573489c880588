/*
 * Sets up a scene with the director's design size, or DESIGN_SIZE when there is no director.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace eng {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    Director* director = Director::current();
    setContentSize(director ? director->getDesignSize() : DESIGN_SIZE);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    return true;
}

}  // namespace eng
