#pragma once
// The mouse driver (interrupt 33h functions 0 to 4) in the pixel coordinates of an 8 x 8 cell
// grid, fed by the physical mouse's reports.
#include <cstdint>

namespace platform {

inline constexpr int mouse_cell_pixels = 8;
inline constexpr int mouse_max_x = 639;
inline constexpr int mouse_max_y = 199;

// A report of the physical mouse: the screen cell it is over (1-based, already clamped to
// the 80 x 25 screen) and the buttons held after the event.
struct MouseReport {
  enum class Kind { press, release, motion };
  Kind kind = Kind::motion;
  int row = 1;
  int column = 1;
  bool left = false;
  bool right = false;
  bool middle = false;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// The driver's functions, in AX.
enum MouseFunction : std::uint16_t {
  mouse_reset_function = 0,
  mouse_show_function = 1,
  mouse_hide_function = 2,
  mouse_status_function = 3,
  mouse_set_position_function = 4,
};

struct MouseRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class MouseDriver {
 public:
  explicit MouseDriver(bool installed) : installed_(installed) {}

  bool installed() const { return installed_; }

  // A raw driver call; without a driver nothing changes and the registers come back as given.
  MouseRegisters request(MouseRegisters in);

  // Functions 0 to 4.
  MouseRegisters reset();
  void show();
  void hide();
  MouseRegisters status();  // BX buttons (bit 0 left, 1 right, 2 middle), CX x, DX y
  // Pixels, clamped to the screen (a negative value to its top or left edge).
  void set_position(int x, int y);

  void report(const MouseReport& report);
  // Whether a report from the physical mouse ever came: a terminal may never send one.
  bool has_reported() const { return reported_; }

  bool pointer_visible() const { return installed_ && show_count_ == 0; }
  int pointer_row() const { return y_ / mouse_cell_pixels + 1; }
  int pointer_column() const { return x_ / mouse_cell_pixels + 1; }

 private:
  bool installed_;
  int show_count_ = -1;  // the driver's internal cursor flag: visible at 0
  int x_ = 320;
  int y_ = 96;
  int held_ = 0;     // buttons the physical mouse holds
  int pressed_ = 0;  // buttons pressed since the last status read, so a quick click is not lost
  int last_report_row_ = 0;
  int last_report_column_ = 0;
  bool reported_ = false;
};

}  // namespace platform
