#include "platform/terminal/tty.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <system_error>

#include "platform/errors.hpp"
#include "platform/terminal/control_sequences.hpp"

namespace platform::terminal {

namespace {
constexpr int standard_descriptors = 3;
constexpr std::size_t read_chunk = 4096;
// How long the way out waits for a terminal that reads nothing (stopped by XOFF, its window
// frozen) to take the restore's bytes, so a signal still ends the program at once.
constexpr long restore_write_wait_ms = 300;
constexpr long nanoseconds_per_millisecond = 1000000;
constexpr long milliseconds_per_second = 1000;

void write_fully(int fd, const char* bytes, std::size_t length) noexcept {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;  // the terminal is gone; nothing more can be shown
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

long monotonic_ms() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * milliseconds_per_second + now.tv_nsec / nanoseconds_per_millisecond;
}

// On a non-blocking descriptor: false once the terminal has taken nothing until `deadline`.
bool write_before(int fd, std::string_view bytes, long deadline) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    const long left = deadline - monotonic_ms();
    if (n == 0 || errno != EAGAIN || left <= 0)
      return false;
    pollfd writable{fd, POLLOUT, 0};
    ::poll(&writable, 1, static_cast<int>(left));
  }
  return true;
}

void set_nonblocking(int fd) noexcept {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void clear_nonblocking(int fd) noexcept {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK))
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}
}  // namespace

void restore_terminal(const SavedTerminal& saved, std::string_view farewell,
                      UnreadInput unread) noexcept {
  if (saved.fd < 0)
    return;
  // The descriptor is the program's own opening of the terminal, so its flags are nobody
  // else's; the settings go back even when the terminal took none of the bytes.
  set_nonblocking(saved.fd);
  const long deadline = monotonic_ms() + restore_write_wait_ms;
  const std::string_view reset(terminal_reset, sizeof terminal_reset - 1);
  const std::string_view leave(alternate_screen_off, sizeof alternate_screen_off - 1);
  if (write_before(saved.fd, reset, deadline) &&
      (!saved.alternate_screen || write_before(saved.fd, leave, deadline)))
    write_before(saved.fd, farewell, deadline);
  // Never TCSAFLUSH: it waits until the terminal has read every byte written.
  if (unread == UnreadInput::drop)
    ::tcflush(saved.fd, TCIFLUSH);
  ::tcsetattr(saved.fd, TCSANOW, &saved.settings);
  // The shell shares the terminal's open file with us through the standard descriptors; left
  // non-blocking, its next read would fail with EAGAIN and it would exit.
  clear_nonblocking(saved.fd);
  termios probe;
  for (int fd = 0; fd < standard_descriptors; ++fd)
    if (::tcgetattr(fd, &probe) == 0)
      clear_nonblocking(fd);
}

std::unique_ptr<Tty> Tty::open_controlling() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Without a descriptor to spare the program would run headless and its dialogs find no
  // terminal: the limit is what went wrong, so it is what ends the program.
  if (fd < 0 && (errno == EMFILE || errno == ENFILE))
    throw RuntimeError(ErrorKind::too_many_files);
  if (fd < 0)
    return nullptr;
  termios settings;
  if (::tcgetattr(fd, &settings) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<Tty>(fd);
}

Tty::Tty(int fd) {
  saved_.fd = fd;
  if (::tcgetattr(fd, &saved_.settings) != 0) {
    const int error = errno;
    ::close(fd);
    throw std::system_error(error, std::generic_category(), "terminal settings");
  }
}

void Tty::set_mode(const termios& settings, Mode mode) {
  // TCSANOW: what was typed before stays in the terminal's buffer, for whoever reads it.
  ::tcsetattr(saved_.fd, TCSANOW, &settings);
  mode_ = mode;
}

void Tty::enter_quiet_mode() {
  termios quiet = saved_.settings;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  set_mode(quiet, Mode::quiet);
}

void Tty::enter_raw_mode() {
  termios raw = saved_.settings;
  cfmakeraw(&raw);
  // Reads return what has arrived at once (poll does the waiting), so the descriptor itself
  // never needs O_NONBLOCK.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  set_mode(raw, Mode::raw);
}

std::optional<char> Tty::suspend_key() const {
  const termios& user = saved_.settings;
  if (!(user.c_lflag & ISIG) || user.c_cc[VSUSP] == _POSIX_VDISABLE)
    return std::nullopt;
  return static_cast<char>(user.c_cc[VSUSP]);
}

void Tty::take_again() {
  if (mode_ == Mode::quiet)
    enter_quiet_mode();
  else if (mode_ == Mode::raw)
    enter_raw_mode();
}

Tty::~Tty() {
  restore({}, UnreadInput::keep);
  ::close(saved_.fd);
}

void Tty::write_all(std::string_view bytes) {
  if (taken())
    write_fully(saved_.fd, bytes.data(), bytes.size());
}

std::optional<std::string> Tty::read_available() {
  std::string bytes;
  std::array<char, read_chunk> buffer;
  for (;;) {
    const ssize_t n = ::read(saved_.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno == EIO && bytes.empty())
      return std::nullopt;
    if (n <= 0)
      break;
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) < buffer.size())
      break;
  }
  return bytes;
}

TerminalSize Tty::size() const {
  winsize window{};
  if (::ioctl(saved_.fd, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0)
    return TerminalSize{};
  return TerminalSize{window.ws_row, window.ws_col};
}

bool Tty::give_back(std::string_view bytes) {
  // Taken in as the user's settings take typed keys (a carriage return as the end of a line),
  // but neither echoed nor taken for a signal key: they were typed while the program ran.
  termios settings = saved_.settings;
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ISIG);
  ::tcsetattr(saved_.fd, TCSANOW, &settings);
  for (char byte : bytes)
    if (::ioctl(saved_.fd, TIOCSTI, &byte) != 0)
      return false;
  return true;
}

void Tty::restore(std::string_view farewell, UnreadInput unread) {
  if (!taken())
    return;
  mode_ = Mode::given_back;
  restore_terminal(saved_, farewell, unread);
}

}  // namespace platform::terminal
