#pragma once
// Writes an image to a PNG file: 8-bit RGB, no filter, the pixels in one zlib stream.
#include <stdexcept>
#include <string>

#include "platform/screenshot/image.hpp"

namespace platform::screenshot {

class ScreenshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces the file at `path`; throws ScreenshotError with the system's reason when it cannot.
void write_png(const std::string& path, const Image& image);

}  // namespace platform::screenshot
