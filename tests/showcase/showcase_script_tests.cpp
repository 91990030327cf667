// The showcase's scripts: what a script replays, the lines it refuses, and a scripted run that
// takes a picture while its dialog waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/machine/machine.hpp"
#include "platform/screenshot/screenshot.hpp"
#include "showcase/script.hpp"
#include "showcase/scripted_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::Key;
using platform::KeyName;
using platform::MouseReport;

using Event = std::variant<Key, MouseReport, std::string>;

// Replays a whole script, recording what the program would be given, and where shots and clock
// readings fall between the inputs.
class Replay : public platform::InputSink {
 public:
  // The shot callback runs during the replay, not while the text is read, so it takes its place
  // among the delivered events and reads the clock as the waits have left it.
  explicit Replay(std::string_view text) {
    showcase::read_script(text, input_, clock_, [this](const std::string& path) {
      events_.emplace_back("shot " + path + " at " +
                           std::to_string(clock_.seconds_since_midnight()));
    });
    while (!input_.finished()) {
      try {
        input_.wait(*this, std::chrono::milliseconds(0));
      } catch (const platform::ScriptExhausted&) {
        break;  // the script ended on shots or waits
      }
    }
  }
  const std::vector<Event>& events() const { return events_; }

 private:
  void deliver(const Key& key) override { events_.emplace_back(key); }
  void deliver(const MouseReport& report) override { events_.emplace_back(report); }

  platform::ScriptedInput input_;
  // From 100.0 the script's wait of 0.5 brings the shot to 100.5, which std::to_string writes as
  // 100.500000.
  platform::FakeClock clock_{{1999, 11, 5}, 100.0};
  std::vector<Event> events_;
};

// left and right tell which buttons are down after the event, not which one changed: a release of
// the right button has both false.
MouseReport report(MouseReport::Kind kind, int row, int column, bool left, bool right = false) {
  return MouseReport{kind, row, column, left, right, false};
}

// One line can give several events: a click is a press and a release, and typed text becomes one
// key per character, UTF-8 é turning into the single byte 0x82 and a space into the named key. The
// press and release steps carry no position of their own, so they report the 25, 80 of the last
// move.
TEST(ShowcaseScript, ReplaysKeysTextMouseWaitsAndShotsInOrder) {
  const Replay replay(
      "# the alert, then out\n"
      "\n"
      "key tab shift-tab pgdn\n"
      "  type \xc3\xa9t\xc3\xa9 1\n"  // été 1
      "click 3 7\n"
      "move 25 80\n"
      "press right\n"
      "release right\n"
      "wait 0.5\n"
      "shot docs/pictures/alert box.png\n"
      "key escape\n");
  using Kind = MouseReport::Kind;
  const std::vector<Event> expected = {
      Key::named(KeyName::tab),
      Key::named(KeyName::shift_tab),
      Key::named(KeyName::page_down),
      Key::typed(0x82),  // é
      Key::typed('t'),
      Key::typed(0x82),
      Key::named(KeyName::space),
      Key::typed('1'),
      report(Kind::press, 3, 7, true),
      report(Kind::release, 3, 7, false),
      report(Kind::motion, 25, 80, false),
      report(Kind::press, 25, 80, false, true),
      report(Kind::release, 25, 80, false, false),
      std::string("shot docs/pictures/alert box.png at 100.500000"),
      Key::named(KeyName::escape),
  };
  EXPECT_EQ(replay.events(), expected);
}

