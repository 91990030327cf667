/*
 * Turns a key into the bytes a program reads for it, and queues keys in first-in, first-out order
 * up to a fixed capacity. Ordinary keys become one byte; extended and Alt keys become NUL plus a
 * code, which for Alt is looked up by the character's position in keyboard rows. The queue and the
 * translation are independent: keys are stored untranslated.
 */
#include "platform/keyboard.hpp"

#include <string_view>

namespace platform {

namespace {
std::string extended(std::uint8_t scan_code) {
  // The braces build the string from two chars, so the NUL counts: size() is 2, while c_str() read
  // as C text looks empty.
  return std::string{'\0', static_cast<char>(scan_code)};
}

// Alt with a key gives NUL and the key's scan code, as the BIOS does: the US keyboard's rows
// from the Q, A and Z rows, shifted symbols on their unshifted key; Alt+digit, Alt+- and Alt+=
// have codes of their own (120 to 131).
constexpr std::string_view digit_row = "1234567890-=";
constexpr std::string_view shifted_digit_row = "!@#$%^&*()_+";
constexpr std::uint8_t alt_digit_row_codes = 120;
struct KeyRow {
  std::string_view keys, shifted;
  std::uint8_t first_scan_code;
};
// A key's code is its row's first code plus its index, so both strings of a row must keep the same
// order and length: 'd' and 'D' at index 2 give 30 + 2 = 32.
constexpr KeyRow letter_rows[] = {
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};
constexpr std::uint8_t space_scan_code = 57;

std::uint8_t alt_scan_code(std::uint8_t character) {
  const char c = static_cast<char>(character);
  for (std::string_view row : {digit_row, shifted_digit_row})
    if (const auto at = row.find(c); at != std::string_view::npos)
      return static_cast<std::uint8_t>(alt_digit_row_codes + at);
  for (const KeyRow& row : letter_rows)
    for (std::string_view keys : {row.keys, row.shifted})
      if (const auto at = keys.find(c); at != std::string_view::npos)
        return static_cast<std::uint8_t>(row.first_scan_code + at);
  // Space is in no row and ends here, as does any other character the rows lack.
  return space_scan_code;
}
}  // namespace

std::string Key::inkey() const {
  switch (name) {
    case KeyName::character:
      return std::string(1, static_cast<char>(character));
    case KeyName::space:
      return " ";
    case KeyName::enter:
      return "\r";
    case KeyName::tab:
      return "\t";
    case KeyName::escape:
      return "\x1b";
    case KeyName::backspace:
      return "\b";
    case KeyName::shift_tab:
      return extended(15);
    case KeyName::home:
      return extended(71);
    case KeyName::up:
      return extended(72);
    case KeyName::page_up:
      return extended(73);
    case KeyName::left:
      return extended(75);
    case KeyName::right:
      return extended(77);
    case KeyName::end:
      return extended(79);
    case KeyName::down:
      return extended(80);
    case KeyName::page_down:
      return extended(81);
    case KeyName::insert:
      return extended(82);
    case KeyName::delete_key:
      return extended(83);
    case KeyName::alt:
      return extended(alt_scan_code(character));
  }
  // Each KeyName returns above; only a value outside the enum gets an empty string.
  return {};
}

bool Keyboard::push(Key key) {
  if (buffer_.size() >= capacity)
    return false;
  buffer_.push_back(key);
  return true;
}

std::optional<Key> Keyboard::read_key() {
  // front() on an empty deque is undefined, so this test must come first.
  if (buffer_.empty())
    return std::nullopt;
  Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

}  // namespace platform
