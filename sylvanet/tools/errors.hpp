#pragma once
// What the library's calls throw. A dialog that cannot be shown is an error of its own, never a
// cancel (a cancel is an empty answer); so are the DOS run-time's errors, input that can never
// come, and a call from a thread the Tools object is not for.
#include <stdexcept>
#include <string>

namespace sylvanet::tools {

// Every failure the library reports. exit_status() is the status a program that ends on it
// returns, as the library's own programs do.
class Error : public std::runtime_error {
 public:
  Error(const std::string& message, int exit_status);
  int exit_status() const noexcept { return exit_status_; }

 private:
  int exit_status_;
};

// A dialog that could not be shown at all, whatever the user would have done: nothing was
// drawn and nothing changed.
class CannotShow : public Error {
 public:
  enum class Reason {
    no_free_window,    // every window handle is in use
    off_the_screen,    // the corners asked for put the window beyond the 80 x 25 screen
    too_small,         // the corners leave no room for the buttons
    buttons_too_wide,  // the button labels do not fit along the window
    no_mouse,          // the dialog is worked by the mouse alone and there is none
  };
  static constexpr int status = 4;
  CannotShow(Reason reason, const std::string& message);
  Reason reason() const noexcept { return reason_; }

 private:
  Reason reason_;
};

// An error of the DOS run-time: its standard message ("Path not found", "Disk full"), its
// number as the exit status, and the file a file statement met ("C:\SITE\INDEX.HTM
// (/srv/site/INDEX.HTM)"), empty when none.
class RunTimeError : public Error {
 public:
  RunTimeError(const std::string& message, int number, std::string file);
  const std::string& file() const noexcept { return file_; }

 private:
  std::string file_;
};

// Input that can never come while a dialog waits for it: no terminal (a headless set-up), or a
// script whose steps are used up.
class NoInput : public Error {
 public:
  static constexpr int status = 6;
  explicit NoInput(const std::string& message);
};

// Ctrl+C at the terminal (status 130), or the terminal hung up while the hang-up signal was
// ignored (129): the program is meant to end.
class Interrupted : public Error {
 public:
  using Error::Error;
};

// A call from another thread than the one that made the Tools object: the emulated PC, like the
// program it stands for, has one thread.
class WrongThread : public std::logic_error {
 public:
  WrongThread();
};

}  // namespace sylvanet::tools
