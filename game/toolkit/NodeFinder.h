#pragma once
#include <string>
#include <vector>

#include "engine/node.h"
#include "toolkit/findChild.h"

namespace kt {

// Looks up the nodes of a layout by name (findChild) and kind, and names in the log every node
// it could not find, once. Every look-up takes a null scope and answers null without a line:
// the scope's own absence was reported when it was looked up.
class NodeFinder {
public:
    enum class Report {
        EachMiss,     // a line for each node missed, when it is missed
        AllTogether,  // one line naming every node missed, at complete()
    };

    // `owner` opens each line: who looks, and in which file ("main screen: \"x.csb\"").
    explicit NodeFinder(std::string owner, Report report = Report::EachMiss);

    template <class T = eng::Node>
    T* find(eng::Node* scope, const std::string& name) {
        if (!scope) return nullptr;
        T* node = dynamic_cast<T*>(findChild(scope, name));
        if (!node) miss(*scope, name);
        return node;
    }

    // True when every look-up so far found its node; with AllTogether, first logs the misses
    // not yet named.
    bool complete();

private:
    void miss(const eng::Node& scope, const std::string& name);

    std::string owner_;
    Report report_;
    std::vector<std::string> missed_;  // "scope/name"
    std::vector<std::string> unreported_;
};

}  // namespace kt
