#pragma once
#include <string>
#include <vector>

namespace Vexo {

// The names an enumeration's numbers are written as: names[n] is number n. typeName is what a
// message calls a value of it ("EaseAnim", "line renderer").
struct Choices {
    const char* typeName;
    std::vector<std::string> names;
};

} // namespace Vexo
