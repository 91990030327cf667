#pragma once
// Keys and mouse steps a scripted Tools object replays in place of a user, one step each time a
// dialog waits for input, for testing a program's own flows with no terminal. A dialog that
// waits once the steps are used up throws NoInput: a test fails, it never hangs.
#include <functional>
#include <string_view>

namespace sylvanet::tools {

namespace detail {
struct ScriptTarget;
}

enum class Key {
  enter,
  tab,
  shift_tab,
  escape,
  backspace,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  delete_key,
  space,
};

enum class MouseButton { left, right };

class Script {
 public:
  Script& key(Key key);
  // Each character a key of its own (UTF-8, as to_cp437 takes it).
  Script& type(std::string_view text);
  // The mouse to a screen cell: rows 1 to 25, columns 1 to 80.
  Script& move(int row, int column);
  // A move and a press of the left button, then its release.
  Script& click(int row, int column);
  Script& press(MouseButton button = MouseButton::left);
  Script& release(MouseButton button = MouseButton::left);
  // Time passes; the clock stands still otherwise, so two quick clicks on a cell are a double
  // click.
  Script& wait(double seconds);
  // Runs when a dialog reaches this point (it waits for the next step): a check of the screen.
  Script& then(std::function<void()> check);

  // A step of the caller's own: given a line's first word and the rest of the line, it adds
  // the step and answers true, or answers false for a word it does not know.
  using StepReader = std::function<bool(std::string_view verb, std::string_view rest)>;
  // Steps written one a line; blank lines and lines starting with # are skipped:
  //   key NAME...         enter tab shift-tab escape backspace up down left right home end
  //                       pgup pgdn insert delete space
  //   type TEXT           the rest of the line
  //   move ROW COLUMN     click ROW COLUMN     press [left|right]     release [left|right]
  //   wait SECONDS
  // std::invalid_argument names the first line it cannot read ("line 3: no key named 'retur'");
  // the steps of the lines before it are added.
  Script& read(std::string_view lines, const StepReader& more = {});

  // Whether every step has been replayed.
  bool finished() const;

  explicit Script(detail::ScriptTarget& target) : target_(&target) {}

 private:
  detail::ScriptTarget* target_;
};

}  // namespace sylvanet::tools
