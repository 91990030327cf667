#include "platform/terminal/input_decoder.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace platform::terminal {

namespace {
constexpr char esc = '\x1b';
constexpr std::uint8_t ctrl_c = 0x03;
constexpr std::uint8_t delete_byte = 0x7F;
constexpr std::uint8_t first_printable = 0x20;

// A sequence longer than this is garbage, not a key still arriving.
constexpr std::size_t longest_sequence = 64;
// Parameters are capped well above any coordinate so that long digit runs cannot overflow.
constexpr int parameter_cap = 100000;

// Mouse report codes: the low two bits name the button (3: none), then modifier bits, then
// motion, wheel and the extra buttons.
constexpr int button_bits = 0x03;
constexpr int no_button = 3;
constexpr int motion_bit = 0x20;
constexpr int wheel_and_extra_bits = 0xC0;
constexpr int x10_offset = 32;
constexpr std::size_t x10_length = 6;  // ESC [ M code column row

std::optional<KeyName> csi_final_key(char final) {
  switch (final) {
    case 'A':
      return KeyName::up;
    case 'B':
      return KeyName::down;
    case 'C':
      return KeyName::right;
    case 'D':
      return KeyName::left;
    case 'H':
      return KeyName::home;
    case 'F':
      return KeyName::end;
    case 'Z':
      return KeyName::shift_tab;
    default:
      return std::nullopt;
  }
}

// CSI n ~: the VT220 editing keypad; 1/4 and 7/8 are Home/End as the Linux console, screen and
// rxvt send them.
std::optional<KeyName> csi_tilde_key(int number) {
  switch (number) {
    case 1:
    case 7:
      return KeyName::home;
    case 4:
    case 8:
      return KeyName::end;
    case 2:
      return KeyName::insert;
    case 3:
      return KeyName::delete_key;
    case 5:
      return KeyName::page_up;
    case 6:
      return KeyName::page_down;
    default:
      return std::nullopt;
  }
}

// SS3 forms: cursor keys and Home/End in application cursor mode, and the keypad's Enter.
std::optional<KeyName> ss3_key(char final) {
  if (final == 'M')
    return KeyName::enter;
  if (final == 'Z')
    return std::nullopt;
  return csi_final_key(final);
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int add_digit(int value, char digit) {
  return std::min(value * 10 + (digit - '0'), parameter_cap);
}

// CSI ? level ; feature ; ... c: colours are feature 22.
TerminalAnswer device_attributes(std::string_view parameters) {
  constexpr int colour_feature = 22;
  TerminalAnswer answer{TerminalAnswer::Kind::attributes};
  int value = 0;
  bool first = true;
  for (std::size_t i = 0; i <= parameters.size(); ++i) {
    if (i < parameters.size() && is_digit(parameters[i])) {
      value = add_digit(value, parameters[i]);
      continue;
    }
    if (first)
      answer.level = value;
    else if (value == colour_feature)
      answer.colour = true;
    first = false;
    value = 0;
  }
  return answer;
}

}  // namespace

std::vector<InputEvent> InputDecoder::feed(std::string_view bytes, Time now) {
  pending_ += bytes;
  auto out = decode(false);
  if (pending_.size() > longest_sequence) {
    auto rest = decode(true);
    out.insert(out.end(), rest.begin(), rest.end());
  }
  // Each piece of a sequence that arrives restarts its wait.
  if (!pending_.empty() && !bytes.empty())
    pending_since_ = now;
  return out;
}

std::vector<InputEvent> InputDecoder::expire(Time now) {
  if (pending_.empty() || now - pending_since_ < escape_wait)
    return {};
  return decode(true);
}

std::optional<InputDecoder::Time> InputDecoder::deadline() const {
  if (pending_.empty())
    return std::nullopt;
  return pending_since_ + escape_wait;
}

void InputDecoder::discard_unfinished() {
  discarded_ = pending_.size();
}

std::string InputDecoder::take_unfinished() {
  std::string unfinished = pending_.substr(std::min(discarded_, pending_.size()));
  pending_.clear();
  discarded_ = 0;
  return unfinished;
}

std::vector<InputEvent> InputDecoder::decode(bool give_up) {
  std::vector<InputEvent> out;
  std::size_t position = 0;
  while (position < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(position);
    const std::size_t events_before = out.size();
    std::size_t used = 0;
    if (decode_one(rest, used, out) == Outcome::incomplete) {
      if (!give_up)
        break;
      // Nothing more came in time: an ESC on its own is the Escape key; any other broken piece
      // is dropped a byte at a time.
      if (rest.front() == esc)
        out.emplace_back(Key::named(KeyName::escape));
      used = 1;
    }
    // What began before a discard goes, however it ends.
    if (position < discarded_)
      out.resize(events_before);
    position += used;
  }
  pending_.erase(0, position);
  discarded_ -= std::min(discarded_, position);
  return out;
}

InputDecoder::Outcome InputDecoder::decode_one(std::string_view bytes, std::size_t& used,
                                               std::vector<InputEvent>& out) {
  const auto byte = static_cast<std::uint8_t>(bytes.front());
  used = 1;
  if (byte == static_cast<std::uint8_t>(esc))
    return decode_escape(bytes, used, out);
  if (byte >= 0x80)
    return decode_utf8(bytes, used, out);
  switch (byte) {
    case ctrl_c:
      out.emplace_back(Interrupt{});
      break;
    case '\r':
    case '\n':
      out.emplace_back(Key::named(KeyName::enter));
      break;
    case '\t':
      out.emplace_back(Key::named(KeyName::tab));
      break;
    case '\b':
    case delete_byte:
      out.emplace_back(Key::named(KeyName::backspace));
      break;
    default:
      // Other control characters have no key on the emulated keyboard.
      if (byte >= first_printable)
        out.emplace_back(Key::typed(byte));
      break;
  }
  return Outcome::done;
}

InputDecoder::Outcome InputDecoder::decode_escape(std::string_view bytes, std::size_t& used,
                                                  std::vector<InputEvent>& out) {
  if (bytes.size() < 2)
    return Outcome::incomplete;
  if (bytes[1] == '[')
    return decode_csi(bytes, used, out);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3)
      return Outcome::incomplete;
    if (auto key = ss3_key(bytes[2]))
      out.emplace_back(Key::named(*key));
    used = 3;
    return Outcome::done;
  }
  // ESC with a printable key at once is Alt held with it, as terminals send Alt (ESC [ and
  // ESC O begin sequences). Before anything else (Escape typed twice, a control key) it stays
  // the Escape key, then that key.
  const auto next = static_cast<std::uint8_t>(bytes[1]);
  if (next >= first_printable && next < delete_byte) {
    out.emplace_back(Key::alt(next));
    used = 2;
    return Outcome::done;
  }
  out.emplace_back(Key::named(KeyName::escape));
  used = 1;
  return Outcome::done;
}

