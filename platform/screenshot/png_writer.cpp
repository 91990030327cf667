#include "platform/screenshot/png_writer.hpp"

#include <png.h>

#include <vector>

#include "platform/outside_text.hpp"

namespace platform::screenshot {

void write_png(const std::string& path, const Image& image, const KeptFile& kept) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // libpng's simplified interface keeps its longjmp error handling inside the library, so no
  // jump crosses C++ frames; it answers 0 and leaves the reason in `message`. The first call
  // sizes the picture, the second writes it.
  png_alloc_size_t size = 0;
  std::vector<char> bytes;
  bool encoded =
      png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr) != 0;
  if (encoded) {
    bytes.resize(size);
    encoded = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0,
                                        nullptr) != 0;
  }
  const std::string reason = png.message;
  png_image_free(&png);
  try {
    if (!encoded)
      throw HostFileError(escaped_outside_text(path) + ": " + reason, 0);
    replace_regular_file(path, std::string_view(bytes.data(), size), kept);
  } catch (const HostFileError& error) {
    throw ScreenshotError(std::string("cannot write the screenshot ") + error.what());
  }
}

}  // namespace platform::screenshot
