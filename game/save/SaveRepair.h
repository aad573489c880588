#pragma once
#include <string>
#include <vector>

#include "save/SaveRecord.h"

namespace saverepair {

// One field of a loaded record that held a value no play can produce, and what it became.
struct Repair {
    std::string field;
    std::string from;
    std::string to;
};

// Puts back in range what a hand-edited or damaged record made plainly impossible (a level
// below -1, a negative stage, an unknown gem in a slot, ...), so later code never indexes
// outside a table with it. Returns one entry per repaired field.
std::vector<Repair> repair(SaveRecord& record);

}  // namespace saverepair
