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
  bool alternate_screen = false;  // the program draws on the alternate screen
};

// What becomes of input the program has not read when the terminal is given back.
enum class UnreadInput {
  keep,  // typed ahead: it is the next program's (or the shell's)
  drop,  // it may hold mouse reports or answers meant for this program
};

// Mouse modes off, attributes reset, cursor shown, the alternate screen left, then `farewell`,
// then the saved settings back and O_NONBLOCK cleared on the terminal's descriptors. Only
// async-signal-safe calls: a signal handler uses it too.
void restore_terminal(const SavedTerminal& saved, std::string_view farewell = {},
                      UnreadInput unread = UnreadInput::drop) noexcept;

class Tty {
 public:
  // The controlling terminal (/dev/tty), or nullptr when the process has none. Throws
  // RuntimeError (too many files) when no descriptor is left to open it with.
  static std::unique_ptr<Tty> open_controlling();
  // Takes over `fd`, a terminal device, and saves its settings.
  explicit Tty(int fd);
  virtual ~Tty();
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  // No echo, and nothing read: keys typed meanwhile wait, unseen, in the terminal's own
  // buffer, lines and signal keys as the user left them.
  void enter_quiet_mode();
  // No line editing or echo, and no signal keys (Ctrl+C arrives as a byte); output as written.
  void enter_raw_mode();
  // The user's suspend key (Ctrl+Z), when the user's settings have one: in raw mode it arrives
  // as a byte, for the program to give the terminal back before the job stops.
  std::optional<char> suspend_key() const;
  // The settings of the mode it is in once more, after they were given back for a stop.
  void take_again();

  // Every way back leaves the alternate screen (which the owner enters).
  void draw_on_alternate_screen() { saved_.alternate_screen = true; }

  int fd() const { return saved_.fd; }
  const SavedTerminal& saved() const { return saved_; }

  void write_all(std::string_view bytes);
  // What has arrived, without waiting: empty when nothing has, nullopt when the terminal is gone
  // (a read fails with EIO once the other end has closed).
  std::optional<std::string> read_available();
  // The window size; 80 x 25 when the device does not know it. Virtual, so a test can resize
  // the terminal at the moment it is asked.
  virtual TerminalSize size() const;
  // Puts bytes back into the terminal's input, as if typed (TIOCSTI), just before the restore:
  // false when the system refuses it (a kernel built without it, or not the process's
  // controlling terminal).
  bool give_back(std::string_view bytes);

  // Back to the saved settings as restore_terminal does; does nothing once given back.
  void restore(std::string_view farewell, UnreadInput unread);
  // Taken from the user's settings (quiet or raw), not yet given back.
  bool taken() const { return mode_ != Mode::given_back; }
  bool raw() const { return mode_ == Mode::raw; }

 private:
  enum class Mode { given_back, quiet, raw };
  void set_mode(const termios& settings, Mode mode);

  SavedTerminal saved_;
  Mode mode_ = Mode::given_back;
};

}  // namespace platform::terminal
