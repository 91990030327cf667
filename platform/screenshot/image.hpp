/*
 * Stores a picture as one packed byte vector with no gap between rows; the constructor fills it
 * with one colour, and reads and writes find a pixel through the same offset.
 */
#pragma once
// A picture in 8-bit RGB, rows top to bottom, as the PNG writer takes it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen.hpp"

namespace platform::screenshot {

struct Image {
  static constexpr std::size_t bytes_per_pixel = 3;

  Image(int width, int height, Rgb fill) : width(width), height(height) {
    pixels.reserve(static_cast<std::size_t>(width) * height * bytes_per_pixel);
    for (int i = 0; i < width * height; ++i)
      pixels.insert(pixels.end(), {fill.red, fill.green, fill.blue});
  }

  Rgb at(int x, int y) const {
    const std::size_t i = offset(x, y);
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  void set(int x, int y, Rgb colour) {
    const std::size_t i = offset(x, y);
    pixels[i] = colour.red;
    pixels[i + 1] = colour.green;
    pixels[i + 2] = colour.blue;
  }

  int width;
  int height;
  std::vector<std::uint8_t> pixels;

 private:
  // In a picture 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36. Coordinates are not
  // checked, so callers must stay within width and height.
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * width + x) * bytes_per_pixel;
  }
};

}  // namespace platform::screenshot
