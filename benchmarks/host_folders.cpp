/*
 * Builds folders of numbered empty files under one temporary root, which is made on first use and
 * removed with the object; a count asked for again gets the folder already filled.
 */
#include "benchmarks/host_folders.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchmarks {

namespace {
constexpr NumberedNames hashed_names{"family member ", ".html"};
}  // namespace

bool fill_host_folder(const std::filesystem::path& folder, NumberedNames names, int first,
                      int last) {
  // Relative to the folder's descriptor: no path to build and resolve again per file.
  const int at = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (at < 0)
    return false;
  bool made = true;
  for (int i = first; made && i <= last; ++i) {
    char name[256];
    // Number 7 with the hashed names gives "family member 000007.html". The precision bounds each
    // piece because a string_view need not end in a null.
    std::snprintf(name, sizeof name, "%.*s%06d%.*s", static_cast<int>(names.prefix.size()),
                  names.prefix.data(), i, static_cast<int>(names.suffix.size()),
                  names.suffix.data());
    const int file = openat(at, name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    made = file >= 0;
    if (made)
      close(file);
  }
  close(at);
  return made;
}

HostFolders::~HostFolders() {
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
  // A new count gets an empty path here, which marks its folder as still to be made. References
  // into a std::map stay valid when later counts are added.
  auto& folder = folders_[count];
  if (folder.empty()) {
    folder = root_ / std::to_string(count);
    std::filesystem::create_directory(folder);
    if (!fill_host_folder(folder, hashed_names, 0, count - 1))
      std::abort();
  }
  return folder;
}

}  // namespace benchmarks
