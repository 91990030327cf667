/*
 * Wraps one libvterm terminal so that tests can read back what a program drew and obtain the bytes
 * a terminal would send. Fed bytes update libvterm's screen, which the cell and cursor readers
 * query. In the other direction, key and mouse calls make libvterm hand its bytes to a callback
 * that gathers them in output_, which is emptied into the caller's result.
 */
#include "tests/support/vterm_emulator.hpp"

namespace test_support {

// vt_ is declared before screen_, so it is ready when the screen is obtained from it. libvterm
// keeps the addresses of this object and of callbacks_, hence the deleted copies.
VtermEmulator::VtermEmulator(int rows, int columns)
    : vt_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vt_)) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &VtermEmulator::on_output, this);
  callbacks_.settermprop = &VtermEmulator::on_termprop;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
}

VtermEmulator::~VtermEmulator() {
  // Frees the screen layer too, so screen_ needs no release of its own.
  vterm_free(vt_);
}

void VtermEmulator::feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermEmulator::resize(int rows, int columns) {
  vterm_set_size(vt_, rows, columns);
}

EmulatedCell VtermEmulator::cell(int row, int column) const {
  VTermScreenCell shown{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &shown);
  // Takes a copy because libvterm converts the colour in place.
  auto rgb = [this](VTermColor colour) {
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return platform::Rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
  };
  auto index = [](const VTermColor& colour) -> std::optional<int> {
    if (!VTERM_COLOR_IS_INDEXED(&colour))
      return std::nullopt;
    return colour.indexed.idx;
  };
  EmulatedCell out;
  out.foreground_index = index(shown.fg);
  out.background_index = index(shown.bg);
  // A zero first character marks an erased cell; combining characters after the first are dropped.
  out.glyph = shown.chars[0] == 0 ? U' ' : static_cast<char32_t>(shown.chars[0]);
  out.foreground = rgb(shown.fg);
  out.background = rgb(shown.bg);
  out.blink = shown.attrs.blink != 0;
  out.reverse = shown.attrs.reverse != 0;
  return out;
}

int VtermEmulator::cursor_row() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.row;
}

int VtermEmulator::cursor_column() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.col;
}

std::string VtermEmulator::key(VTermKey key, VTermModifier modifiers) {
  vterm_keyboard_key(vt_, key, modifiers);
  return take_output();
}

std::string VtermEmulator::character(char32_t character, VTermModifier modifiers) {
  vterm_keyboard_unichar(vt_, character, modifiers);
  return take_output();
}

std::string VtermEmulator::mouse_move(int row, int column) {
  vterm_mouse_move(vt_, row, column, VTERM_MOD_NONE);
  return take_output();
}

// Carries no position: libvterm reports the cell of the last mouse_move.
std::string VtermEmulator::mouse_button(int button, bool pressed) {
  vterm_mouse_button(vt_, button, pressed, VTERM_MOD_NONE);
  return take_output();
}

// Appends, since one key may arrive in several pieces.
void VtermEmulator::on_output(const char* bytes, size_t length, void* user) {
  static_cast<VtermEmulator*>(user)->output_.append(bytes, length);
}

int VtermEmulator::on_termprop(VTermProp property, VTermValue* value, void* user) {
  auto* self = static_cast<VtermEmulator*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE)
    self->cursor_visible_ = value->boolean;
  if (property == VTERM_PROP_MOUSE)
    self->mouse_mode_ = value->number;
  return 1;
}

// The swap leaves output_ empty, so bytes returned once do not reappear in the next result.
std::string VtermEmulator::take_output() {
  std::string out;
  out.swap(output_);
  return out;
}

}  // namespace test_support
