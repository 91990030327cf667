#pragma once
// Host folders of many files for the benchmarks, made once per size and removed at exit.
#include <filesystem>
#include <map>

namespace benchmarks {

class HostFolders {
 public:
  HostFolders() = default;
  HostFolders(const HostFolders&) = delete;
  HostFolders& operator=(const HostFolders&) = delete;
  ~HostFolders();

  // A folder of `count` empty files with long lower-case names, so that every one needs a
  // hashed short name.
  const std::filesystem::path& of(int count);

 private:
  std::filesystem::path root_;
  std::map<int, std::filesystem::path> folders_;
};

}  // namespace benchmarks
