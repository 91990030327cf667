// Select drive, and the disk error prompt it shows when a drive cannot be made current or read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tests/support/chooser_layout.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/disk_error_prompt.hpp"
#include "tool_library/drive_services.hpp"

using namespace tool_library;
using platform::KeyName;
using platform::ScriptedInput;

namespace {

// The prompt on screen rows 8 to 14 (its frame) and columns 20 to 61, as it shows over the
// file chooser's window.
// clang-format off
const std::vector<std::string> prompt_rows = {
    "╔[■]═════════════ Erreur ════════════════╗",
    "║                                        ║",
    "║  Le disque sélectionné n'est pas prêt  ║",
    "║                                        ║",
    "╟────────────────────────────────────────╢",
    "║     [►Recommencer◄]    [ Annuler ]     ║",
    "╚════════════════════════════════════════╝",
};
// clang-format on
constexpr int prompt_first_row = 8, prompt_last_row = 14;
constexpr int prompt_left = 20, prompt_right = 61;
// Where the prompt's buttons and close box are clicked.
constexpr int button_row = 13, annuler_column = 48, recommencer_column = 30;
constexpr int close_box_row = 8, close_box_column = 22;

class SelectDrive : public ::testing::Test {
 protected:
  // The file chooser's window and controls: interior rows 5 to 21, columns 11 to 70.
  void open_chooser_window() { toolkit_tests::open_chooser_layout(test.machine().toolkit()); }
  std::vector<std::string> prompt_area() const {
    return test.rows(prompt_first_row, prompt_last_row, prompt_left, prompt_right);
  }
  // A check of the screen while the prompt waits for its answer; counts the prompts seen.
  std::function<void()> prompt_shown() {
    return [this] {
      EXPECT_EQ(prompt_area(), prompt_rows);
      ++prompts_seen;
    };
  }
  platform::dos::Dos& dos() { return test.machine().dos(); }
  ScriptedInput& script() { return test.script(); }

  int prompts_seen = 0;

  test_support::TempFolder c, d, floppies;
  // A: is a folder that does not exist yet: a floppy drive with no disk in it.
  const std::filesystem::path a = floppies.path() / "a";
  test_support::TestMachine test{{"DOS_DRIVE_C=" + c.path().string(),
                                  "DOS_DRIVE_D=" + d.path().string(), "DOS_DRIVE_A=" + a.string()}};
};

TEST_F(SelectDrive, ALowerCaseLetterSelectsItsDrive) {
  struct Case {
    const char* argument;
    const char* drive;
    int disk;  // 0 = A:
  };
  const std::vector<Case> cases = {
      {"d", "D:", 3},
      {"", "D:", 3},          // an empty text keeps the current drive, D: from the case before
      {"D:\\SITE", "D:", 3},  // only the first character counts
      {"c", "C:", 2},
  };
  for (const auto& c : cases) {
    std::string drive = c.argument;
    EXPECT_EQ(select_drive(test.machine(), drive), drive_selected) << c.argument;
    EXPECT_EQ(drive, c.drive) << c.argument;
    EXPECT_EQ(dos().get_current_disk(), c.disk) << c.argument;
  }
}

TEST_F(SelectDrive, WithNoWindowOpenItGivesUpAtOnce) {
  // Nothing in the script: the prompt must not wait for an answer.
  for (const char* argument : {"A", "a:", "Q", "1", "\x82"}) {  // é
    std::string drive = argument;
    EXPECT_EQ(select_drive(test.machine(), drive), drive_given_up) << argument;
    EXPECT_EQ(drive, "C:") << argument;
    EXPECT_EQ(dos().get_current_disk(), 2) << argument;
  }
}

// The remembered drive comes from get current disk: reading the current directory of a drive
// whose disk has gone would fail with nothing to catch it.
TEST_F(SelectDrive, TheCurrentDriveMayHaveStoppedBeingReady) {
  std::filesystem::create_directories(a);
  std::string drive = "A";
  ASSERT_EQ(select_drive(test.machine(), drive), drive_selected);
  std::filesystem::remove(a);  // the disk taken out

  std::string other = "Q";
  EXPECT_EQ(select_drive(test.machine(), other), drive_given_up);
  EXPECT_EQ(other, "A:");
  EXPECT_EQ(dos().get_current_disk(), 0);

  other = "d";
  EXPECT_EQ(select_drive(test.machine(), other), drive_selected);
  EXPECT_EQ(other, "D:");
}

TEST_F(SelectDrive, ANotReadyDriveBringsUpThePromptInTheCurrentWindow) {
  open_chooser_window();
  const auto before = test.rows(1, 25);
  std::string drive = "a";
  script().then(prompt_shown()).key(KeyName::escape);
  EXPECT_EQ(select_drive(test.machine(), drive), drive_given_up);
  EXPECT_EQ(prompts_seen, 1);
  EXPECT_EQ(test.rows(1, 25), before);  // the prompt closed, the window as it was
}

TEST_F(SelectDrive, RecommencerOnceTheDiskIsInSelectsTheDrive) {
  open_chooser_window();
  std::string drive = "A";
  script()
      .then(prompt_shown())
      .key(KeyName::enter)  // still no disk: the prompt comes back
      .then(prompt_shown())
      .then([this] { std::filesystem::create_directories(a); })
      .key(KeyName::enter);
  EXPECT_EQ(select_drive(test.machine(), drive), drive_selected);
  EXPECT_EQ(drive, "A:");
  EXPECT_EQ(dos().get_current_disk(), 0);
  EXPECT_EQ(prompts_seen, 2);
  EXPECT_TRUE(script().finished());
}

TEST_F(SelectDrive, EveryOtherAnswerLeavesThePreviousDriveCurrent) {
  struct Case {
    const char* how;
    std::function<void(ScriptedInput&)> answer;
  };
  const std::vector<Case> cases = {
      {"Annuler by Tab and Enter",
       [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); }},
      {"Annuler clicked", [](ScriptedInput& s) { s.click(button_row, annuler_column); }},
      {"Escape", [](ScriptedInput& s) { s.key(KeyName::escape); }},
      {"the close box", [](ScriptedInput& s) { s.click(close_box_row, close_box_column); }},
  };
  open_chooser_window();
  for (const auto& c : cases) {
    ASSERT_EQ(dos().select_disk(3), platform::dos::drive_letters);  // D:
    prompts_seen = 0;
    std::string drive = "A:";
    script().then(prompt_shown());
    c.answer(script());
    EXPECT_EQ(select_drive(test.machine(), drive), drive_given_up) << c.how;
    EXPECT_EQ(prompts_seen, 1) << c.how;
    EXPECT_EQ(drive, "D:") << c.how;
    EXPECT_EQ(dos().get_current_disk(), 3) << c.how;
  }
}

