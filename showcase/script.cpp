/*
 * Turns script text into steps queued on a ScriptedInput. read_script cuts the text into lines,
 * split breaks a line into verb, rest and words, and add_step picks the step by its verb once the
 * helpers have checked the arguments. A bad line ends in fail, which throws ScriptError, so the
 * steps of earlier lines are already queued by then. The views in a Line point into the caller's
 * text, which must stay alive during the reading; only what a shot needs later is copied.
 */
#include "showcase/script.hpp"

#include <charconv>
#include <utility>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/outside_text.hpp"
#include "platform/screen.hpp"

namespace showcase {

namespace {
using platform::KeyName;

const std::vector<std::pair<std::string_view, KeyName>> key_names = {
    {"enter", KeyName::enter},
    {"tab", KeyName::tab},
    {"shift-tab", KeyName::shift_tab},
    {"escape", KeyName::escape},
    {"backspace", KeyName::backspace},
    {"up", KeyName::up},
    {"down", KeyName::down},
    {"left", KeyName::left},
    {"right", KeyName::right},
    {"home", KeyName::home},
    {"end", KeyName::end},
    {"pgup", KeyName::page_up},
    {"pgdn", KeyName::page_down},
    {"insert", KeyName::insert},
    {"delete", KeyName::delete_key},
    {"space", KeyName::space},
};

// The words of a line, and the rest of it after the first word for `type` and `shot`.
struct Line {
  int number;
  std::string_view verb;
  std::string_view rest;
  std::vector<std::string_view> words;
};

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  // A character to keep was found above, so the backward search finds one too and the length is at
  // least 1.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "click 5  10" gives the verb "click", the rest "5  10" and the words "5" and "10": trim drops
// the whole run of blanks before the next search. The text must come in trimmed, since a leading
// blank would make the verb empty.
Line split(int number, std::string_view text) {
  Line line{number, {}, {}, {}};
  const auto verb_end = text.find_first_of(" \t");
  line.verb = text.substr(0, verb_end);
  line.rest = verb_end == std::string_view::npos ? std::string_view{} : trim(text.substr(verb_end));
  std::string_view words = line.rest;
  while (!words.empty()) {
    const auto end = words.find_first_of(" \t");
    line.words.push_back(words.substr(0, end));
    words = end == std::string_view::npos ? std::string_view{} : trim(words.substr(end));
  }
  return line;
}

// What the line said is quoted in the message, escaped: a script is text from outside.
[[noreturn]] void fail(const Line& line, const std::string& what) {
  throw ScriptError("line " + std::to_string(line.number) + ": " +
                    platform::escaped_outside_text(what));
}

void expect_words(const Line& line, std::size_t count, const char* usage) {
  if (line.words.size() != count)
    fail(line, std::string("expected: ") + usage);
}

int number_in(const Line& line, std::string_view word, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars reads "12x" as 12 and stops at the x, so the word must also have been used up to
  // its end. A number too large for an int comes back as an error.
  if (error != std::errc{} || end != word.data() + word.size() || value < lowest || value > highest)
    fail(line, "'" + std::string(word) + "' is not a number from " + std::to_string(lowest) +
                   " to " + std::to_string(highest));
  return value;
}

std::pair<int, int> cell_of(const Line& line, const char* usage) {
  expect_words(line, 2, usage);
  // Braces evaluate left to right, so a bad row is reported before a bad column.
  return {number_in(line, line.words[0], 1, platform::screen_rows),
          number_in(line, line.words[1], 1, platform::screen_columns)};
}

platform::MouseButton button_of(const Line& line, const char* usage) {
  if (line.words.empty())
    return platform::MouseButton::left;
  expect_words(line, 1, usage);
  if (line.words[0] == "left")
    return platform::MouseButton::left;
  if (line.words[0] == "right")
    return platform::MouseButton::right;
  fail(line, std::string("expected: ") + usage);
}

KeyName key_of(const Line& line, std::string_view word) {
  for (const auto& [name, key] : key_names)
    if (name == word)
      return key;
  fail(line, "no key named '" + std::string(word) + "'");
}

double seconds_of(const Line& line) {
  expect_words(line, 1, "wait SECONDS");
  double seconds = 0;
  const std::string_view word = line.words[0];
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
  if (error != std::errc{} || end != word.data() + word.size() || seconds < 0)
    fail(line, "'" + std::string(word) + "' is not a number of seconds");
  return seconds;
}

void add_step(const Line& line, platform::ScriptedInput& input, platform::FakeClock& clock,
              const Shoot& shoot) {
  if (line.verb == "key") {
    if (line.words.empty())
      fail(line, "expected: key NAME...");
    // Names are looked up and queued one by one: in "key tab retur" the tab is queued before the
    // second name throws.
    for (std::string_view word : line.words) input.key(key_of(line, word));
  } else if (line.verb == "type") {
    if (line.rest.empty())
      fail(line, "expected: type TEXT");
    // The rest is used, not the words, so that blanks inside the text are typed as written.
    input.type(platform::utf8_to_cp437(line.rest));
  } else if (line.verb == "move") {
    const auto [row, column] = cell_of(line, "move ROW COLUMN");
    input.move(row, column);
  } else if (line.verb == "click") {
    const auto [row, column] = cell_of(line, "click ROW COLUMN");
    input.click(row, column);
  } else if (line.verb == "press") {
    input.press(button_of(line, "press [left|right]"));
  } else if (line.verb == "release") {
    input.release(button_of(line, "release [left|right]"));
  } else if (line.verb == "wait") {
    input.advance(clock, seconds_of(line));
  } else if (line.verb == "shot") {
    if (line.rest.empty())
      fail(line, "expected: shot PATH");
    // The step runs during the replay, after read_script has returned, so it holds its own copies
    // of the function and the path instead of views into the script.
    input.then([shoot, path = std::string(line.rest)] { shoot(path); });
  } else {
    fail(line, "no step named '" + std::string(line.verb) + "'");
  }
}
}  // namespace

void read_script(std::string_view text, platform::ScriptedInput& input, platform::FakeClock& clock,
                 const Shoot& shoot) {
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so the number in an error is the line's
    // place in the script.
    ++number;
    // Also drops the \r of a CRLF line end, which would otherwise stick to the last word.
    const std::string_view content = trim(raw);
    if (content.empty() || content.front() == '#')
      continue;
    add_step(split(number, content), input, clock, shoot);
  }
}

}  // namespace showcase
