#pragma once
// A text broken at blanks into lines of a given width, for the help and the menu's results.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace showcase {

// A word longer than `width` stands alone on its line.
std::vector<std::string> wrapped_lines(std::string_view text, std::size_t width);

}  // namespace showcase
