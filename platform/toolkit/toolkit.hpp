#pragma once
// The text-mode window toolkit: windows, drawing inside them, buttons, edit fields, the event
// loop, the alert box and the menu bar switch. The machine owns one; reach it through
// `machine.toolkit()`. The mouse layer (mouse_layer.hpp) stands beside it as plain routines.
//
// Positions of buttons, edit fields, boxes and separators are window-relative: row 1, column 1
// is the top-left interior cell of the current window. Every drawing step hides the mouse
// pointer and shows it again, and nothing is ever drawn outside the screen.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/edit_field.hpp"
#include "platform/toolkit/toolkit_types.hpp"
#include "platform/toolkit/window.hpp"
#include "platform/toolkit/window_stack.hpp"

namespace platform::toolkit {

class ToolkitHost;

class Toolkit {
 public:
  explicit Toolkit(ToolkitHost& host);
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // --- Set-up (toolkit.cpp) ---------------------------------------------------------------
  // Every window, button and edit-field slot free, the window stack empty. The screen is left
  // as it is.
  void initialise_tables();

  // --- Windows (window.cpp) -----------------------------------------------------------------
  // The lowest free handle 1 to 10, 0 when all are in use.
  int free_window_handle() const;
  // Saves the screen beneath, draws the frame, title, close box and shadow, clears the
  // interior in the frame colours and makes the window current, printing from its first
  // interior row. False, with nothing drawn, when the handle is not 1 to 10 or already open,
  // the corners are reversed, or the frame or shadow would leave the screen.
  bool open_window(int handle, const WindowSpec& spec);
  // Puts back the screen beneath and drops the window's buttons and edit fields; the window
  // below becomes current. A window under others may be closed too: what it covered is put
  // back where it shows, and under the windows above it. Nothing happens for a handle that
  // is not open.
  void close_window(int handle);
  // The depth of the window stack.
  int windows_open() const;
  // The current window's handle, 0 when none is open.
  int current_window() const;
  // An open window's interior corners on the screen (all 0 when it is not open).
  Corners interior(int handle) const;
  // Of the current window; 0 when none is open.
  int interior_top_row() const;
  int interior_left_column() const;
  int interior_width() const;
  int interior_height() const;

  // --- Drawing inside the current window (drawing.cpp); nothing when none is open ----------
  // Prints on the print row in the window's text colours, cut to the interior width; the
  // print row then moves down one. Below the interior nothing shows.
  void print_line(LineStyle style, std::string_view text);
  // A box at window-relative corners, in the text colours.
  void draw_box(Corners box, BoxStyle style = BoxStyle::single_line);
  // A horizontal line across the interior on window row `row`, joined to the frame.
  void draw_separator(int row);
  // A screen rectangle scrolled up by `lines` (down when negative; 0, or as many as its height,
  // clears it); the lines it leaves are blanks in 0 on `background`.
  void scroll_clear(Corners area, int lines, int background);

  // --- Buttons of the current window (button.cpp) ------------------------------------------
  // `place` is window-relative. Push buttons, check boxes and option buttons take the cells
  // of their look from place's top-left cell (label length + 4 columns); an area button takes
  // the whole rectangle; a vertical scroll bar the column `place.left_column` from the top to
  // the bottom row, a horizontal one the row `place.top_row` from the left to the right
  // column. A number already open in the window is replaced. False when no window is open or
  // all 50 slots are in use.
  bool open_button(int number, int state, std::string_view label, Corners place, ButtonKind kind);
  // Nothing happens for a button that the current window does not have.
  void set_button_state(int number, int state);
  // 1 <-> 2 for push buttons, check boxes and option buttons; scroll bars and areas keep theirs.
  void toggle_button_state(int number);
  // 0 when the current window has no such button.
  int button_state(int number) const;
  // The positions between a scroll bar's arrows; 0 when it is not a scroll bar.
  int track_length(int number) const;
  // Removes the button and blanks what it drew.
  void delete_button(int number);

  // --- Edit fields of the current window (edit_field.cpp) ---------------------------------
  // `text` up to a NUL byte; `max_length` at most 255. A number already open in the window is
  // replaced. False when no window is open or all 20 slots are in use.
  bool open_edit_field(int number, std::string_view text, int row, int column, Colours colours,
                       int visible_length, int max_length);
  // Empty when the current window has no such field.
  std::string edit_field_text(int number) const;
  // Removes the field and blanks its cells.
  void delete_edit_field(int number);