TEST(ShowcaseScript, RefusesALineItCannotReadNamingIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"jump 1 2", "line 1: no step named 'jump'"},
      {"key enter return", "line 1: no key named 'return'"},
      {"key", "line 1: expected: key NAME..."},
      {"\n# note\n  move 0 5", "line 3: '0' is not a number from 1 to 25"},
      {"click 25 81", "line 1: '81' is not a number from 1 to 80"},
      {"click 2x 8", "line 1: '2x' is not a number from 1 to 25"},
      {"move 3", "line 1: expected: move ROW COLUMN"},
      {"press middle", "line 1: expected: press [left|right]"},
      {"wait -1", "line 1: '-1' is not a number of seconds"},
      {"wait soon", "line 1: 'soon' is not a number of seconds"},
      {"type", "line 1: expected: type TEXT"},
      {"shot   ", "line 1: expected: shot PATH"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    platform::ScriptedInput input;
    platform::FakeClock clock;
    try {
      // The shot callback can be empty: the errors come from reading, before anything is replayed.
      showcase::read_script(text, input, clock, [](const std::string&) {});
      ADD_FAILURE() << "read without an error";
    } catch (const showcase::ScriptError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

constexpr std::uint8_t white_on_blue = 0x1F;

// A dialog of the test's own: a line of text, the characters typed echoed below it, until Enter.
int run_wait_for_enter(platform::Machine& machine, showcase::Session&,
                       const std::vector<std::string>& arguments, showcase::Output& out) {
  machine.screen().put_text(1, 1, arguments.at(0), white_on_blue);
  int keys = 0;
  for (;;) {
    // An empty result means no key yet, not the end of input: the loop idles and asks again.
    const auto key = machine.read_key();
    if (!key) {
      machine.idle();
      continue;
    }
    // Counted before the test for Enter, so Enter is in the total: a, b, c and Enter print keys=4.
    // The count is also the column of the echo, the first character landing in column 1.
    ++keys;
    if (key->name == KeyName::enter)
      break;
    machine.screen().put(2, keys, {key->character, white_on_blue});
  }
  out.number("keys", keys);
  return 0;
}

const showcase::Entry wait_for_enter{.name = "wait-for-enter",
                                     .usage = "TEXT",
                                     .summary = "Keys until Enter.",
                                     .rule = {1, 1, false},
                                     .run = run_wait_for_enter};

// results is what the dialog printed through Output; said is what came out on stderr, where
// run_scripted puts its messages.
struct ScriptedRun {
  int status;
  std::string results;
  std::string said;
};

ScriptedRun run(const test_support::TempFolder& folder, const std::string& script) {
  const auto path = folder.write("run.script", script);
  std::ostringstream results;
  showcase::Output out(results);
  // gtest allows one stderr capture at a time, so each must be collected before the next starts.
  testing::internal::CaptureStderr();
  const int status = showcase::run_scripted(path, wait_for_enter, {"Bonjour"}, out);
  return {status, results.str(), testing::internal::GetCapturedStderr()};
}

TEST(ShowcaseScriptedRun, TakesTheShotWhileTheDialogWaitsAndRunsItToItsEnd) {
  test_support::TempFolder folder;
  const auto shot = folder.path() / "shot.png";
  const ScriptedRun done = run(folder, "type ab\nshot " + shot.string() + "\ntype c\nkey enter\n");
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.results, "keys=4\n");
  EXPECT_EQ(done.said, "");

  // The picture is the screen after "ab", not yet "c": the same bytes as that screen's own.
  platform::Screen expected;
  // Built without the dialog, from its line of text and the two characters typed before the shot.
  // The files are compared byte for byte, so colours, pointer and font must also match those of
  // the scripted run.
  expected.put_text(1, 1, "Bonjour", white_on_blue);
  expected.put_text(2, 1, "ab", white_on_blue);
  const auto expected_path = folder.path() / "expected.png";
  platform::screenshot::write_screenshot(
      expected_path, expected, platform::PointerView{},
      platform::screenshot::load_console_font(platform::Environment{}));
  // EXPECT_TRUE on the comparison keeps the PNG bytes out of the failure message.
  EXPECT_TRUE(folder.read("shot.png") == folder.read("expected.png"))
      << "the shot is not the screen the dialog showed after \"ab\"";
}

TEST(ShowcaseScriptedRun, EndsWithAMessageWhenTheScriptDoesNotFitTheDialog) {
  test_support::TempFolder folder;
  // No Enter comes, so the dialog still wants a key when the script has nothing left.
  const ScriptedRun dry = run(folder, "type ab\n");
  EXPECT_EQ(dry.status, showcase::script_failed);
  EXPECT_EQ(dry.said, "showcase: the script ended while the dialog still waits for input\n");

  // The first line alone would end the dialog with keys=1; empty results show that the whole
  // script is read before the dialog starts.
  const ScriptedRun unread = run(folder, "key enter\nkey nothing\n");
  EXPECT_EQ(unread.status, showcase::script_failed);
  EXPECT_NE(unread.said.find("run.script: line 2: no key named 'nothing'"), std::string::npos)
      << unread.said;
  EXPECT_EQ(unread.results, "") << "the dialog ran on a script it could not read";

  // The folder "none" is never made, so the picture cannot be written, and the run fails although
  // Enter follows.
  const ScriptedRun unwritten =
      run(folder, "shot " + (folder.path() / "none" / "x.png").string() + "\nkey enter\n");
  EXPECT_EQ(unwritten.status, showcase::script_failed);
  EXPECT_NE(unwritten.said.find("cannot write the screenshot"), std::string::npos)
      << unwritten.said;

  // Steps left over are only remarked on: the status stays the dialog's own 0.
  const ScriptedRun longer = run(folder, "key enter\nkey escape\n");
  EXPECT_EQ(longer.status, 0);
  EXPECT_EQ(longer.said, "showcase: the dialog ended before the script did\n");

  // Written out because run() always creates its script file, and here it must be absent.
  std::ostringstream results;
  showcase::Output out(results);
  testing::internal::CaptureStderr();
  EXPECT_EQ(showcase::run_scripted((folder.path() / "missing.script").string(), wait_for_enter,
                                   {"x"}, out),
            showcase::script_failed);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the script"),
            std::string::npos);
}

