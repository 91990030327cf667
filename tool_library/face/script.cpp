// The steps of a scripted set-up, and the one-a-line form the showcase's scripts share.
#include "sylvanet/tools/script.hpp"

#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/outside_text.hpp"
#include "platform/screen.hpp"
#include "sylvanet/tools/encoding.hpp"
#include "tool_library/face/state.hpp"

namespace sylvanet::tools {

namespace {
using platform::KeyName;

// A key added to Key needs a case here and, to be usable in script lines, an entry in key_names. A
// value without a case falls through to the last return and acts as space.
platform::KeyName key_name(Key key) {
  switch (key) {
    case Key::enter:
      return KeyName::enter;
    case Key::tab:
      return KeyName::tab;
    case Key::shift_tab:
      return KeyName::shift_tab;
    case Key::escape:
      return KeyName::escape;
    case Key::backspace:
      return KeyName::backspace;
    case Key::up:
      return KeyName::up;
    case Key::down:
      return KeyName::down;
    case Key::left:
      return KeyName::left;
    case Key::right:
      return KeyName::right;
    case Key::home:
      return KeyName::home;
    case Key::end:
      return KeyName::end;
    case Key::page_up:
      return KeyName::page_up;
    case Key::page_down:
      return KeyName::page_down;
    case Key::insert:
      return KeyName::insert;
    case Key::delete_key:
      return KeyName::delete_key;
    case Key::space:
      return KeyName::space;
  }
  return KeyName::space;
}

platform::MouseButton platform_button(MouseButton button) {
  return button == MouseButton::left ? platform::MouseButton::left : platform::MouseButton::right;
}

// The names a "key" line may use. key_of compares them exactly, so "Enter" is refused where
// "enter" is found.
const std::vector<std::pair<std::string_view, Key>> key_names = {
    {"enter", Key::enter},
    {"tab", Key::tab},
    {"shift-tab", Key::shift_tab},
    {"escape", Key::escape},
    {"backspace", Key::backspace},
    {"up", Key::up},
    {"down", Key::down},
    {"left", Key::left},
    {"right", Key::right},
    {"home", Key::home},
    {"end", Key::end},
    {"pgup", Key::page_up},
    {"pgdn", Key::page_down},
    {"insert", Key::insert},
    {"delete", Key::delete_key},
    {"space", Key::space},
};

// The words of a line, and the rest of it after the first word for `type`.
struct Line {
  // All three are views into the text given to split, so that text must outlive the Line.
  std::string_view verb;
  std::string_view rest;
  std::vector<std::string_view> words;
};

// The carriage return is among the blanks so that lines ending in CR LF, which read cuts at the
// LF, lose their CR. A text of blanks alone gives an empty view.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Expects a text already trimmed, as read passes it: a leading blank would make the verb empty.
// "key up  down" gives the verb "key", the rest "up  down" and the words "up" and "down".
Line split(std::string_view text) {
  Line line;
  const auto verb_end = text.find_first_of(" \t");
  line.verb = text.substr(0, verb_end);
  // Only the outer blanks go. Runs of blanks inside the rest are kept, which is why "type" uses it
  // and not the words.
  line.rest = verb_end == std::string_view::npos ? std::string_view{} : trim(text.substr(verb_end));
  std::string_view words = line.rest;
  while (!words.empty()) {
    const auto end = words.find_first_of(" \t");
    line.words.push_back(words.substr(0, end));
    // Trimming after each word swallows the whole run of blanks, so no empty word is stored and
    // the loop moves on each time.
    words = end == std::string_view::npos ? std::string_view{} : trim(words.substr(end));
  }
  return line;
}

// What the line said is quoted in the message, escaped: script lines come from outside, and
// their control bytes would act on the terminal that shows the message.
[[noreturn]] void fail(const std::string& what) {
  throw std::invalid_argument(platform::escaped_outside_text(what));
}

void expect_words(const Line& line, std::size_t count, const char* usage) {
  if (line.words.size() != count)
    fail(std::string("expected: ") + usage);
}

// The whole word must be a number: "12x" stops before its end and is refused, as is a value too
// large for an int. A minus sign is read, and the range then decides.
int number_in(std::string_view word, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || value < lowest || value > highest)
    fail("'" + std::string(word) + "' is not a number from " + std::to_string(lowest) + " to " +
         std::to_string(highest));
  return value;
}

std::pair<int, int> cell_of(const Line& line, const char* usage) {
  expect_words(line, 2, usage);
  // Rows and columns count from 1. The row is checked first, so when both are wrong the message is
  // about the row.
  return {number_in(line.words[0], 1, platform::screen_rows),
          number_in(line.words[1], 1, platform::screen_columns)};
}

MouseButton button_of(const Line& line, const char* usage) {
  // The button may be left out and is then the left one. Two words or more fail in the check below
  // before words[0] is read.
  if (line.words.empty())
    return MouseButton::left;
  expect_words(line, 1, usage);
  if (line.words[0] == "left")
    return MouseButton::left;
  if (line.words[0] == "right")
    return MouseButton::right;
  fail(std::string("expected: ") + usage);
}

Key key_of(std::string_view word) {
  for (const auto& [name, key] : key_names)
    if (name == word)
      return key;
  fail("no key named '" + std::string(word) + "'");
}

double seconds_of(const Line& line) {
  expect_words(line, 1, "wait SECONDS");
  double seconds = 0;
  const std::string_view word = line.words[0];
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
  // "0.5" is accepted. "-1" is a readable number, so it takes the sign test to refuse it.
  if (error != std::errc{} || end != word.data() + word.size() || seconds < 0)
    fail("'" + std::string(word) + "' is not a number of seconds");
  return seconds;
}

// The verbs here are tried first, so `more` can add steps but not replace these. It gets the rest
// of the line uncut, and an empty `more` or an answer of false makes the verb unknown.
void add_step(Script& script, const Line& line, const Script::StepReader& more) {
  if (line.verb == "key") {
    if (line.words.empty())
      fail("expected: key NAME...");
    // Each key is added as soon as its name is found, so in "key up nosuch" the "up" is already in
    // the script when the second name fails.
    for (std::string_view word : line.words) script.key(key_of(word));
  } else if (line.verb == "type") {
    if (line.rest.empty())
      fail("expected: type TEXT");
    script.type(line.rest);
  } else if (line.verb == "move") {
    const auto [row, column] = cell_of(line, "move ROW COLUMN");
    script.move(row, column);
  } else if (line.verb == "click") {
    const auto [row, column] = cell_of(line, "click ROW COLUMN");
    script.click(row, column);
  } else if (line.verb == "press") {
    script.press(button_of(line, "press [left|right]"));
  } else if (line.verb == "release") {
    script.release(button_of(line, "release [left|right]"));
  } else if (line.verb == "wait") {
    script.wait(seconds_of(line));
  } else if (!more || !more(line.verb, line.rest)) {
    fail("no step named '" + std::string(line.verb) + "'");
  }
}
}  // namespace

