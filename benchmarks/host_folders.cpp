/*
 * The first request makes a temporary root, and each count gets its own subfolder there, so
 * removing the root clears them all.
 */
#include "benchmarks/host_folders.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchmarks {

HostFolders::~HostFolders() {
  // Receives the error of a failed removal, which would otherwise throw out of the destructor.
  std::error_code ignored;
  if (!root_.empty())
    std::filesystem::remove_all(root_, ignored);
}

const std::filesystem::path& HostFolders::of(int count) {
  if (root_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dos-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      std::abort();
    root_ = pattern;
  }
  // A new count inserts an empty path, which marks a folder still to be made and filled.
  auto& folder = folders_[count];
  if (folder.empty()) {
    folder = root_ / std::to_string(count);
    std::filesystem::create_directory(folder);
    for (int i = 0; i < count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "family member %06d.html", i);
      close(open((folder / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
  }
  return folder;
}

}  // namespace benchmarks
