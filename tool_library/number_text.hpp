#pragma once
// A number as the run-time prints it.
#include <cstdint>
#include <string>

namespace tool_library {

// Decimal text with one leading blank when the value is not negative, "-" otherwise:
// 5 gives " 5", -5 gives "-5".
std::string number_text(std::int64_t value);

}  // namespace tool_library