// Like the other step methods, it adds to the target's input and returns the script itself so that
// calls can be chained.
Script& Script::key(Key key) {
  target_->input.key(key_name(key));
  return *this;
}

Script& Script::type(std::string_view text) {
  target_->input.type(to_cp437(text));
  return *this;
}

Script& Script::move(int row, int column) {
  target_->input.move(row, column);
  return *this;
}

Script& Script::click(int row, int column) {
  target_->input.click(row, column);
  return *this;
}

Script& Script::press(MouseButton button) {
  target_->input.press(platform_button(button));
  return *this;
}

Script& Script::release(MouseButton button) {
  target_->input.release(platform_button(button));
  return *this;
}

Script& Script::wait(double seconds) {
  // The input needs the target's clock as well, because this step is about time passing and not
  // about a key or the mouse.
  target_->input.advance(target_->clock, seconds);
  return *this;
}

Script& Script::then(std::function<void()> check) {
  target_->input.then(std::move(check));
  return *this;
}

// Adds the steps line by line, so when a line fails, the steps of the lines before it remain in
// the script.
Script& Script::read(std::string_view lines, const StepReader& more) {
  int number = 0;
  while (!lines.empty()) {
    const auto end = lines.find('\n');
    const std::string_view content = trim(lines.substr(0, end));
    // A last line without a line feed takes all that is left and ends the loop.
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    // Counted before blank lines and comments are skipped, so the number in a message is the
    // line's place in the whole text.
    ++number;
    // "#" marks a comment only at the start of the trimmed line: "type #1" still types "#1".
    if (content.empty() || content.front() == '#')
      continue;
    try {
      add_step(*this, split(content), more);
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument("line " + std::to_string(number) + ": " + error.what());
    }
  }
  return *this;
}

bool Script::finished() const {
  return target_->input.finished();
}

}  // namespace sylvanet::tools
