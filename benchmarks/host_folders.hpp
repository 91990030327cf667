#pragma once
// Host folders of many files for the benchmarks: empty files with numbered names, made fast.
#include <filesystem>
#include <map>
#include <string_view>

namespace benchmarks {

// Names of the files a folder is filled with: `prefix`, the number in six digits, `suffix`.
struct NumberedNames {
  std::string_view prefix;
  std::string_view suffix;
};

// Creates in `folder` (which exists) the empty files numbered `first` to `last`, both included.
// False when one could not be made.
bool fill_host_folder(const std::filesystem::path& folder, NumberedNames names, int first,
                      int last);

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
