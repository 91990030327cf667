#pragma once
// The terminal device: raw mode while the program runs, and the way back to the settings it
// was found in.
#include <termios.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/screen_placement.hpp"

namespace platform::terminal {

// What restore_terminal puts back.
struct SavedTerminal {
  int fd = -1;
  termios settings{};
};

// Mouse modes off, attributes reset, cursor shown, then `farewell`, then the saved settings
// back (unread input dropped, so mouse reports still in flight do not reach the shell) and
// O_NONBLOCK cleared on the terminal's descriptors. Only async-signal-safe calls: a signal
// handler uses it too.
void restore_terminal(const SavedTerminal& saved, std::string_view farewell = {}) noexcept;

class Tty {
 public:
  // The controlling terminal (/dev/tty), or nullptr when the process has none. Throws
  // RuntimeError (too many files) when no descriptor is left to open it with.
  static std::unique_ptr<Tty> open_controlling();
  // Takes over `fd`, a terminal device, and saves its settings.
  explicit Tty(int fd);
  ~Tty();
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  // No line editing, echo or signal keys (Ctrl+C arrives as a byte); output as written.
  void enter_raw_mode();

  int fd() const { return saved_.fd; }
  const SavedTerminal& saved() const { return saved_; }

  void write_all(std::string_view bytes);
  // What has arrived, without waiting: empty when nothing has, nullopt when the terminal is gone
  // (a read fails with EIO once the other end has closed).
  std::optional<std::string> read_available();
  // The window size; 80 x 25 when the device does not know it.
  TerminalSize size() const;

  // Back from raw mode as restore_terminal does; does nothing when not in raw mode.
  void restore(std::string_view farewell);
  bool raw() const { return raw_; }

 private:
  SavedTerminal saved_;
  bool raw_ = false;
};

}  // namespace platform::terminal
