#pragma once
#include <string>

#include "engine/node.h"

// Writes the panels share. A layout that lacks a node leaves the panel without it: every
// helper takes a null node and does nothing, so broken content shows up as a missing piece
// (and a failing content test), never as a crash.
namespace panels {

// Text of a text or bitmap-font node.
void setText(eng::Node* node, const std::string& text);
void setVisible(eng::Node* node, bool visible);

}  // namespace panels
