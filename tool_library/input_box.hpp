#pragma once
// The input box: one text asked in an alert box's window, the question above an edit field in a
// box, "OK" and "Annuler" below.
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Machine;
}

namespace tool_library {

// The longest answer the box takes unless its caller says otherwise.
inline constexpr int input_box_default_length = 64;

// Shows `prompt` (lines separated by "|", each centred) above an edit field that starts with
// `text`, in a window sized to them and to `title` and centred on the screen. The field has the
// focus; Tab and Shift+Tab go round the field, "OK" and "Annuler". Enter in the field or on
// "OK", or a click on "OK", answers the field's text; Escape, the close box, "Annuler" nothing.
// `max_length` (at most the toolkit's 255) bounds the answer. When no window handle is free
// nothing is shown and nothing answered.
std::optional<std::string> input_box(platform::Machine& machine, std::string_view prompt,
                                     std::string_view text, std::string_view title,
                                     int max_length = input_box_default_length);

}  // namespace tool_library
