#pragma once
// Toolkit-internal: the screen cells under a window (and its shadow), kept to be put back.
#include <vector>

#include "platform/screen.hpp"
#include "platform/toolkit/toolkit_types.hpp"

namespace platform::toolkit {

class SavedArea {
 public:
  SavedArea() = default;
  // Copies the cells of `area` that lie on the screen.
  SavedArea(const Screen& screen, Corners area);

  const Corners& area() const { return area_; }
  Cell& at(int row, int column);
  const Cell& at(int row, int column) const;

 private:
  Corners area_;
  std::vector<Cell> cells_;
};

}  // namespace platform::toolkit
