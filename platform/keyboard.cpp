/*
 * Turns keys into the strings INKEY$ gives, and holds waiting keys first in, first out up to a
 * fixed capacity.
 */
#include "platform/keyboard.hpp"

namespace platform {

namespace {
// The brace list makes exactly two bytes; a plain string literal would end at its leading NUL.
// Home, scan code 71, becomes the bytes 0 and 71.
std::string extended(std::uint8_t scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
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
  }
  return {};
}

bool Keyboard::push(Key key) {
  // With 15 keys waiting the sixteenth is refused and the older ones stay, so a caller that
  // ignores the result loses the new key.
  if (buffer_.size() >= capacity)
    return false;
  buffer_.push_back(key);
  return true;
}

std::optional<Key> Keyboard::read_key() {
  if (buffer_.empty())
    return std::nullopt;
  Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

}  // namespace platform
