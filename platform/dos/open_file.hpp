#pragma once
// A file open through DOS, held in the handle table.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::dos {

class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Sequential write and read; the mode the file was not opened in is "Bad file mode".
  virtual void write(std::string_view bytes) = 0;
  virtual std::string read(std::size_t count) = 0;
  // Writes out what is buffered and closes; "Disk full" (after closing) when it cannot, an
  // append file then put back as it was before the open.
  virtual void close() = 0;
};

}  // namespace platform::dos
