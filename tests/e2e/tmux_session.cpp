#include "tests/e2e/tmux_session.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test_support {

namespace {
constexpr std::chrono::milliseconds poll_interval{20};
}  // namespace

std::string run_capturing(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0)
    throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child < 0)
    throw std::runtime_error("fork");
  if (child == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

bool signal_started(pid_t pid, int signal) {
  return pid > 0 && ::kill(pid, signal) == 0;
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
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
    : socket_("terminal-e2e-" + std::to_string(::getpid()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())),
      config_((std::filesystem::temp_directory_path() / (socket_ + ".conf")).string()) {
  // No status line, so the pane is the whole window. The command runs in bash whatever the
  // user's login shell is (an account such as nobody has none; dash writes its job messages
  // on the pane).
  std::ofstream(config_) << "set -g status off\nset -g default-shell /bin/bash\n";
  tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), command});
}

TmuxSession::~TmuxSession() {
  tmux({"kill-server"});
  std::remove(config_.c_str());
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  std::vector<std::string> argv = {"env", "LC_ALL=C.UTF-8", "tmux", "-u",
                                   "-L",  socket_,          "-f",   config_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_capturing(argv);
}

std::vector<std::string> TmuxSession::rows() const {
  std::istringstream text(tmux({"capture-pane", "-p", "-N"}));
  std::vector<std::string> out;
  for (std::string line; std::getline(text, line);) out.push_back(line);
  return out;
}

std::string TmuxSession::capture_with_attributes() const {
  return tmux({"capture-pane", "-p", "-e", "-N"});
}

std::string TmuxSession::format(const std::string& format) const {
  std::string value = tmux({"display-message", "-p", format});
  if (!value.empty() && value.back() == '\n')
    value.pop_back();
  return value;
}

void TmuxSession::send_keys(const std::vector<std::string>& keys, bool literal) const {
  std::vector<std::string> arguments = {"send-keys"};
  if (literal)
    arguments.push_back("-l");
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::record_output(const std::string& path) const {
  tmux({"pipe-pane", "-O", "cat >> '" + path + "'"});
}

void TmuxSession::resize(int rows, int columns) const {
  tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace test_support
