/*
 * Remembers failed look-ups by scope and node name, and logs them one by one or gathered into a
 * single line.
 */
#include "toolkit/NodeFinder.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "toolkit/LogTag.h"

namespace kt {

NodeFinder::NodeFinder(std::string owner, Report report)
    : owner_(std::move(owner)), report_(report) {}

void NodeFinder::miss(const eng::Node& scope, const std::string& name) {
    const std::string path = scope.getName() + "/" + name;
    // Scopes that share a name share a path, so the same miss under a second such scope adds no
    // line.
    if (std::find(missed_.begin(), missed_.end(), path) != missed_.end()) return;
    missed_.push_back(path);
    if (report_ == Report::AllTogether) {
        unreported_.push_back("\"" + name + "\"");
        return;
    }
    eng::log(eng::LogLevel::Error, LOG_TAG,
             owner_ + " lacks the node \"" + name + "\" under \"" + scope.getName() +
                 "\" (or it is of another kind)");
}

bool NodeFinder::complete() {
    if (!unreported_.empty()) {
        std::string names;
        for (const std::string& name : unreported_) names += (names.empty() ? "" : ", ") + name;
        eng::log(eng::LogLevel::Error, LOG_TAG,
                 owner_ + " lacks these nodes (or they are of another kind): " + names);
        // Only the names waiting for the log are dropped; missed_ stays, so later calls still
        // return false.
        unreported_.clear();
    }
    return missed_.empty();
}

}  // namespace kt
