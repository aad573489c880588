#pragma once
// What a timeline can set on a node, to compare a node driven one way with one driven another.
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"

struct NodeLook {
    std::string name;
    eng::Vec2 position, scale;
    float rotation;
    uint8_t opacity;
    eng::Color3B color;
    bool visible;
    eng::Rect picture;
    bool operator==(const NodeLook&) const = default;
};

inline NodeLook lookOf(const eng::Node* node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    return NodeLook{node->getName(),
                    node->getPosition(),
                    {node->getScaleX(), node->getScaleY()},
                    node->getRotation(),
                    node->getOpacity(),
                    node->getColor(),
                    node->isVisible(),
                    sprite ? sprite->getTextureRect() : eng::Rect()};
}

// The node and its descendants, depth first.
inline void addLooks(const eng::Node* node, std::vector<NodeLook>& looks) {
    looks.push_back(lookOf(node));
    for (const eng::Node* child : node->getChildren()) addLooks(child, looks);
}
