/*
 * Copies a rectangle of screen cells row by row into one vector and finds them again by their
 * screen position.
 */
#include "platform/toolkit/saved_area.hpp"

namespace platform::toolkit {

SavedArea::SavedArea(const Screen& screen, Corners area) : area_(area) {
  cells_.reserve(static_cast<std::size_t>(area.height() * area.width()));
  for (int row = area.top_row; row <= area.bottom_row; ++row)
    for (int column = area.left_column; column <= area.right_column; ++column) {
      const bool on_screen =
          row >= 1 && row <= screen_rows && column >= 1 && column <= screen_columns;
      // Cells off the screen are stored as default ones, so the index sum holds for the whole
      // rectangle.
      cells_.push_back(on_screen ? screen.cell(row, column) : Cell{});
    }
}

Cell& SavedArea::at(int row, int column) {
  // In an area from row 5, column 10, 10 wide, the cell at row 6, column 12 has index 1 * 10 + 2 =
  // 12.
  return cells_.at(static_cast<std::size_t>((row - area_.top_row) * area_.width() +
                                            (column - area_.left_column)));
}

const Cell& SavedArea::at(int row, int column) const {
  return const_cast<SavedArea*>(this)->at(row, column);
}

}  // namespace platform::toolkit
