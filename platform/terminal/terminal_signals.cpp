#include "platform/terminal/terminal_signals.hpp"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <system_error>

namespace platform::terminal {

namespace {
constexpr std::array ending_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                       SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// A signal handler can reach nothing but process-wide state, so this is the one place the
// terminal keeps any, and only while a guard lives.
struct EmergencyState {
  SavedTerminal saved;
  int wake_read = -1;
  int wake_write = -1;
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t resized = 0;
  std::array<struct sigaction, NSIG> previous{};
  std::array<bool, NSIG> installed{};
};
EmergencyState emergency;

void on_ending_signal(int signal) {
  if (emergency.armed) {
    emergency.armed = 0;
    restore_terminal(emergency.saved);
  }
  // The handler that was there before (the default: the process ends) takes the signal once
  // this one returns.
  ::sigaction(signal, &emergency.previous[signal], nullptr);
  ::raise(signal);
}

void on_resize(int) {
  const int saved_errno = errno;
  emergency.resized = 1;
  const char wake = 1;
  [[maybe_unused]] const ssize_t n = ::write(emergency.wake_write, &wake, 1);
  errno = saved_errno;
}

void install(int signal, void (*handler)(int), bool unless_ignored) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction& previous = emergency.previous[signal];
  ::sigaction(signal, nullptr, &previous);
  if (unless_ignored && previous.sa_handler == SIG_IGN)
    return;
  ::sigaction(signal, &action, nullptr);
  emergency.installed[signal] = true;
}
}  // namespace

SignalGuard::SignalGuard(const SavedTerminal& saved) {
  if (emergency.armed || emergency.wake_read >= 0)
    throw std::logic_error("only one terminal can guard the signals");
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "wake pipe");
  emergency.wake_read = pipe_fds[0];
  emergency.wake_write = pipe_fds[1];
  emergency.saved = saved;
  emergency.resized = 0;
  emergency.installed.fill(false);
  emergency.armed = 1;
  for (int signal : ending_signals) install(signal, on_ending_signal, true);
  install(SIGWINCH, on_resize, false);
}

SignalGuard::~SignalGuard() {
  for (int signal = 0; signal < NSIG; ++signal)
    if (emergency.installed[signal])
      ::sigaction(signal, &emergency.previous[signal], nullptr);
  emergency.installed.fill(false);
  emergency.armed = 0;
  ::close(emergency.wake_read);
  ::close(emergency.wake_write);
  emergency.wake_read = emergency.wake_write = -1;
}

int SignalGuard::wake_fd() const {
  return emergency.wake_read;
}

bool SignalGuard::take_resized() {
  char drained[64];
  while (::read(emergency.wake_read, drained, sizeof drained) > 0) {
  }
  const bool resized = emergency.resized != 0;
  emergency.resized = 0;
  return resized;
}

}  // namespace platform::terminal
