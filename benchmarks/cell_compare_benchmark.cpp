// The floor of a frame after a one-cell change: finding that one cell among the 2,000 cells of
// the screen by comparing them with those the terminal shows, and nothing else.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/screen.hpp"

namespace {

using Cells = std::array<platform::Cell, platform::screen_rows * platform::screen_columns>;

Cells cells_of(const platform::Screen& screen) {
  Cells cells;
  for (int row = 1; row <= platform::screen_rows; ++row)
    for (int column = 1; column <= platform::screen_columns; ++column)
      cells[(row - 1) * platform::screen_columns + column - 1] = screen.cell(row, column);
  return cells;
}

void compare_2000_cells(benchmark::State& state) {
  platform::Screen screen;
  const Cells shown = cells_of(screen);
  screen.put(11, 40, platform::Cell{'X', screen.cell(11, 40).attribute});
  const Cells next = cells_of(screen);
  for (auto _ : state) {
    int changed = 0;
    for (std::size_t i = 0; i < next.size(); ++i) changed += !(next[i] == shown[i]);
    benchmark::DoNotOptimize(changed);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(compare_2000_cells);

}  // namespace

BENCHMARK_MAIN();
