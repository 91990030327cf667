// The file chooser's main loop and event table, the typed text applied, the selected entry
// opened, and the option panel.
#include "tool_library/file_chooser/dialog.hpp"

#include <algorithm>
#include <iterator>

#include "platform/letter_case.hpp"
#include "platform/machine/machine.hpp"
#include "platform/padding.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/drive_services.hpp"
#include "tool_library/file_chooser/directory.hpp"
#include "tool_library/file_chooser/information.hpp"
#include "tool_library/file_chooser/layout.hpp"
#include "tool_library/file_chooser/typed_text.hpp"
#include "tool_library/screen_helpers.hpp"
#include "tool_library/text.hpp"

namespace tool_library {

namespace {
using platform::toolkit::ButtonKind;
using platform::toolkit::check_box_marked;
using platform::toolkit::check_box_unmarked;
using platform::toolkit::Corners;
using platform::toolkit::EventKind;
using platform::toolkit::push_default;
using platform::toolkit::push_normal;

constexpr int edit_field = 1;
using namespace chooser_layout;

constexpr platform::toolkit::Colours edit_colours{0, 7};
// DOS allowed 64 characters, but a search text reaches 79: a current directory of 64, the
// drive, a "\" and a 12-character mask. A cut text would apply the end of a folder name as
// the mask.
constexpr int edit_maximum_length = 80;

// Character 255 is a blank in code page 437: seven characters, as long as the other labels.
constexpr std::string_view infos_label = " Infos\xFF";
constexpr std::string_view option_labels[] = {"Tri\x82", "Long", "Tout"};  // Trié
constexpr int panel_colour = 7;                                            // blanks in 0 on 7

// Entry lines: the name in characters 1 to 12, the dot of a file's extension in character 9,
// and "    [REP]" in characters 13 to 21 for a directory.
constexpr std::size_t name_length = 12;
constexpr std::size_t extension_dot = 8;
constexpr std::size_t size_field = 12;
constexpr std::string_view directory_mark = "    [REP]";

bool is_key_move(EventKind kind) {
  switch (kind) {
    case EventKind::up:
    case EventKind::down:
    case EventKind::left:
    case EventKind::right:
    case EventKind::home:
    case EventKind::end:
    case EventKind::page_up:
    case EventKind::page_down:
      return true;
    default:
      return false;
  }
}

// The stops Tab follows, and Shift+Tab the other way round: each with the push button that has
// the default look while the stop has the focus.
constexpr int edit_field_focus = 0;
constexpr int no_default_look = 0;
struct FocusStop {
  int button;
  int default_look;
};
constexpr FocusStop focus_ring[] = {
    {edit_field_focus, no_default_look}, {list_button, valider_button},
    {valider_button, valider_button},    {annuler_button, annuler_button},
    {infos_button, infos_button},        {sorted_button, no_default_look},
    {long_view_button, no_default_look}, {all_files_button, no_default_look},
};

bool is_check_box(int button) {
  return button >= sorted_button && button <= all_files_button;
}

bool& option_of(FileChooserOptions& options, int button) {
  switch (button) {
    case sorted_button:
      return options.sorted;
    case long_view_button:
      return options.long_view;
    default:
      return options.all_files;
  }
}
}  // namespace

FileChooserDialog::FileChooserDialog(platform::Machine& machine, std::string& search_text,
                                     FileChooserOptions& options, int track_length)
    : machine_(machine),
      search_text_(search_text),
      options_(options),
      list_(options, track_length) {}

std::string FileChooserDialog::run() {
  // The NUL makes the first apply read the list even when the caller passes the very text the
  // chooser would rebuild: the previous search text then differs from every rebuilt one.
  search_text_ += '\0';
  open_edit_field();
  apply_typed_text();
  editing_ = true;
  focus_ = edit_field_focus;
  while (!done_) {
    flush_keyboard(machine_);
    list_.repaint(machine_, focus_);
    handle(machine_.toolkit().run_event_loop(focus_, editing_));
  }
  return result_;
}

void FileChooserDialog::handle(const platform::toolkit::Event& event) {
  switch (event.kind) {
    case EventKind::button_clicked:
      button_clicked(event);
      break;
    case EventKind::edit_field_clicked:
      start_editing();
      break;
    case EventKind::close_box:
    case EventKind::escape:
      finish({});
      break;
    case EventKind::enter:
      enter();
      break;
    case EventKind::tab:
      move_focus(+1);
      break;
    case EventKind::shift_tab:
      move_focus(-1);
      break;
    case EventKind::space:
      space();
      break;
    default:
      if (is_key_move(event.kind) && (focus_ == list_button || focus_ == scroll_bar_button))
        list_.key_move(event.kind);
      break;
  }
}

void FileChooserDialog::button_clicked(const platform::toolkit::Event& event) {
  const bool was_editing = editing_;
  // The clicked button takes the focus, which ends the editing.
  focus_ = event.number;
  editing_ = false;
  switch (event.number) {
    case list_button:
    case scroll_bar_button:
    case valider_button:
      if (was_editing) {
        apply_typed_text();
        show_option_panel();
      } else if (event.number == list_button) {
        if (list_.click(machine_, event.row, event.column))
          open_selected_entry();
      } else if (event.number == scroll_bar_button) {
        list_.scroll_bar_click(event.value);
      } else {
        open_selected_entry();
      }
      break;
    case annuler_button:
      set_state(annuler_button, push_default);
      if (was_editing) {
        refresh();
        show_option_panel();
      } else {
        finish({});
      }
      set_state(annuler_button, push_normal);
      break;
    case infos_button:
      information();
      break;
    default:
      if (is_check_box(event.number))
        toggle_option(event.number);
      break;
  }
  if (!done_)
    focus_ = list_button;
}

void FileChooserDialog::enter() {
  set_state(valider_button, push_default);
  switch (focus_) {
    case edit_field_focus:
      leave_edit_field(list_button);
      break;
    case list_button:
    case scroll_bar_button:
    case valider_button:
      open_selected_entry();
      break;
    case annuler_button:
      finish({});
      break;
    case infos_button:
      set_state(infos_button, push_default);
      information_box(machine_, drive_text_, list_);
      set_state(infos_button, push_normal);
      break;
    default:
      if (is_check_box(focus_))
        toggle_option(focus_);
      break;
  }
  if (!done_)
    focus_ = list_button;
}

void FileChooserDialog::move_focus(int step) {
  constexpr int stops = static_cast<int>(std::size(focus_ring));
  const auto* from = std::find_if(std::begin(focus_ring), std::end(focus_ring),
                                  [&](const FocusStop& stop) { return stop.button == focus_; });
  if (from == std::end(focus_ring))
    return;  // a focus off the ring (the scroll bar) stays where it is
  const FocusStop& to = focus_ring[(from - std::begin(focus_ring) + step + stops) % stops];
  // Leaving or taking the edit field shows or hides the option panel, and with it the look of
  // "Valider".
  if (from->button == edit_field_focus) {
    leave_edit_field(to.button);
    return;
  }
  if (to.button == edit_field_focus) {
    start_editing();
    return;
  }
  if (from->default_look != to.default_look) {
    if (from->default_look != no_default_look)
      set_state(from->default_look, push_normal);
    if (to.default_look != no_default_look)
      set_state(to.default_look, push_default);
  }
  focus_ = to.button;
}

void FileChooserDialog::space() {
  if (focus_ == list_button)
    list_.one_step_down();
  else if (is_check_box(focus_))
    toggle_option(focus_);
  focus_ = list_button;
}

void FileChooserDialog::toggle_option(int button) {
  machine_.toolkit().toggle_button_state(button);
  bool& option = option_of(options_, button);
  option = !option;
  if (button == long_view_button)
    list_.reset_view();
  else
    list_.read(machine_, search_text_, focus_);
}

void FileChooserDialog::information() {
  pass_default(valider_button, infos_button);
  information_box(machine_, drive_text_, list_);
  pass_default(infos_button, valider_button);
}

void FileChooserDialog::finish(std::string result) {
  result_ = std::move(result);
  done_ = true;
}

void FileChooserDialog::open_edit_field() {
  machine_.toolkit().open_edit_field(edit_field, search_text_, edit_row, edit_column, edit_colours,
                                     edit_visible_length, edit_maximum_length);
}

void FileChooserDialog::apply_typed_text() {
  previous_search_text_ = platform::upper_case(search_text_);
  TypedText typed = parse_typed_text(machine_.toolkit().edit_field_text(edit_field));
  file_mask_ = typed.file_mask;
  drive_text_.clear();
  if (typed.has_path) {
    drive_text_ = typed.drive;
    // A drive that could not be read and was given up keeps the chooser where it was: the
    // directory part then belongs to no drive in particular and is not applied.
    if (select_drive(machine_, drive_text_) == drive_selected)
      walk_directory_path(machine_, typed.directory);
  }
  rebuild_search_text();
}

void FileChooserDialog::rebuild_search_text() {
  search_text_ = in_directory(current_directory_text(machine_), file_mask_);
  auto& toolkit = machine_.toolkit();
  toolkit.delete_edit_field(edit_field);
  open_edit_field();
  // On a drive that stopped being ready the same text is read again: the entries listed went
  // with the medium, and the list becomes the drive entries alone.
  if (search_text_ != previous_search_text_ || !current_drive_ready(machine_))
    list_.read(machine_, search_text_, focus_);
}

void FileChooserDialog::refresh() {
  previous_search_text_ = platform::upper_case(search_text_);
  file_mask_ = split_off_file_mask(search_text_).mask;
  rebuild_search_text();
}

void FileChooserDialog::open_selected_entry() {
  std::string entry = list_.selected_entry();
  if (entry.empty())
    return;
  if (entry.front() == '[') {
    drive_text_ = entry.substr(1, 2);
    select_drive(machine_, drive_text_);
    refresh();
    return;
  }
  // A drive whose medium was taken out since the list was read: a directory's walk would end
  // the program reading where it got to, and a file would come back under the drive's root.
  // The drive's root and its empty list show instead.
  if (!current_drive_ready(machine_)) {
    refresh();
    return;
  }
  if (entry.compare(size_field, directory_mark.size(), directory_mark) == 0) {
    std::string name(platform::without_trailing_spaces(entry.substr(0, name_length)));
    walk_directory_path(machine_, name);
    refresh();
    return;
  }
  entry[extension_dot] = '.';
  finish(in_directory(current_directory_text(machine_), entry));
}

void FileChooserDialog::show_option_panel() {
  auto& toolkit = machine_.toolkit();
  toolkit.draw_box(infos_box);
  toolkit.draw_box(options_box);
  toolkit.open_button(infos_button, push_normal, infos_label, infos_place, ButtonKind::push);
  for (int i = 0; i < 3; ++i) {
    const int button = sorted_button + i;
    const int row = first_check_box_row + i;
    const auto label = option_labels[i];
    toolkit.open_button(
        button, option_of(options_, button) ? check_box_marked : check_box_unmarked, label,
        {row, check_box_column, row, check_box_column + static_cast<int>(label.size()) + 3},
        ButtonKind::check_box);
  }
  if (focus_ < all_files_button)
    set_state(valider_button, push_default);
}

void FileChooserDialog::hide_option_panel() {
  auto& toolkit = machine_.toolkit();
  {
    const int top = toolkit.interior_top_row() - 1;
    const int left = toolkit.interior_left_column() - 1;
    platform::toolkit::HiddenPointer hidden(machine_);
    toolkit.scroll_clear({top + option_panel.top_row, left + option_panel.left_column,
                          top + option_panel.bottom_row, left + option_panel.right_column},
                         option_panel.height(), panel_colour);
  }
  for (int button = infos_button; button <= all_files_button; ++button)
    toolkit.delete_button(button);
  set_state(valider_button, push_normal);
}

void FileChooserDialog::leave_edit_field(int next_focus) {
  apply_typed_text();
  focus_ = next_focus;
  editing_ = false;
  show_option_panel();
}

void FileChooserDialog::start_editing() {
  focus_ = edit_field_focus;
  editing_ = true;
  hide_option_panel();
}

void FileChooserDialog::set_state(int button, int state) {
  machine_.toolkit().set_button_state(button, state);
}

void FileChooserDialog::pass_default(int from, int to) {
  set_state(from, push_normal);
  set_state(to, push_default);
}

}  // namespace tool_library
