#include "platform/terminal/terminal_signals.hpp"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "platform/errors.hpp"
#include "platform/terminal/control_sequences.hpp"

namespace platform::terminal {

namespace {
// Every signal whose default action ends the process, but the real-time ones, which the C
// library numbers at run time. SIGKILL cannot be caught.
constexpr std::array ending_signals = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                       SIGBUS,    SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                       SIGALRM,   SIGTERM, SIGSTKFLT, SIGIO,   SIGXCPU, SIGXFSZ,
                                       SIGVTALRM, SIGPROF, SIGPWR,    SIGSYS};
// Every signal whose default action stops the process. SIGSTOP cannot be caught: after it the
// shell may have changed the terminal's settings, which SIGCONT covers.
constexpr std::array stop_signals = {SIGTSTP, SIGTTIN, SIGTTOU};
// Well above MINSIGSTKSZ on any processor's signal frame, and the restore needs little.
constexpr std::size_t alternate_stack_size = 64 * 1024;

// A signal handler can reach nothing but process-wide state, so this is the one place the
// terminal keeps any, and only while a guard lives.
struct EmergencyState {
  SavedTerminal saved;
  int wake_read = -1;
  int wake_write = -1;
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  std::array<struct sigaction, NSIG> previous{};
  std::array<bool, NSIG> installed{};
  // A stack overflow leaves no stack to run a handler on: they run on this one.
  alignas(16) std::array<char, alternate_stack_size> alternate_stack{};
  stack_t previous_stack{};
};
EmergencyState emergency;

void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(emergency.wake_write, &byte, 1);
}

// Only while the program holds the terminal: once given back for a stop, a process continued
// in the background leaves alone the terminal another job now holds.
void give_back(std::string_view farewell = {}) {
  if (!emergency.armed)
    return;
  emergency.armed = 0;
  restore_terminal(emergency.saved, farewell);
}

void on_ending_signal(int signal) {
  give_back();
  // The handler that was there before (the default: the process ends) takes the signal once
  // this one returns.
  ::sigaction(signal, &emergency.previous[signal], nullptr);
  ::raise(signal);
}

void on_stop_signal(int signal) {
  const int saved_errno = errno;
  // The shell's messages go below what the program showed; leaving the alternate screen puts
  // the shell's own cursor back.
  give_back(emergency.saved.alternate_screen ? std::string_view{} : cursor_below_screen);
  // Stopped as the default action stops (the shell reports the signal it was), then on here.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  ::sigaction(signal, &stop, &ours);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  ::raise(signal);  // held while this handler runs, taken at the unblock
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::sigaction(signal, &ours, nullptr);
  // A process group without a parent in the session is not stopped at all, and the continue
  // may have been taken before the stop returned: the terminal is taken again either way.
  emergency.continued = 1;
  wake();
  errno = saved_errno;
}

void stop_for_the_suspend_key() {
  give_back(emergency.saved.alternate_screen ? std::string_view{} : cursor_below_screen);
  // The stop handler then finds the terminal given back and stops this process as the others.
  ::kill(0, SIGTSTP);
}

void on_continue(int) {
  const int saved_errno = errno;
  emergency.continued = 1;
  wake();
  errno = saved_errno;
}

void on_resize(int) {
  const int saved_errno = errno;
  emergency.resized = 1;
  wake();
  errno = saved_errno;
}

void install(int signal, void (*handler)(int), bool unless_ignored) {
  struct sigaction action {};
  action.sa_handler = handler;
  // With the stop signals held, a handler may set the terminal back even when the shell has
  // already taken it over (the rest of a job stopped first): a process in the background that
  // changes the settings would otherwise be stopped halfway.
  sigemptyset(&action.sa_mask);
  for (int stop : stop_signals) sigaddset(&action.sa_mask, stop);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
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
  // A pipe fails only for want of a descriptor, the process's or the system's.
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0)
    throw RuntimeError(ErrorKind::too_many_files);
  emergency.wake_read = pipe_fds[0];
  emergency.wake_write = pipe_fds[1];
  emergency.saved = saved;
  emergency.resized = 0;
  emergency.continued = 0;
  emergency.installed.fill(false);
  stack_t own{};
  own.ss_sp = emergency.alternate_stack.data();
  own.ss_size = emergency.alternate_stack.size();
  ::sigaltstack(&own, &emergency.previous_stack);
  emergency.armed = 1;
  for (int signal : ending_signals) install(signal, on_ending_signal, true);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) install(signal, on_ending_signal, true);
  for (int signal : stop_signals) install(signal, on_stop_signal, true);
  install(SIGCONT, on_continue, false);
  install(SIGWINCH, on_resize, false);
}

SignalGuard::~SignalGuard() {
  for (int signal = 0; signal < NSIG; ++signal)
    if (emergency.installed[signal])
      ::sigaction(signal, &emergency.previous[signal], nullptr);
  emergency.installed.fill(false);
  emergency.armed = 0;
  ::sigaltstack(&emergency.previous_stack, nullptr);
  ::close(emergency.wake_read);
  ::close(emergency.wake_write);
  emergency.wake_read = emergency.wake_write = -1;
}

void SignalGuard::arm() {
  emergency.armed = 1;
}

void SignalGuard::suspend() {
  stop_for_the_suspend_key();
}

int SignalGuard::wake_fd() const {
  return emergency.wake_read;
}

SignalGuard::Pending SignalGuard::take_pending() {
  char drained[64];
  while (::read(emergency.wake_read, drained, sizeof drained) > 0) {
  }
  // A flag is cleared only after it is seen set, so a signal that comes meanwhile is acted on
  // now or at the next wake.
  const auto take = [](volatile sig_atomic_t& flag) {
    if (!flag)
      return false;
    flag = 0;
    return true;
  };
  Pending pending;
  pending.resized = take(emergency.resized);
  pending.continued = take(emergency.continued);
  return pending;
}

}  // namespace platform::terminal
