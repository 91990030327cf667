/*
 * Starts programs with posix_spawn, runs functions in forked children, and collects how either
 * ended. start_child turns a ChildProgram into spawn settings and null-ended pointer arrays, and
 * returns a process id that the caller passes to wait_for_child. The wait status from there, or
 * from run_in_child, still has to go through exit_status_of to become an exit code.
 */
#include "tests/support/child_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace test_support {

namespace {
// The pointers lead into the strings' own buffers, so `texts` must outlive them unchanged. The
// final null marks the end: two strings give three pointers.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// The file actions and attributes of one start, released however it ends.
class SpawnSettings {
 public:
  explicit SpawnSettings(const ChildProgram& child) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    auto open = [&](int descriptor, const std::filesystem::path& path, int flags) {
      if (!path.empty())
        posix_spawn_file_actions_addopen(&actions_, descriptor, path.c_str(), flags, 0600);
    };
    open(0, child.input, O_RDONLY);
    open(1, child.output, O_WRONLY | O_CREAT | O_TRUNC);
    open(2, child.error, O_WRONLY | O_CREAT | O_TRUNC);
    // File actions run in the order they were added, so relative paths of the standard files are
    // opened from this process's folder, before the child changes to its own.
    if (!child.folder.empty())
      posix_spawn_file_actions_addchdir_np(&actions_, child.folder.c_str());
    if (child.new_session)
      posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  // A copy would destroy the same actions and attributes twice.
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};
}  // namespace

pid_t start_child(const ChildProgram& child) {
  const SpawnSettings settings(child);
  std::vector<std::string> argv = {child.program.string()};
  argv.insert(argv.end(), child.arguments.begin(), child.arguments.end());
  std::vector<std::string> envp = child.environment.value_or(std::vector<std::string>{});
  const std::vector<char*> argv_pointers = pointers(argv);
  const std::vector<char*> envp_pointers = pointers(envp);
  // Tests whether a list was given, not whether it has entries: an empty list starts the child
  // with no environment at all.
  char* const* const environment = child.environment ? envp_pointers.data() : environ;
  const bool by_path = child.program.string().find('/') == std::string::npos;
  pid_t pid = 0;
  const int spawned = (by_path ? posix_spawnp : posix_spawn)(
      &pid, child.program.c_str(), settings.actions(), settings.attributes(), argv_pointers.data(),
      environment);
  // posix_spawn returns its error number directly instead of setting errno.
  if (spawned != 0)
    throw std::runtime_error("cannot start " + child.program.string());
  return pid;
}

int wait_for_child(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR only means waiting again.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR)
      throw std::runtime_error("cannot wait for process " + std::to_string(pid));
  return status;
}

int exit_status_of(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// Only the low eight bits of the body's result survive the exit: 256 would be read back as 0.
int run_in_child(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0)
    throw std::runtime_error("fork");
  if (child == 0)
    ::_exit(body());
  return wait_for_child(child);
}

}  // namespace test_support
