#pragma once
// Writes an image to a PNG file: 8-bit RGB, no filter, the pixels in one zlib stream.
#include <stdexcept>
#include <string>

#include "platform/host_files.hpp"
#include "platform/screenshot/image.hpp"

namespace platform::screenshot {

class ScreenshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Puts the picture at `path` as replace_regular_file does (a file `kept` names is left alone);
// throws ScreenshotError with the reason when it cannot.
void write_png(const std::string& path, const Image& image, const KeptFile& kept = nullptr);

}  // namespace platform::screenshot
