#pragma once
// Which cells of a text screen were written since the display last showed it (its damage, as
// terminal emulators track it), so a frame visits those cells only: one bit a cell, one a row.
#include <array>
#include <bit>
#include <cstdint>

namespace platform {

template <int Rows, int Columns>
class CellDamage {
  static_assert(Rows <= 32, "one bit a row in a 32-bit word");

 public:
  // 1-based, as the screen's cells.
  void add(int row, int column) {
    rows_ |= std::uint32_t{1} << (row - 1);
    columns_[row - 1][(column - 1) / word_bits] |= std::uint64_t{1} << ((column - 1) % word_bits);
  }
  void add_all() {
    rows_ = all_rows;
    for (auto& row : columns_) row = all_columns;
  }
  void clear() { *this = CellDamage(); }
  bool empty() const { return rows_ == 0; }

  // Calls visit(row, column) for each damaged cell, row by row, left to right.
  template <typename Visit>
  void for_each(Visit visit) const {
    for (std::uint32_t rows = rows_; rows != 0; rows &= rows - 1) {
      const int row = std::countr_zero(rows);
      for (int word = 0; word < words_per_row; ++word)
        for (std::uint64_t bits = columns_[row][word]; bits != 0; bits &= bits - 1)
          visit(row + 1, word * word_bits + std::countr_zero(bits) + 1);
    }
  }

 private:
  static constexpr int word_bits = 64;
  static constexpr int words_per_row = (Columns + word_bits - 1) / word_bits;
  static constexpr std::uint32_t all_rows =
      Rows == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << Rows) - 1;
  using RowBits = std::array<std::uint64_t, words_per_row>;
  static constexpr RowBits every_column() {
    RowBits bits{};
    for (int column = 0; column < Columns; ++column)
      bits[column / word_bits] |= std::uint64_t{1} << (column % word_bits);
    return bits;
  }
  static constexpr RowBits all_columns = every_column();

  std::uint32_t rows_ = 0;
  std::array<RowBits, Rows> columns_{};
};

}  // namespace platform
