#pragma once
// A fresh host folder for a test, removed with everything in it afterwards.
#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Creates a file (and its folders) below the folder, holding `content`.
  std::filesystem::path write(std::string_view relative, std::string_view content = {}) const;
  std::filesystem::path make_folder(std::string_view relative) const;
  std::string read(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