  // --- Event loop (event_loop.cpp) ---------------------------------------------------------
  // Runs the current window until one event is pending, and returns it (also kept for
  // event()). With `editing`, the focus is on edit field `focus` (the window's first edit
  // field when it has no field of that number): typing, Backspace, Delete, Left, Right, Home,
  // End and Space edit it and are not reported. Otherwise the focus is on button `focus`
  // (0: none). Only the current window takes clicks; a movable window is dragged by its title
  // bar, a resizable one by its bottom-right corner.
  Event run_event_loop(int focus, bool editing);
  // The event the last run of the event loop ended with.
  const Event& event() const { return event_; }

  // Lets the user choose among the current window's push buttons 1 to `count`, the focus on
  // `first_focus` (the first when out of range), drawn in the default state: Enter takes the
  // focused one, a click the one clicked; Tab and Shift+Tab (and Up and Down when
  // `arrows_move_focus`) move the focus, wrapping. Returns the number chosen, 0 for Escape or the
  // close box. (button_choice.cpp)
  int choose_push_button(int count, bool arrows_move_focus = false, int first_focus = 1);

  // --- Alert box (alert_box.cpp) -----------------------------------------------------------
  // A modal window at the interior corners: the message lines (separated by "|") from the
  // first interior row in `style`, a separator line on the row before the last, the push
  // buttons along the last row, the focus on the first. Labels count up to the first empty
  // one; none gives a single "OK". Returns 1 to 3 for the button chosen, 0 for Escape, the
  // close box, corners off the screen, labels that do not fit, or no free handle.
  int alert_box(LineStyle style, std::string_view message, Corners interior,
                std::string_view label1 = {}, std::string_view label2 = {},
                std::string_view label3 = {}, std::string_view title = {});

  // --- Menu bar ------------------------------------------------------------------------------
  // Whether the menu bar reacts to the keyboard and the mouse. The tool library defines no
  // menus; it only switches the checking off before the program ends.
  void set_menu_checking(bool on) { menu_checking_ = on; }
  bool menu_checking() const { return menu_checking_; }

 private:
  Window* window_record(int handle);
  const Window* window_record(int handle) const;
  Window* current_record();
  const Window* current_record() const;
  Button* find_button(int number);
  const Button* find_button(int number) const;
  EditField* find_edit_field(int number);
  const EditField* find_edit_field(int number) const;
  // The current window's first edit field, by number.
  EditField* first_edit_field();
  // Drops the buttons and edit fields of a window that closes.
  void forget_controls(int handle);
  void paint_button(const Button& button);
  void paint_edit_field(const EditField& field);
  // Blanks window-relative cells in the text colours, inside the interior.
  void blank_cells(const Window& window, Corners cells);

  // The event loop's parts (event_loop.cpp, window_drag.cpp).
  std::optional<Event> key_event(const Key& key, EditField* field);
  std::optional<Event> press_event(int row, int column);
  std::optional<Event> click_on_controls(const Window& window, int row, int column);
  // Follows the pointer while the left button is held; true when the window changed.
  bool drag_window(Window& window, int row, int column, bool resizing);
  // Puts the window at new interior corners: moved, its cells carried along; or resized, its
  // frame drawn again and what fits of its interior kept.
  void reshape_window(Window& window, Corners interior, bool resizing);
  void show_focus(int focus, bool editing, const EditField* field);

  ToolkitHost& host_;
  std::array<std::optional<Window>, max_windows + 1> windows_;  // by handle; 0 is unused
  WindowStack stack_;
  std::array<std::optional<Button>, max_buttons> buttons_;
  std::array<std::optional<EditField>, max_edit_fields> edit_fields_;
  Event event_;
  bool menu_checking_ = true;
  // The left button as the event loop saw it last, so a held button is one press, not many.
  bool left_down_ = false;
};

// The lines of an alert box's message, which "|" separates. (alert_box.cpp)
std::vector<std::string_view> alert_message_lines(std::string_view message);

}  // namespace platform::toolkit
