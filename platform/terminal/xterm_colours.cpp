/*
 * Maps an RGB colour to a palette index by least squared distance, either among the sixteen ANSI
 * entries or between the nearest colour-cube cell and the nearest grey.
 */
#include "platform/terminal/xterm_colours.hpp"

#include <array>
#include <cstdlib>

namespace platform::terminal {

namespace {
constexpr std::array<int, 6> cube_levels = {0, 95, 135, 175, 215, 255};
constexpr int cube_start = 16;
// The greys follow the cube's 216 cells (16 + 216 = 232) and run from level 8 to 238.
constexpr int grey_start = 232;
constexpr int grey_count = 24;
constexpr int grey_first_level = 8;
constexpr int grey_step = 10;

// Left squared: only the order of distances matters, so no root is needed.
int distance(Rgb a, int red, int green, int blue) {
  const int dr = a.red - red, dg = a.green - green, db = a.blue - blue;
  return dr * dr + dg * dg + db * db;
}

// A tie keeps the lower step: 115 is 20 from both 95 and 135 and gives step 1.
int nearest_cube_step(int value) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(cube_levels.size()); ++i)
    if (std::abs(cube_levels[i] - value) < std::abs(cube_levels[best] - value))
      best = i;
  return best;
}
// ANSI order (red before blue), VGA levels.
constexpr std::array<Rgb, 16> ansi_colours = {{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 85, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 170, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 85, 85},
    {85, 255, 85},
    {255, 255, 85},
    {85, 85, 255},
    {255, 85, 255},
    {85, 255, 255},
    {255, 255, 255},
}};
}  // namespace

std::uint8_t nearest_ansi_colour(Rgb colour) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < ansi_colours.size(); ++i) {
    const Rgb& c = ansi_colours[i];
    const Rgb& b = ansi_colours[best];
    // Strictly less, so a tie keeps the lower index: (85, 0, 0) is as near black as red and gives
    // 0.
    if (distance(colour, c.red, c.green, c.blue) < distance(colour, b.red, b.green, b.blue))
      best = i;
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t nearest_xterm_colour(Rgb colour) {
  const int r = nearest_cube_step(colour.red), g = nearest_cube_step(colour.green),
            b = nearest_cube_step(colour.blue);
  // Rounding each channel alone finds the nearest cell, as the squared distance sums independent
  // channel terms.
  int best = cube_start + 36 * r + 6 * g + b;
  int best_distance = distance(colour, cube_levels[r], cube_levels[g], cube_levels[b]);
  for (int i = 0; i < grey_count; ++i) {
    const int level = grey_first_level + grey_step * i;
    const int d = distance(colour, level, level, level);
    // A grey must be strictly nearer: (128, 128, 128) moves from cube 102 to grey 244, while (4,
    // 4, 4) ties and stays 16.
    if (d < best_distance) {
      best = grey_start + i;
      best_distance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace platform::terminal
