#pragma once
// DOS pads fixed-width fields (name fields, labels, entry line columns) with blanks: the text
// without them. Blanks only, not other white space.
#include <string_view>

namespace platform {

std::string_view without_leading_spaces(std::string_view text);
std::string_view without_trailing_spaces(std::string_view text);

}  // namespace platform
