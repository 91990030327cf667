#pragma once
// Text from outside the program (host paths, settings, script lines) made fit to print: a
// terminal acts on control bytes, so they and whatever is not UTF-8 are shown as escapes, the
// ones the showcase's values use.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Appends the escape of one byte: \r, \n, or \xHH (two upper-case hex digits).
void append_escape(std::string& out, std::uint8_t byte);

// `bytes` with every control character (C0, DEL and the C1 range) and every byte that is not
// part of valid UTF-8 escaped. A backslash is left as it is, so that a text escaped twice reads
// as escaped once and DOS paths keep theirs.
std::string escaped_outside_text(std::string_view bytes);

}  // namespace platform
