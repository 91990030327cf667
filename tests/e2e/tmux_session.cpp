/*
 * Drives tmux by running its command line once per request and, for input that must arrive as from
 * a user's terminal, attaches a real client on a pseudo-terminal. Requests to a session go through
 * one helper that names the session's own socket, so they reach that server and no other. The
 * pane's program runs on its own time, so the effect of a request may have to be waited for with
 * the polling helper. A client attaches to a running server, so its session must be made first.
 */
#include "tests/e2e/tmux_session.hpp"

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/host_process.hpp"

namespace test_support {

namespace {
constexpr std::chrono::milliseconds poll_interval{20};
}  // namespace

// Also false when kill itself fails, for example because the process has ended and been reaped.
bool signal_started(pid_t pid, int signal) {
  return pid > 0 && ::kill(pid, signal) == 0;
}

// The report puts the column first, unlike the parameters: button 0, row 14, column 40 and 'M'
// give ESC[<0;40;14M.
std::string sgr_report(int button, int row, int column, char end) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + end;
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the clock, so it runs at least once even with a zero timeout,
  // and once more after the last sleep.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= until)
      return false;
    std::this_thread::sleep_for(poll_interval);
  }
  return true;
}

bool TmuxSession::available() {
  return run_capturing({"sh", "-c", "command -v tmux >/dev/null && echo yes"}) == "yes\n";
}

TmuxSession::TmuxSession(int rows, int columns, const std::string& command)
    : socket_((folder_.path() / "tmux.socket").string()),
      config_((folder_.path() / "tmux.conf").string()) {
  // No status line, so the pane is the whole window. The command runs in bash whatever the
  // user's login shell is (an account such as nobody has none; dash writes its job messages
  // on the pane).
  std::ofstream(config_) << "set -g status off\nset -g default-shell /bin/bash\n";
  // The first command on this socket starts the server, which reads its configuration then: the
  // file has to be written and closed by now.
  tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), command});
}

TmuxSession::~TmuxSession() {
  // Runs before the members are destroyed, so the socket's folder is still there to reach the
  // server through.
  tmux({"kill-server"});
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  // The server options must stand before the tmux command, which the caller's arguments begin
  // with.
  std::vector<std::string> argv = {"env", "LC_ALL=C.UTF-8", "tmux", "-u",
                                   "-S",  socket_,          "-f",   config_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_capturing(argv);
}

std::vector<std::string> TmuxSession::rows() const {
  std::istringstream text(tmux({"capture-pane", "-p", "-N"}));
  std::vector<std::string> out;
  // The newline ending the last row adds no empty row after it.
  for (std::string line; std::getline(text, line);) out.push_back(line);
  return out;
}

std::string TmuxSession::capture_with_attributes() const {
  return tmux({"capture-pane", "-p", "-e", "-N"});
}

std::string TmuxSession::format(const std::string& format) const {
  std::string value = tmux({"display-message", "-p", format});
  // Drops the one newline tmux prints after the value; any other stays.
  if (!value.empty() && value.back() == '\n')
    value.pop_back();
  return value;
}

void TmuxSession::send_keys(const std::vector<std::string>& keys, bool literal) const {
  std::vector<std::string> arguments = {"send-keys"};
  // The flag must come before the keys. With it "Up" is typed as two letters; without it, it is
  // the arrow key.
  if (literal)
    arguments.push_back("-l");
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::record_output(const std::string& path) const {
  // A pane has one pipe at a time, so a second call replaces the first recording.
  tmux({"pipe-pane", "-O", "cat >> '" + path + "'"});
}

std::vector<std::string> TmuxSession::attach_command() const {
  // No locale is set here, unlike in the helper: the client's child process sets its own before it
  // runs this.
  return {"tmux", "-u", "-S", socket_, "-f", config_, "attach"};
}

TmuxClient::TmuxClient(const TmuxSession& session, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  std::vector<std::string> command = session.attach_command();
  // The child gets the other side as its controlling terminal and standard streams, already at the
  // given size when tmux starts.
  const pid_t child = ::forkpty(&terminal_, nullptr, nullptr, &size);
  if (child < 0)
    throw std::runtime_error("forkpty");
  if (child == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // These pointers go into the strings of command, which must stay unchanged until exec replaces
    // the process.
    std::vector<char*> argv;
    for (auto& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  pid_ = child;
  // The descriptor is captured by value, so the thread uses nothing of the object. It ends when
  // read returns 0 or an error.
  reader_ = std::thread([fd = terminal_] {
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
  });
}

TmuxClient::~TmuxClient() {
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // The client's end of the terminal is closed with it: the reader meets the end and stops.
  reader_.join();
  ::close(terminal_);
}

void TmuxClient::send(const std::string& bytes) const {
  [[maybe_unused]] const ssize_t written = ::write(terminal_, bytes.data(), bytes.size());
}

void TmuxSession::resize(int rows, int columns) const {
  // With no status line, the window's size is also the pane's.
  tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace test_support
