/*
 * Maps an RGB colour to a palette index by weighing two candidates: the cube entry found by taking
 * each channel to its nearest cube level, and the closest grey of the ramp. Both are measured by
 * squared distance, and the smaller distance decides.
 */
#include "platform/terminal/xterm_colours.hpp"

#include <array>
#include <cstdlib>

namespace platform::terminal {

namespace {
constexpr std::array<int, 6> cube_levels = {0, 95, 135, 175, 215, 255};
constexpr int cube_start = 16;
constexpr int grey_start = 232;
constexpr int grey_count = 24;
constexpr int grey_first_level = 8;
constexpr int grey_step = 10;

int distance(Rgb a, int red, int green, int blue) {
  const int dr = a.red - red, dg = a.green - green, db = a.blue - blue;
  return dr * dr + dg * dg + db * db;
}

int nearest_cube_step(int value) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(cube_levels.size()); ++i)
    if (std::abs(cube_levels[i] - value) < std::abs(cube_levels[best] - value))
      best = i;
  return best;
}
}  // namespace

std::uint8_t nearest_xterm_colour(Rgb colour) {
  const int r = nearest_cube_step(colour.red), g = nearest_cube_step(colour.green),
            b = nearest_cube_step(colour.blue);
  int best = cube_start + 36 * r + 6 * g + b;
  int best_distance = distance(colour, cube_levels[r], cube_levels[g], cube_levels[b]);
  for (int i = 0; i < grey_count; ++i) {
    const int level = grey_first_level + grey_step * i;
    const int d = distance(colour, level, level, level);
    // A tie keeps the cube entry. For 100, 100, 100 the cube offers 95 at distance 75; grey 9,
    // level 98, wins with 12 and gives 241.
    if (d < best_distance) {
      best = grey_start + i;
      best_distance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace platform::terminal
