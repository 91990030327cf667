#pragma once
// A scratch copy of the bundled example (the site and SYLVANET.EXE), made the way
// scripts/run-example.sh makes it, and the index updater that runs on it.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace e2e {

std::filesystem::path index_updater_program();

class ExampleCopy {
 public:
  ExampleCopy();
  // Drive C: and the folder the index updater starts in.
  const std::filesystem::path& root() const { return folder_.path(); }
  std::filesystem::path index_page() const { return root() / "site" / "INDEX.HTM"; }
  std::string read(std::string_view relative) const { return folder_.read(relative); }
  // The index updater on this copy, with `environment` only (DOS_DRIVE_C is added in front).
  test_support::ProcessResult run(const std::vector<std::string>& arguments,
                                  std::vector<std::string> environment) const;

 private:
  test_support::TempFolder folder_;
};

}  // namespace e2e
