#pragma once
#include <string>

#include <gtest/gtest.h>
#include "engine/geometry.h"

#include "engine/node.h"
#include "toolkit/findChild.h"

// Reading the node tree in tests.

// The node `name` below scope (kt::findChild), of kind T; a test failure naming it when there
// is none.
template <class T = eng::Node>
T* nodeOf(eng::Node* scope, const std::string& name) {
    T* node = dynamic_cast<T*>(kt::findChild(scope, name));
    if (!node) {
        ADD_FAILURE() << "no node \"" << name << "\" of the kind asked for under \""
                      << (scope ? scope->getName() : std::string("(no scope)")) << "\"";
    }
    return node;
}

// The string of a text or bitmap-font node; a test failure and "" for any other node.
std::string textOf(eng::Node* text);
// The string of the text or bitmap-font node `name` below scope; "<no text NAME>" when there
// is none.
std::string textOf(eng::Node* scope, const std::string& name);
// True when the node `name` below scope exists and is visible.
bool visible(eng::Node* scope, const std::string& name);
// Where the node's content box lies in design space (scales and rotations of its ancestors
// applied), as an upright rectangle.
eng::Rect worldRect(eng::Node* node);

// Every node of the tree, depth first in drawing order: its kind, name, tag, z-order, geometry,
// look, text, running actions and update. Two trees that read the same draw the same and go
// on the same way (what their timelines and updates do next aside).
std::string describeTree(const eng::Node* root);
