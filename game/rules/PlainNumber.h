#pragma once
#include <string>

namespace rules {

// The plain number text of the counters' save form and of the panels' small numbers: at most
// six significant digits, in exponent form when large ("5000", "33.33", "1e+06").
std::string plainNumber(double value);

}  // namespace rules
