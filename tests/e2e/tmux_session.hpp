#pragma once
// A detached tmux session on a server of its own, as a real terminal for end-to-end tests: run a
// command in a pane of a given size, read what the pane shows, type. The server's socket and
// configuration live in a scratch folder of the session's, which goes with it.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace test_support {

class TmuxSession {
 public:
  // Whether tmux can be run at all.
  static bool available();

  // A `rows` x `columns` pane running `command` (a shell command line), in UTF-8.
  TmuxSession(int rows, int columns, const std::string& command);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The pane's rows, trailing spaces kept.
  std::vector<std::string> rows() const;
  // The pane's content with the escape sequences of its colours and attributes, rows ending
  // in "\n".
  std::string capture_with_attributes() const;
  // A tmux format expanded for the pane, e.g. "#{mouse_any_flag}".
  std::string format(const std::string& format) const;
  // tmux key names ("Up", "BTab", "C-c") or, with `literal`, text typed as it stands.
  void send_keys(const std::vector<std::string>& keys, bool literal = false) const;
  void resize(int rows, int columns) const;
  // From now on, every byte the pane's program writes is appended to the host file `path`.
  void record_output(const std::string& path) const;
  // The command that attaches a client to this session.
  std::vector<std::string> attach_command() const;

 private:
  std::string tmux(std::vector<std::string> arguments) const;

  TempFolder folder_;
  std::string socket_;
  std::string config_;
};

// Sends `signal` to `pid`, a process the test started; false, and no signal, when the test never
// got its pid (0 or less: kill would signal the test runner's whole process group).
bool signal_started(pid_t pid, int signal);

// A client attached to a session through a pseudo-terminal of its own of `rows` x `columns`, as
// a user's terminal is: bytes sent to it reach tmux as that terminal's input (keys, mouse
// reports), which tmux passes to the pane only as the pane's own modes ask.
class TmuxClient {
 public:
  TmuxClient(const TmuxSession& session, int rows, int columns);
  ~TmuxClient();
  TmuxClient(const TmuxClient&) = delete;
  TmuxClient& operator=(const TmuxClient&) = delete;

  void send(const std::string& bytes) const;

 private:
  int terminal_ = -1;  // the pseudo-terminal's master side
  int pid_ = -1;
  std::thread reader_;  // takes what tmux draws, so it never waits on a full terminal
};

// A mouse report as a terminal sends it in SGR mode, on a 1-based cell: `button` 0 for the
// left one (plus 32 while the pointer moves, 35 for a move with no button held), `end` 'M' for
// a press or a motion, 'm' for a release.
std::string sgr_report(int button, int row, int column, char end);

// Polls `condition` every 20 ms until it holds or `timeout` passes; whether it held.
bool wait_until(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::milliseconds{10000});

}  // namespace test_support
