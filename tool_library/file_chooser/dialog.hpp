#pragma once
// The file chooser's dialog once its window is open: the edit field, the option panel, the
// main loop and its event table. Window-relative positions throughout.
#include <string>

#include "platform/toolkit/toolkit_types.hpp"
#include "tool_library/file_chooser/list.hpp"
#include "tool_library/file_chooser/options.hpp"

namespace platform {
class Machine;
}

namespace tool_library {

// Buttons of the chooser's window besides the list and its scroll bar.
inline constexpr int valider_button = 3;
inline constexpr int annuler_button = 4;
inline constexpr int infos_button = 5;
inline constexpr int sorted_button = 6;     // "Trié"
inline constexpr int long_view_button = 7;  // "Long"
inline constexpr int all_files_button = 8;  // "Tout"

class FileChooserDialog {
 public:
  // The window is open and current, with its boxes and buttons 1 to 4.
  FileChooserDialog(platform::Machine& machine, std::string& search_text,
                    FileChooserOptions& options, int track_length);
  FileChooserDialog(const FileChooserDialog&) = delete;
  FileChooserDialog& operator=(const FileChooserDialog&) = delete;

  // Runs until a file is chosen (its result text) or the dialog is cancelled (empty).
  std::string run();

 private:
  void handle(const platform::toolkit::Event& event);
  void button_clicked(const platform::toolkit::Event& event);
  void enter();
  // Tab (+1) or Shift+Tab (-1): the focus to the next stop of the ring.
  void move_focus(int step);
  void space();
  void toggle_option(int button);
  void information();
  void finish(std::string result);

  void open_edit_field();
  void apply_typed_text();
  void rebuild_search_text();
  void refresh();
  void open_selected_entry();
  void show_option_panel();
  void hide_option_panel();
  // The typed text applied while the edit field still has the focus, then the focus on
  // `next_focus` and the option panel shown.
  void leave_edit_field(int next_focus);
  // Focus 0, the edit field being edited, and no option panel.
  void start_editing();
  void set_state(int button, int state);
  // The look of the default push button passes from button `from` to button `to`.
  void pass_default(int from, int to);

  platform::Machine& machine_;
  std::string& search_text_;
  FileChooserOptions& options_;
  FileChooserList list_;
  std::string file_mask_;
  std::string drive_text_;  // as select drive last handed it back
  std::string previous_search_text_;
  int focus_ = 0;  // the current button; 0 = the edit field
  bool editing_ = true;
  std::string result_;
  bool done_ = false;
};

}  // namespace tool_library
