/*
 * Shows message boxes on a headless machine and checks their drawing, their answers and the sizes
 * they refuse. alert_box waits for its answer, so a test queues keys, clicks and screen checks
 * first and then makes the call, which plays them. The answer is the button's number from 1, or 0
 * for a cancel as well as for a box that could not be shown; alert_box_refusal tells those two
 * apart. Several tests compare all screen cells before and after, since a closed or refused box
 * must leave nothing behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/screen_pattern.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::KeyName;
using platform::ScriptedInput;
using namespace platform::toolkit;

// The output device chooser's first box: rows 11 to 15, columns 21 to 60.
constexpr Corners device_box{11, 21, 15, 60};
// The bar starts a message line. The text is in the machine's single-byte characters, é being byte
// 0x82, while the rows read back from the screen are UTF-8.
const char* const device_message = "|P\x82riph\x82rique de sortie";  // é

class AlertBox : public ::testing::Test {
 protected:
  // Returns once the script has answered the box, so the input has to be queued before this call.
  int show_device_box() {
    return toolkit().alert_box(LineStyle::centred, device_message, device_box, "Imprimante",
                               "Fichier", "Annuler", "Sortie");
  }
  Toolkit& toolkit() { return test.machine().toolkit(); }
  ScriptedInput& script() { return test.script(); }

  test_support::TestMachine test;
};

// The frame lies one cell outside the interior, on rows 10 to 16 and columns 20 to 61. The
// captured area adds the shadow's row and two columns, which read as blanks because a shadow
// changes colours and not characters.
TEST_F(AlertBox, ShowsTheMessageAboveASeparatorAndTheButtonsAlongTheBottom) {
  std::vector<std::string> shown;
  script().then([&] { shown = test.rows(10, 17, 20, 63); }).key(KeyName::escape);
  show_device_box();
  const std::vector<std::string> expected = {
      "╔[■]═════════════ Sortie ════════════════╗  ",
      "║                                        ║  ",
      "║         Périphérique de sortie         ║  ",
      "║                                        ║  ",
      "╟────────────────────────────────────────╢  ",
      "║ [►Imprimante◄] [ Fichier ] [ Annuler ] ║  ",
      "╚════════════════════════════════════════╝  ",
      "                                            ",
  };
  EXPECT_EQ(shown, expected);
}

TEST_F(AlertBox, TheFocusedButtonIsReversedAndTheShadowDarkensWhatIsUnder) {
  // A patterned background makes a cell that is not restored, or a character changed by the
  // shadow, show up in the comparisons.
  toolkit_tests::fill_pattern(test.screen());
  const auto before = toolkit_tests::cells_of(test.screen());
  script()
      .then([&] {
        const platform::Screen& screen = test.screen();
        EXPECT_EQ(screen.cell(15, 22).attribute, 0x70);  // "[" in 0 on 7
        EXPECT_EQ(screen.cell(15, 23).attribute, 0x07);  // "►Imprimante◄" in 7 on 0
        EXPECT_EQ(screen.cell(15, 35).attribute, 0x70);  // "]"
        EXPECT_EQ(screen.cell(15, 38).attribute, 0x70);  // " Fichier "
        EXPECT_EQ(screen.cell(10, 21).attribute, 0x7F);  // the frame in 15 on 7
        // The shadow: one row below from the third column, two columns on the right from the
        // second row; what lies there keeps its character.
        for (auto [row, column] : {std::pair{17, 22}, {17, 63}, {11, 62}, {16, 63}}) {
          EXPECT_EQ(screen.cell(row, column).attribute, 0x08) << row << "," << column;
          // The saved cells run row by row, 80 to a row, from index 0: row 17, column 22 is at 16
          // * 80 + 21 = 1301.
          EXPECT_EQ(screen.cell(row, column).character,
                    before[(row - 1) * 80 + column - 1].character);
        }
        // These two cells touch the shadow's ends: row 17 just left of where it starts, and column
        // 62 just above its first row.
        EXPECT_EQ(screen.cell(17, 21), before[16 * 80 + 20]);  // not shadowed
        EXPECT_EQ(screen.cell(10, 62), before[9 * 80 + 61]);
      })
      .key(KeyName::enter);
  // Enter takes the focused button, the first one, and closing the box brings back what its frame
  // and shadow covered.
  EXPECT_EQ(show_device_box(), 1);
  EXPECT_EQ(toolkit_tests::cells_of(test.screen()), before);
}

TEST_F(AlertBox, AnswersByKeysAndClicks) {
  struct Case {
    const char* how;
    std::function<void(ScriptedInput&)> input;
    int answer;
  };
  // Buttons on screen row 15: "Imprimante" 22-35, "Fichier" 37-47, "Annuler" 49-59.
  const std::vector<Case> cases = {
      {"Enter at once", [](ScriptedInput& s) { s.key(KeyName::enter); }, 1},
      {"Tab then Enter", [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); }, 2},
      {"Tab three times wraps to the first",
       [](ScriptedInput& s) {
         // The focus goes from 1 to 2, to 3 and back to 1.
         s.key(KeyName::tab).key(KeyName::tab).key(KeyName::tab).key(KeyName::enter);
       },
       1},
      {"Shift+Tab wraps to the last",
       [](ScriptedInput& s) { s.key(KeyName::shift_tab).key(KeyName::enter); }, 3},
      {"Shift+Tab twice",
       [](ScriptedInput& s) {
         s.key(KeyName::shift_tab).key(KeyName::shift_tab).key(KeyName::enter);
       },
       2},
      {"Escape", [](ScriptedInput& s) { s.key(KeyName::escape); }, 0},
      {"Escape after moving the focus",
       [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::escape); }, 0},
      {"the close box", [](ScriptedInput& s) { s.click(10, 22); }, 0},
      {"a click on the first button", [](ScriptedInput& s) { s.click(15, 22); }, 1},
      {"a click on the second button's last cell", [](ScriptedInput& s) { s.click(15, 47); }, 2},
      {"a click on the third button", [](ScriptedInput& s) { s.click(15, 55); }, 3},
      {"clicks beside the buttons and outside do nothing",
       [](ScriptedInput& s) {
         // Columns 36 and 48 are the gaps between buttons, and the next two clicks hit the message
         // and the screen outside. Only the last one, on the first cell of "Annuler", answers.
         s.click(15, 36).click(15, 48).click(12, 30).click(3, 3).click(15, 49);
       },
       3},
      {"keys that mean nothing here",
       [](ScriptedInput& s) {
         s.type("x").key(KeyName::down).key(KeyName::space).key(KeyName::enter);
       },
       1},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so that leftover input or a moved focus cannot affect the next
    // one.
    test_support::TestMachine fresh;
    c.input(fresh.script());
    const int answer =
        fresh.machine().toolkit().alert_box(LineStyle::centred, device_message, device_box,
                                            "Imprimante", "Fichier", "Annuler", "Sortie");
    EXPECT_EQ(answer, c.answer) << c.how;
    EXPECT_EQ(fresh.machine().toolkit().windows_open(), 0) << c.how;
  }
}

// Each refusal named, so that a caller can tell a box never shown from a cancel.
TEST_F(AlertBox, RefusesWhatItCannotShowAndDrawsNothing) {
  struct Case {
    const char* why;
    Corners interior;
    // One or two labels are given; the loop fills the list up to three with empty texts, which
    // stand for no button.
    std::vector<std::string> labels;
    AlertRefusal refusal;
  };
  // The frame needs one cell on every side of the interior, and the shadow one more row below and
  // two more columns on the right. An interior down to row 24 puts the frame on row 25 and the
  // shadow on row 26, one too many. A button is its label plus four cells: "Recommencer" and
  // "Annuler" need 15 + 11 = 26, more than the 20 columns available.
  const std::vector<Case> cases = {
      {"frame above the screen", {1, 21, 5, 60}, {"OK"}, AlertRefusal::off_the_screen},
      {"frame left of the screen", {11, 1, 15, 40}, {"OK"}, AlertRefusal::off_the_screen},
      {"frame on row 26", {20, 21, 25, 60}, {"OK"}, AlertRefusal::off_the_screen},
      {"shadow below the screen", {20, 21, 24, 60}, {"OK"}, AlertRefusal::off_the_screen},
      {"shadow right of the screen", {11, 40, 15, 78}, {"OK"}, AlertRefusal::off_the_screen},
      {"frame on column 81", {11, 41, 15, 80}, {"OK"}, AlertRefusal::off_the_screen},
      {"corners reversed", {15, 21, 11, 60}, {"OK"}, AlertRefusal::off_the_screen},
      {"no room for separator and buttons", {11, 21, 11, 60}, {"OK"}, AlertRefusal::too_low},
      {"labels wider than the interior",
       {11, 21, 15, 40},
       {"Recommencer", "Annuler"},
       AlertRefusal::buttons_too_wide},
      {"one label wider than the interior",
       {11, 21, 15, 25},
       {"Ignorer"},
       AlertRefusal::buttons_too_wide},
  };
  toolkit_tests::fill_pattern(test.screen());
  const auto before = toolkit_tests::cells_of(test.screen());
  for (const Case& c : cases) {
    std::vector<std::string> labels = c.labels;
    labels.resize(3);
    EXPECT_EQ(toolkit().alert_box_refusal(c.interior, labels[0], labels[1], labels[2]), c.refusal)
        << c.why;
    // No input is queued, so a refused box has to return at once instead of waiting for an answer.
    EXPECT_EQ(toolkit().alert_box(LineStyle::centred, "|Message", c.interior, labels[0], labels[1],
                                  labels[2], "Titre"),
              0)
        << c.why;
    EXPECT_EQ(toolkit().windows_open(), 0) << c.why;
  }
  EXPECT_EQ(toolkit_tests::cells_of(test.screen()), before);
}

TEST_F(AlertBox, TheLargestBoxThatFitsIsShown) {
  // Frame on rows 1 and 24, shadow on row 25 and columns 79 and 80.
  script().key(KeyName::enter);
  // Called without labels, which means a single OK button, so the width of the buttons is no
  // obstacle here.
  EXPECT_EQ(toolkit().alert_box_refusal({2, 2, 23, 77}), AlertRefusal::none);
  EXPECT_EQ(toolkit().alert_box(LineStyle::centred, "|Message", {2, 2, 23, 77}), 1);
}

TEST_F(AlertBox, AnswersZeroWhenTenWindowsAreOpen) {
  // A box needs a window of its own, so with all ten in use it is refused even though its size and
  // place are fine.
  ASSERT_TRUE(toolkit_tests::open_every_window(test.machine()));
  const auto before = toolkit_tests::cells_of(test.screen());
  EXPECT_EQ(toolkit().alert_box_refusal(device_box, "OK"), AlertRefusal::no_free_window);
  EXPECT_EQ(show_device_box(), 0);
  EXPECT_EQ(toolkit().windows_open(), 10);
  EXPECT_EQ(toolkit_tests::cells_of(test.screen()), before);
}

TEST_F(AlertBox, NoLabelsGiveASingleOkAndLongLinesAreCut) {
  std::vector<std::string> shown;
  script().then([&] { shown = test.rows(8, 14, 18, 41); }).key(KeyName::enter);
  // The interior is 20 columns wide, so the first line stops after its twentieth character, the
  // "o" of "octets". The short second line is still centred, with nine blanks on each side.
  EXPECT_EQ(toolkit().alert_box(LineStyle::centred, "|C:DATA  12.345.678 octets libres and more|--",
                                {9, 19, 13, 38}, "", "", "", "Information"),
            1);
  const std::vector<std::string> expected = {
      "╔[■]═ Information ═══╗  ", "║                    ║  ", "║C:DATA  12.345.678 o║  ",
      "║         --         ║  ", "╟────────────────────╢  ", "║       [►OK◄]       ║  ",
      "╚════════════════════╝  ",
  };
  EXPECT_EQ(shown, expected);
}

TEST_F(AlertBox, MessageLinesBeyondTheRowsAboveTheSeparatorAreDropped) {
  std::vector<std::string> shown;
  script().then([&] { shown = test.rows(10, 14, 20, 42); }).key(KeyName::enter);
  // The interior has three rows and the separator and buttons take the last two, leaving one for
  // the message. The two buttons take 14 of the 21 columns; the 7 left are shared as 2, 2 and 3.
  toolkit().alert_box(LineStyle::left, "one|two|three|four", {11, 21, 13, 41}, "Oui", "Non");
  const std::vector<std::string> expected = {
      "╔[■]══════════════════╗", "║one                  ║", "╟─────────────────────╢",
      "║  [►Oui◄]  [ Non ]   ║", "╚═════════════════════╝",
  };
  EXPECT_EQ(shown, expected);
}

TEST_F(AlertBox, CanBeDraggedByItsTitleAndStillAnswers) {
  toolkit_tests::fill_pattern(test.screen());
  const auto before = toolkit_tests::cells_of(test.screen());
  std::vector<std::string> moved;
  // The press lands on the title row, and the box follows the pointer's movement: five rows up and
  // ten columns left, so its frame goes from rows 10 to 16 to rows 5 to 11.
  script()
      .move(10, 40)
      .press()
      .move(5, 30)
      .release()
      .then([&] { moved = test.rows(5, 11, 10, 51); })
      .click(10, 45);  // "Annuler", five rows up and ten columns left of where it was
  // The third button answers at its new place, so clicks are matched against where the box is now
  // and not where it opened.
  EXPECT_EQ(show_device_box(), 3);
  const std::vector<std::string> expected = {
      "╔[■]═════════════ Sortie ════════════════╗", "║                                        ║",
      "║         Périphérique de sortie         ║", "║                                        ║",
      "╟────────────────────────────────────────╢", "║ [►Imprimante◄] [ Fichier ] [ Annuler ] ║",
      "╚════════════════════════════════════════╝",
  };
  EXPECT_EQ(moved, expected);
  // Both the place the box left and the place it was moved to must show the pattern again.
  EXPECT_EQ(toolkit_tests::cells_of(test.screen()), before);
}

}  // namespace