// Only a readable regular file is a script: a folder or a pipe is said to be unreadable at once
// (a pipe is not waited on), never taken for an empty script.
TEST(ShowcaseScriptedRun, AScriptThatIsNotARegularFileCannotBeRead) {
  test_support::TempFolder folder;
  const auto pipe = folder.path() / "pipe";
  // Nothing opens the pipe for writing, so a plain blocking open for reading would hang here.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  const std::vector<std::pair<std::filesystem::path, std::string>> places = {
      {folder.make_folder("folder"), "not a regular file"},
      {pipe, "not a regular file"},
  };
  for (const auto& [place, reason] : places) {
    std::ostringstream results;
    showcase::Output out(results);
    testing::internal::CaptureStderr();
    EXPECT_EQ(showcase::run_scripted(place.string(), wait_for_enter, {"x"}, out),
              showcase::script_failed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "showcase: cannot read the script " + place.string() + ": " + reason + "\n");
    EXPECT_EQ(results.str(), "");
  }
}

// What a script line says is quoted escaped: its control bytes cannot act on the terminal, and
// a NUL does not cut the message short.
TEST(ShowcaseScriptedRun, AScriptLineIsQuotedWithItsControlBytesEscaped) {
  test_support::TempFolder folder;
  // The length 10 keeps the NUL and what follows it; from the bare literal the string would stop
  // at "ke". The literal after \x9B is split because 2 is a hex digit and would join the escape.
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"foo\x1B]2;PWNED\a", "line 1: no step named 'foo\\x1B]2;PWNED\\x07'"},
      {std::string("ke\0y enter", 10), "line 1: no step named 'ke\\x00y'"},
      {"key \x9B"
       "2J",
       "line 1: no key named '\\x9B2J'"},
  };
  for (const auto& [line, said] : lines) {
    const ScriptedRun unread = run(folder, line + "\n");
    EXPECT_EQ(unread.status, showcase::script_failed);
    EXPECT_EQ(unread.said,
              "showcase: " + (folder.path() / "run.script").string() + ": " + said + "\n");
  }
}

}  // namespace
