#pragma once
// libvterm as an independent terminal for tests: it shows what the renderer wrote, and its
// keyboard and mouse encoders give the bytes a real terminal sends.
#include <vterm.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.hpp"

namespace test_support {

struct EmulatedCell {
  char32_t glyph = 0;
  // As libvterm's own palette shows them.
  platform::Rgb foreground, background;
  // The palette numbers of colours set by number (SGR 38;5 / 48;5).
  std::optional<int> foreground_index, background_index;
  bool blink = false;
  bool reverse = false;  // the colours above as set, to be swapped for the eye
};

class VtermEmulator {
 public:
  VtermEmulator(int rows, int columns);
  ~VtermEmulator();
  VtermEmulator(const VtermEmulator&) = delete;
  VtermEmulator& operator=(const VtermEmulator&) = delete;

  // Bytes a program writes to the terminal.
  void feed(std::string_view bytes);
  void resize(int rows, int columns);

  // 0-based cell; an erased cell's glyph is a space.
  EmulatedCell cell(int row, int column) const;
  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  // VTERM_PROP_MOUSE_NONE, _CLICK, _DRAG or _MOVE, as the program switched it.
  int mouse_mode() const { return mouse_mode_; }

  // What the terminal sends for a key, a typed character, a mouse move (0-based cell) or a
  // button (1 left, 2 middle, 3 right, 4 and 5 the wheel).
  std::string key(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
  std::string character(char32_t character, VTermModifier modifiers = VTERM_MOD_NONE);
  std::string mouse_move(int row, int column);
  std::string mouse_button(int button, bool pressed);

 private:
  static void on_output(const char* bytes, size_t length, void* user);
  static int on_termprop(VTermProp property, VTermValue* value, void* user);
  std::string take_output();

  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  std::string output_;
  bool cursor_visible_ = true;
  int mouse_mode_ = VTERM_PROP_MOUSE_NONE;
};

}  // namespace test_support
