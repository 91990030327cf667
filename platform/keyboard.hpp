#pragma once
// The keys a program can read, and the BIOS key buffer they wait in.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace platform {

enum class KeyName {
  character,  // a typed character, in code page 437 (Space, Enter's 13 and Backspace's 8 are not)
  enter,
  tab,
  shift_tab,
  escape,
  backspace,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  delete_key,
  space,
  alt,  // Alt held with a printable ASCII key, in `character`: no dialog takes one
};

struct Key {
  KeyName name = KeyName::character;
  std::uint8_t character = 0;  // for KeyName::character

  static Key named(KeyName name) { return Key{name, 0}; }
  static Key typed(std::uint8_t character) {
    return character == ' ' ? Key{KeyName::space, 0} : Key{KeyName::character, character};
  }
  static Key alt(std::uint8_t character) { return Key{KeyName::alt, character}; }
  friend bool operator==(const Key&, const Key&) = default;

  // The key as INKEY$ gives it: one byte, or NUL and the scan code for the extended keys.
  std::string inkey() const;
};

class Keyboard {
 public:
  // The BIOS buffer holds 15 keys; it takes no more until a key is read.
  static constexpr std::size_t capacity = 15;

  // False, keeping nothing, when the buffer is full.
  bool push(Key key);
  // Read a key without waiting.
  std::optional<Key> read_key();
  bool empty() const { return buffer_.empty(); }

 private:
  std::deque<Key> buffer_;
};

}  // namespace platform
