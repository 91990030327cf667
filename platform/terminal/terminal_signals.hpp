#pragma once
// Signals while the program holds the terminal: a signal that ends the process restores the
// terminal first; a stop gives it back until the process goes on; a resize or a continue wakes
// the wait so the loop can repaint everything.
#include "platform/terminal/tty.hpp"

namespace platform::terminal {

class SignalGuard {
 public:
  // On every signal whose default action ends the process (SIGINT, SIGTERM, SIGHUP, SIGUSR1,
  // SIGPIPE, SIGXFSZ, the real-time signals, the crashes...): the fixed reset string, the saved
  // settings back, then the signal ends the process as it would have. On SIGTSTP, SIGTTIN and
  // SIGTTOU: the same, then the process stops as it would have; once it goes on (SIGCONT),
  // take_pending says so, and the terminal is the loop's to take again. The terminal is only
  // given back while armed: from construction until a stop. A signal the process ignored
  // (nohup) stays ignored. One guard at a time; a host without a descriptor to spare throws
  // RuntimeError.
  explicit SignalGuard(const SavedTerminal& saved);
  // Puts the previous handlers back.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // The terminal is taken again after a stop: the signals give it back from now on.
  void arm();

  // The user's suspend key: the terminal given back first, then the whole job stopped
  // (SIGTSTP to the process group), so that a shell that sees the job stopped never finds the
  // terminal as the program had it. Returns once the process goes on; take_pending says so.
  void suspend();

  // Becomes readable on a resize (SIGWINCH) or a continue; poll it beside the terminal.
  int wake_fd() const;

  struct Pending {
    bool resized = false;
    // The terminal was given back for a stop (or changed by the shell while the process was
    // stopped): its settings and modes must be taken again.
    bool continued = false;
  };
  // What happened since the last call; empties the wake descriptor.
  Pending take_pending();
};

}  // namespace platform::terminal
