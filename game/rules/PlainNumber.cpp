#include "rules/PlainNumber.h"

#include <sstream>

namespace rules {

std::string plainNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace rules