InputDecoder::Outcome InputDecoder::decode_csi(std::string_view bytes, std::size_t& used,
                                               std::vector<InputEvent>& out) {
  if (bytes.size() < 3)
    return Outcome::incomplete;
  if (bytes[2] == '<')
    return decode_sgr_mouse(bytes, used, out);
  if (bytes[2] == 'M')
    return decode_x10_mouse(bytes, used, out);
  std::size_t i = 2;
  // The first two parameters when they are plain numbers; the rest is looked at no further.
  int parameters[2] = {0, 0};
  int parameter = 0;
  bool plain = bytes[i] != '?' && bytes[i] != '>';
  for (; i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F; ++i) {
    if (bytes[i] == ';')
      ++parameter;
    else if (!is_digit(bytes[i]))
      plain = false;
    else if (parameter < 2)
      parameters[parameter] = add_digit(parameters[parameter], bytes[i]);
  }
  const int first_parameter = parameters[0];
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i == bytes.size())
    return Outcome::incomplete;
  const char final = bytes[i];
  if (final < 0x40 || final > 0x7E) {
    // A stray byte inside the sequence: what came before it is dropped, the byte decoded anew.
    used = i;
    return Outcome::done;
  }
  used = i + 1;
  if (plain && final == 'R' && parameter == 1) {
    out.emplace_back(
        TerminalAnswer{TerminalAnswer::Kind::cursor_position, parameters[0], parameters[1]});
    return Outcome::done;
  }
  if (plain && final == 'n' && parameter == 0 && first_parameter == 0) {
    out.emplace_back(TerminalAnswer{});
    return Outcome::done;
  }
  if (bytes[2] == '?' && final == 'c') {
    out.emplace_back(device_attributes(bytes.substr(3, i - 3)));
    return Outcome::done;
  }
  // Modifier parameters (CSI 1;5A for Ctrl+Up) leave the key itself as it is.
  const auto key = final == '~' ? csi_tilde_key(first_parameter) : csi_final_key(final);
  if (key)
    out.emplace_back(Key::named(*key));
  return Outcome::done;
}

