// One refresh of the file chooser's list as a process of its own, so that a benchmark can time
// it whole and read its peak memory: `file_chooser_refresh SEARCH_TEXT [sorted] [all]` reads
// the list for SEARCH_TEXT ("C:\*.*") with the chooser's options "Trié" and "Tout" as given, on
// a headless machine over the drives of the environment (DOS_DRIVE_C=...), and prints how many
// files it lists and how many other entries (directories, drives).
#include <cstdio>
#include <string_view>

#include "platform/machine/machine.hpp"
#include "tool_library/file_chooser/reading.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: file_chooser_refresh SEARCH_TEXT [sorted] [all]\n");
    return 2;
  }
  tool_library::FileChooserOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "sorted") {
      options.sorted = true;
    } else if (option == "all") {
      options.all_files = true;
    } else {
      std::fprintf(stderr, "file_chooser_refresh: no option %s\n", argv[i]);
      return 2;
    }
  }
  platform::Machine machine({platform::Environment::of_process(), nullptr, nullptr, nullptr});
  const auto contents = tool_library::read_list_contents(machine, argv[1], options);
  const int files = contents.first_directory_index - 1;
  std::printf("%d files, %d other entries\n", files,
              static_cast<int>(contents.entries.size()) - files);
  return 0;
}
