// The event loop: runs the current window until one event is pending.
#include "platform/screen.hpp"
#include "platform/toolkit/frame.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "platform/toolkit/toolkit_host.hpp"

namespace platform::toolkit {

namespace {
// Keys without an event of their own give nothing, so the event loop carries on after them.
std::optional<EventKind> reported_key(KeyName name) {
  switch (name) {
    case KeyName::enter:
      return EventKind::enter;
    case KeyName::tab:
      return EventKind::tab;
    case KeyName::shift_tab:
      return EventKind::shift_tab;
    case KeyName::escape:
      return EventKind::escape;
    case KeyName::up:
      return EventKind::up;
    case KeyName::down:
      return EventKind::down;
    case KeyName::left:
      return EventKind::left;
    case KeyName::right:
      return EventKind::right;
    case KeyName::space:
      return EventKind::space;
    case KeyName::home:
      return EventKind::home;
    case KeyName::end:
      return EventKind::end;
    case KeyName::page_up:
      return EventKind::page_up;
    case KeyName::page_down:
      return EventKind::page_down;
    default:
      return std::nullopt;
  }
}

// True when the key was an editing key and has been applied.
bool edit(EditField& field, const Key& key) {
  // Space, the left and right arrows, home and end are used up here even when they change nothing,
  // so they are not reported as events while a field is edited. Enter, tab, escape, up, down and
  // the page keys fall through to the caller.
  switch (key.name) {
    case KeyName::character:
      // The result is dropped: in a full field the key is still used up, without effect.
      field.type(static_cast<char>(key.character));
      return true;
    case KeyName::space:
      field.type(' ');
      return true;
    case KeyName::backspace:
      field.backspace();
      return true;
    case KeyName::delete_key:
      field.erase();
      return true;
    case KeyName::left:
      field.left();
      return true;
    case KeyName::right:
      field.right();
      return true;
    case KeyName::home:
      field.home();
      return true;
    case KeyName::end:
      field.end();
      return true;
    default:
      return false;
  }
}

// Where on a scroll bar a click fell: an arrow, or the track position.
int scroll_bar_value(int offset, int last) {
  // In a bar of 6 cells `last` is 5, so offsets 1 to 4 are track positions, numbered like the
  // thumb's state. Testing 0 first makes a bar of one cell answer as its first arrow.
  if (offset == 0)
    return scroll_first_arrow;
  if (offset == last)
    return scroll_second_arrow;
  return offset;
}
}  // namespace

// Blocks until something happens that the caller must handle. `focus` is the number of an edit
// field when `editing` is set, otherwise of a button. Keys go before the mouse, which is polled
// only when no key is waiting.
Event Toolkit::run_event_loop(int focus, bool editing) {
  EditField* field = nullptr;
  if (editing) {
    field = find_edit_field(focus);
    if (!field)
      field = first_edit_field();
  }
  std::optional<Event> pending;
  show_focus(focus, editing, field);
  while (!pending) {
    bool acted = false;
    if (const auto key = host_.read_key()) {
      acted = true;
      pending = key_event(*key, field);
    } else {
      const MousePoll poll = mouse_poll(host_);
      const bool down = poll.left == button_down;
      // A press counts once, when the button goes down. left_down_ outlives the call, so a button
      // still held from the press that ended one run does not start a second event in the next.
      const bool pressed = down && !left_down_;
      left_down_ = down;
      if (pressed) {
        acted = true;
        pending = press_event(poll.row, poll.column);
      }
    }
    // Idles only when neither a key nor a press came in. Input that was handled without an event
    // may have moved the edit cursor, so the focus is shown anew.
    if (!acted)
      host_.idle();
    else if (!pending)
      show_focus(focus, editing, field);
  }
  host_.screen().set_cursor_visible(false);
  event_ = *pending;
  return event_;
}

// The edited field gets the key first. A key that it takes is followed by a repaint and no event;
// other keys are translated if they have an event.
std::optional<Event> Toolkit::key_event(const Key& key, EditField* field) {
  if (field && edit(*field, key)) {
    paint_edit_field(*field);
    return std::nullopt;
  }
  if (const auto kind = reported_key(key.name))
    return Event{*kind};
  return std::nullopt;
}

std::optional<Event> Toolkit::press_event(int row, int column) {
  Window* window = current_record();
  // Only the current window takes clicks; there is no switching to another one.
  if (!window || !window->frame().contains(row, column))
    return std::nullopt;
  const Corners frame = window->frame();
  // Tested before the top row, so a press on the close box closes instead of starting a move.
  if (on_close_box(*window, row, column))
    return Event{EventKind::close_box};
  // Resizing starts from the single cell at the bottom right of the frame. A drag that returns
  // false yields no event, and the loop goes on.
  if (window->spec.resizable && row == frame.bottom_row && column == frame.right_column)
    return drag_window(*window, row, column, true) ? std::optional(Event{EventKind::window_resized})
                                                   : std::nullopt;
  if (window->spec.movable && row == frame.top_row)
    return drag_window(*window, row, column, false) ? std::optional(Event{EventKind::window_moved})
                                                    : std::nullopt;
  return click_on_controls(*window, row, column);
}

std::optional<Event> Toolkit::click_on_controls(const Window& window, int row, int column) {
  // The interior is in screen coordinates like the press, while controls are window-relative and
  // are converted before each comparison.
  if (!window.spec.interior.contains(row, column))
    return std::nullopt;
  // Fields come before buttons, so a field wins where the two overlap.
  for (auto& f : edit_fields_) {
    if (!f || f->window() != window.handle || row != window.screen_row(f->row()))
      continue;
    const int first = window.screen_column(f->column());
    if (column < first || column >= first + f->visible_length())
      continue;
    // The cursor moves in the clicked field even if another one is being edited; the event's
    // number lets the caller switch to it.
    f->place_cursor(column - first);
    paint_edit_field(*f);
    return Event{EventKind::edit_field_clicked, f->number()};
  }
  // Visible buttons before area buttons, so a control drawn over an area still takes its click.
  for (const bool areas : {false, true})
    for (const auto& b : buttons_) {
      // The first pass skips area buttons, the second takes nothing else.
      if (!b || b->window != window.handle || (b->kind == ButtonKind::area) != areas)
        continue;
      const Corners e = b->extent();
      const Corners on_screen{window.screen_row(e.top_row), window.screen_column(e.left_column),
                              window.screen_row(e.bottom_row),
                              window.screen_column(e.right_column)};
      if (!on_screen.contains(row, column))
        continue;
      Event event{EventKind::button_clicked, b->number};
      if (b->kind == ButtonKind::area) {
        // Positions count from 1 within the area, so its top left cell gives row 1, column 1.
        event.row = row - on_screen.top_row + 1;
        event.column = column - on_screen.left_column + 1;
      } else if (b->kind == ButtonKind::vertical_scroll_bar) {
        // The height less 1 is the offset of the last cell, the second arrow.
        event.value = scroll_bar_value(row - on_screen.top_row, on_screen.height() - 1);
      } else if (b->kind == ButtonKind::horizontal_scroll_bar) {
        event.value = scroll_bar_value(column - on_screen.left_column, on_screen.width() - 1);
      }
      return event;
    }
  return std::nullopt;
}

// Places the terminal cursor in the edited field or the focused check box or option button. For
// other kinds, such as push buttons, row and column stay 0, and the interior test below then hides
// the cursor.
void Toolkit::show_focus(int focus, bool editing, const EditField* field) {
  Screen& screen = host_.screen();
  const Window* window = current_record();
  int row = 0, column = 0;
  if (window && editing && field) {
    row = window->screen_row(field->row());
    column = window->screen_column(field->cursor_column());
  } else if (const Button* button = window && !editing ? find_button(focus) : nullptr;
             button &&
             (button->kind == ButtonKind::check_box || button->kind == ButtonKind::option)) {
    // The cursor blinks inside the box of a focused check box or option button.
    row = window->screen_row(button->place.top_row);
    // One cell right of the opening bracket, where paint_button puts the mark.
    column = window->screen_column(button->place.left_column + 1);
  }
  const bool shown = window && window->spec.interior.contains(row, column);
  // Moves the cursor only when its position differs, so repeated calls with the same focus do not
  // locate it again.
  if (shown && (screen.cursor_row() != row || screen.cursor_column() != column))
    screen.locate(row, column);
  screen.set_cursor_visible(shown);
}

}  // namespace platform::toolkit
