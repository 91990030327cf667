#pragma once
// The code page 437 characters the toolkit draws with, and the dialogs that draw lines of their
// own.
#include <cstdint>

namespace platform::toolkit {

// The characters of a frame or a box drawn in one kind of line.
struct LineSet {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
  // Where a single-line separator meets the left and the right side.
  std::uint8_t left_join, right_join;
};

inline constexpr LineSet single_lines{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4};  // ┌┐└┘─│├┤
inline constexpr LineSet double_lines{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xC7, 0xB6};  // ╔╗╚╝═║╟╢
inline constexpr std::uint8_t separator_line = 0xC4;                                    // ─
// Where the inner lines of a single-line grid meet its top, each other and its bottom.
inline constexpr std::uint8_t single_top_join = 0xC2;     // ┬
inline constexpr std::uint8_t single_cross = 0xC5;        // ┼
inline constexpr std::uint8_t single_bottom_join = 0xC1;  // ┴

inline constexpr std::uint8_t close_box_mark = 0xFE;    // ■
inline constexpr std::uint8_t thumb_mark = 0xFE;        // ■
inline constexpr std::uint8_t track_shade = 0xB0;       // ░
inline constexpr std::uint8_t arrow_up = 0x1E;          // ▲
inline constexpr std::uint8_t arrow_down = 0x1F;        // ▼
inline constexpr std::uint8_t arrow_left = 0x11;        // ◄
inline constexpr std::uint8_t arrow_right = 0x10;       // ►
inline constexpr std::uint8_t option_mark = 0x07;       // •
inline constexpr std::uint8_t focus_left_mark = 0x10;   // ►
inline constexpr std::uint8_t focus_right_mark = 0x11;  // ◄

// Shadows darken what lies under them: the character stays, dark grey on black.
inline constexpr std::uint8_t shadow_attribute = 0x08;

}  // namespace platform::toolkit
