#pragma once
// Text helpers for fixed-width screen fields.
#include <cstdint>
#include <string>
#include <string_view>

namespace tool_library {

// A negative width or count is an illegal function call in every routine that takes one.
std::string centre_text(std::string_view text, int width);
std::string left_justify_text(std::string_view text, int width);
std::string& collapse_spaces(std::string& text);
std::string zero_padded_number(std::int32_t number, int digits);
std::string remove_characters(std::string_view text, std::string_view set);
std::string group_thousands(std::int64_t value);
std::string right_justify_text(std::string_view text, int width);

}  // namespace tool_library
