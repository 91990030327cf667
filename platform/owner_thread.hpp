#pragma once
// The thread an object belongs to. A machine is one PC, driven by one thread: its screen, its
// keyboard buffer and its DOS state are not shared. Called from another thread, an object that
// keeps an OwnerThread refuses with an error that says so, where it would otherwise race.
#include <stdexcept>
#include <string>
#include <thread>

namespace platform {

class WrongThread : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class OwnerThread {
 public:
  // `what` names the object in the error, such as "platform::Machine".
  explicit OwnerThread(const char* what) : what_(what) {}

  // Throws WrongThread unless called from the thread that made this.
  void check() const {
    if (std::this_thread::get_id() != owner_)
      throw WrongThread(std::string(what_) +
                        " used from a thread other than the one that made it: one thread "
                        "per machine");
  }

 private:
  std::thread::id owner_ = std::this_thread::get_id();
  const char* what_;
};

}  // namespace platform