TEST_F(SelectDrive, RecommencerClickedTriesAgainAndAMissingDriveShowsTheSamePrompt) {
  open_chooser_window();
  std::string drive = "Q";  // no such drive
  script()
      .then(prompt_shown())
      .click(button_row, recommencer_column)
      .then(prompt_shown())
      .key(KeyName::escape);
  EXPECT_EQ(select_drive(test.machine(), drive), drive_given_up);
  EXPECT_EQ(drive, "C:");
  EXPECT_EQ(prompts_seen, 2);
}

TEST_F(SelectDrive, APromptThatCannotShowCountsAsAnnuler) {
  auto& toolkit = test.machine().toolkit();
  // A narrow window at the left edge: the box would start left of the screen.
  ASSERT_TRUE(toolkit.open_window(1, {.interior = {3, 2, 12, 21}}));
  EXPECT_FALSE(disk_error_prompt_can_show(test.machine()));
  std::string drive = "A";
  EXPECT_EQ(select_drive(test.machine(), drive), drive_given_up);
  EXPECT_EQ(drive, "C:");

  // All ten handles in use: no window for the box.
  toolkit.close_window(1);
  for (int handle = 1; handle <= platform::toolkit::max_windows; ++handle)
    toolkit_tests::open_chooser_layout(toolkit, handle);
  ASSERT_EQ(toolkit.windows_open(), platform::toolkit::max_windows);
  EXPECT_FALSE(disk_error_prompt_can_show(test.machine()));
  drive = "A";
  EXPECT_EQ(select_drive(test.machine(), drive), drive_given_up);
  EXPECT_EQ(drive, "C:");
}

TEST(DiskErrorPrompt, AnswersTrueForRecommencerOnly) {
  struct Case {
    KeyName key;
    bool retry;
  };
  for (const Case& c : {Case{KeyName::enter, true}, Case{KeyName::escape, false}}) {
    test_support::TestMachine test;
    toolkit_tests::open_chooser_layout(test.machine().toolkit());
    EXPECT_TRUE(disk_error_prompt_can_show(test.machine()));
    test.script().key(c.key);
    EXPECT_EQ(disk_error_prompt(test.machine()), c.retry);
  }
  test_support::TestMachine no_window;
  EXPECT_FALSE(disk_error_prompt_can_show(no_window.machine()));
  EXPECT_FALSE(disk_error_prompt(no_window.machine()));
}

}  // namespace
