#pragma once
#include <memory>
#include <string>

#include "engine/layout/layout_file.h"
#include "engine/layout/timeline.h"
#include "engine/node.h"

// Layout files (assets/README.md, "Layouts") as node trees and timelines. Each file is read
// and parsed once and kept (the loading screen builds every layout once to warm this cache).
// A missing file, malformed JSON, an unknown kind, a missing field or a bad nested file gives
// an error line naming the file and the fault (and one naming the outer file when a nested
// file is at fault), and a null result; nothing is thrown.
namespace eng::layout {

// The node tree of a file, autoreleased.
Node* createNode(const std::string& file);
// The timeline of a file, autoreleased; run it on a tree built from the same file. A file
// without a timeline gives one with no animations.
Timeline* createTimeline(const std::string& file);

// The node a path names under `root` (names separated by '/', each looked up among the
// descendants of the node before it, depth first; "" is the root); null when there is none.
Node* findNode(Node* root, const std::string& path);

// The parsed file (kept in the current Director's layout cache); null after the error line.
std::shared_ptr<const LayoutFile> loadLayoutFile(const std::string& file);
// Forgets every file the current Director parsed (tests, or content changed on disk).
void clearLayoutCache();

}  // namespace eng::layout
