#pragma once
// A file open for reading.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos/drive_access.hpp"
#include "platform/dos/open_file.hpp"

namespace platform::dos {

class InputFile final : public OpenFile {
 public:
  // Opens `host_path` beneath the drive's folder `root`. RuntimeError with the mapped message
  // when the host refuses; "File not found" for a path that leads out of the drive.
  InputFile(const DriveRoot& root, const std::filesystem::path& host_path);
  ~InputFile() override;

  void write(std::string_view bytes) override;
  // Up to `count` bytes, fewer at the end of the file.
  std::string read(std::size_t count) override;
  void close() override;

 private:
  int fd_ = -1;
};

}  // namespace platform::dos
