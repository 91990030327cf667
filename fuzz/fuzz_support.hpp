#pragma once
// What the fuzzers share: the way a broken property is reported, and scratch folders on the
// host.
#include <filesystem>
#include <string_view>

namespace fuzz {

// Reports the broken property and aborts, which libFuzzer takes as a crash and keeps the input.
[[noreturn]] void fail(std::string_view fuzzer, std::string_view what, std::string_view detail);

// A fresh host folder, removed with everything in it when the fuzzer ends normally.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Canonical, so paths below it can be compared by name.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzz
