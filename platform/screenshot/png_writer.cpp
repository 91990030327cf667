#include "platform/screenshot/png_writer.hpp"

#include <png.h>

namespace platform::screenshot {

void write_png(const std::string& path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // libpng's simplified interface keeps its longjmp error handling inside the library, so no
  // jump crosses C++ frames; it answers 0 and leaves the reason in `message`.
  const bool written =
      png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
  const std::string reason = png.message;
  png_image_free(&png);
  if (!written)
    throw ScreenshotError("cannot write the screenshot " + path + ": " + reason);
}

}  // namespace platform::screenshot
