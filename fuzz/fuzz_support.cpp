/*
 * Prints a broken property to stderr and aborts, and ties a uniquely named host folder to an
 * object's lifetime, ending the same way when the folder cannot be made.
 */
#include "fuzz/fuzz_support.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

void fail(std::string_view fuzzer, std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "%.*s: %.*s: \"%.*s\"\n", static_cast<int>(fuzzer.size()), fuzzer.data(),
               static_cast<int>(what.size()), what.data(), static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

ScratchFolder::ScratchFolder(std::string_view name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  // mkdtemp writes the final name over the X's, so pattern must be writable.
  if (!::mkdtemp(pattern.data()))
    fail("fuzz", "no scratch folder", pattern);
  path_ = std::filesystem::canonical(pattern);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace fuzz
