/*
 * Runs a program to its end in a given folder, with exactly the arguments and environment passed
 * in, and returns its exit status and both output streams. Output goes to files in a scratch
 * folder rather than through pipes, so the parent can simply wait and read them afterwards. A
 * separate helper quotes text for a shell command line; run_process itself uses no shell.
 */
#include "tests/e2e/host_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

#include "tests/support/temp_folder.hpp"

namespace e2e {

namespace {
// The pointers borrow from `texts`, which must stay alive and unchanged while they are used. The
// closing null ends the list, so an empty environment is a lone null.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}
}  // namespace

// A single quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
// Empty text gives '', still one shell word.
std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

ProcessResult run_process(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment,
                          const std::filesystem::path& folder) {
  test_support::TempFolder outputs;
  const auto out_file = outputs.path() / "out";
  const auto err_file = outputs.path() / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // A new session: no controlling terminal, so the program runs headless.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = environment;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes,
                                  pointers(argv).data(), pointers(envp).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number directly.
  if (spawned != 0)
    throw std::runtime_error("cannot start " + program.string());
  int status = 0;
  waitpid(pid, &status, 0);
  // Exit 53 gives 53; death by a signal gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, outputs.read("out"), outputs.read("err")};
}

}  // namespace e2e