InputDecoder::Outcome InputDecoder::decode_sgr_mouse(std::string_view bytes, std::size_t& used,
                                                     std::vector<InputEvent>& out) {
  // ESC [ < code ; column ; row M (press or motion) or m (release)
  constexpr int parameter_count = 3;
  int parameters[parameter_count] = {0, 0, 0};
  int index = 0;
  for (std::size_t i = 3; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (is_digit(c)) {
      if (index < parameter_count)
        parameters[index] = add_digit(parameters[index], c);
    } else if (c == ';') {
      ++index;
    } else {
      used = c == 'M' || c == 'm' ? i + 1 : i;
      if ((c == 'M' || c == 'm') && index == parameter_count - 1)
        mouse_event(parameters[0], c == 'm', parameters[2], parameters[1], out);
      return Outcome::done;
    }
  }
  return Outcome::incomplete;
}

InputDecoder::Outcome InputDecoder::decode_x10_mouse(std::string_view bytes, std::size_t& used,
                                                     std::vector<InputEvent>& out) {
  // ESC [ M then code, column and row, each plus 32; the release names no button.
  if (bytes.size() < x10_length)
    return Outcome::incomplete;
  used = x10_length;
  auto value = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]) - x10_offset; };
  const int code = value(3);
  if (code < 0)
    return Outcome::done;
  const bool released = (code & button_bits) == no_button && !(code & motion_bit);
  mouse_event(code, released, value(5), value(4), out);
  return Outcome::done;
}

void InputDecoder::mouse_event(int code, bool released, int row, int column,
                               std::vector<InputEvent>& out) {
  // The emulated mouse has no wheel and two or three buttons.
  if (code & wheel_and_extra_bits)
    return;
  const int button = code & button_bits;
  auto held = [this](int b) -> bool& {
    return b == 0 ? held_.left : b == 1 ? held_.middle : held_.right;
  };
  auto report = [&](MouseReport::Kind kind) {
    out.emplace_back(MouseReport{kind, row, column, held_.left, held_.right, held_.middle});
  };
  if (released) {
    if (button == no_button)
      held_ = Held{};
    else
      held(button) = false;
    report(MouseReport::Kind::release);
  } else if (code & motion_bit) {
    // A motion report may say a button was let go (where the terminal could not see it, outside
    // the window), never that one went down: some terminals name the last button pressed even
    // when none is held (rxvt-unicode's 32 where xterm sends 35).
    const bool still_held = button != no_button && held(button);
    held_ = Held{};
    if (still_held)
      held(button) = true;
    report(MouseReport::Kind::motion);
  } else if (button != no_button) {
    // A press of a button still held: its release was never reported, so it counts now.
    if (held(button)) {
      held(button) = false;
      report(MouseReport::Kind::release);
    }
    held(button) = true;
    report(MouseReport::Kind::press);
  }
}

InputDecoder::Outcome InputDecoder::decode_utf8(std::string_view bytes, std::size_t& used,
                                                std::vector<InputEvent>& out) {
  const auto lead = static_cast<std::uint8_t>(bytes.front());
  const std::size_t length = lead >= 0xF8   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  used = 1;
  if (length == 0)
    return Outcome::done;  // a stray continuation byte or an invalid lead
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= bytes.size())
      return Outcome::incomplete;
    const auto next = static_cast<std::uint8_t>(bytes[k]);
    if ((next & 0xC0) != 0x80) {
      used = k;
      return Outcome::done;
    }
    code_point = (code_point << 6) | (next & 0x3F);
  }
  used = length;
  // Characters the code page lacks cannot be typed on the emulated keyboard.
  if (auto code = unicode_to_cp437(code_point))
    out.emplace_back(Key::typed(*code));
  return Outcome::done;
}

}  // namespace platform::terminal
