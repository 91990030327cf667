#pragma once
// Decodes what an xterm-like terminal sends (UTF-8 text, control keys, CSI/SS3 key sequences,
// SGR and X10 mouse reports) into keys and mouse reports. Pure: bytes and the time they were
// read go in, events come out, so the Escape timing can be tested without a terminal.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"

namespace platform::terminal {

// Ctrl+C: the way out of any dialog, as Ctrl+Break was on the original machine.
struct Interrupt {
  friend bool operator==(const Interrupt&, const Interrupt&) = default;
};

// What the terminal answers to the program's questions: where its cursor is (CSI row;column R),
// that it is fine (CSI 0 n), or what it is (CSI ? level ; features c, 22 for colours). No key.
struct TerminalAnswer {
  enum class Kind { cursor_position, status, attributes } kind = Kind::status;
  int row = 0, column = 0;
  int level = 0;        // attributes: 62 and up for the VT220 family and later, which list
  bool colour = false;  // their features, colours among them
  friend bool operator==(const TerminalAnswer&, const TerminalAnswer&) = default;
};

// Mouse reports carry terminal cells (1-based, unclamped); the terminal places them on the
// screen.
using InputEvent = std::variant<Key, MouseReport, Interrupt, TerminalAnswer>;

// How long an ESC waits for the rest of its sequence before it counts as the Escape key: long
// enough for a sequence that arrives in pieces, short enough not to feel slow.
inline constexpr std::chrono::milliseconds escape_wait{40};

class InputDecoder {
 public:
  // Any monotonic time; only differences matter.
  using Time = std::chrono::milliseconds;

  // Decodes `bytes`, read at `now`. An unfinished sequence at the end waits for the next call.
  std::vector<InputEvent> feed(std::string_view bytes, Time now);
  // Gives up on an unfinished sequence that has waited escape_wait: a lone ESC becomes the
  // Escape key and what followed it is decoded on its own.
  std::vector<InputEvent> expire(Time now);
  // When expire() will have something to do, if anything waits.
  std::optional<Time> deadline() const;
  // What waits for the rest of its sequence (a lone ESC above all) gives no event, whatever
  // follows it: the keyboard was emptied while it waited.
  void discard_unfinished();
  // The bytes still waiting for the rest of their sequence, taken out (not those discarded).
  std::string take_unfinished();
  std::size_t unfinished_size() const { return pending_.size(); }

 private:
  enum class Outcome { done, incomplete };
  struct Held {
    bool left = false, middle = false, right = false;
  };

  std::vector<InputEvent> decode(bool give_up);
  Outcome decode_one(std::string_view bytes, std::size_t& used, std::vector<InputEvent>& out);
  Outcome decode_escape(std::string_view bytes, std::size_t& used, std::vector<InputEvent>& out);
  Outcome decode_csi(std::string_view bytes, std::size_t& used, std::vector<InputEvent>& out);
  Outcome decode_sgr_mouse(std::string_view bytes, std::size_t& used, std::vector<InputEvent>& out);
  Outcome decode_x10_mouse(std::string_view bytes, std::size_t& used, std::vector<InputEvent>& out);
  Outcome decode_utf8(std::string_view bytes, std::size_t& used, std::vector<InputEvent>& out);
  void mouse_event(int code, bool released, int row, int column, std::vector<InputEvent>& out);

  std::string pending_;
  std::size_t discarded_ = 0;  // how many of pending_'s first bytes give no event
  Time pending_since_{};
  Held held_;
};

}  // namespace platform::terminal
