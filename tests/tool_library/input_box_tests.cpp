// The input box: its window in the alert box's look, the answers of each key and click, the
// focus going round, and the screen given back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/dialog_screen.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/input_box.hpp"

namespace {

using platform::KeyName;
using platform::ScriptedInput;

// The box of the tests' question, rows 8 to 16, as it opens.
const std::vector<std::string> box = {
    "                          ╔[■]═══ Naissance ═══════╗                            ",
    "                          ║                        ║                            ",
    "                          ║   Date de naissance :  ║                            ",
    "                          ║ ┌────────────────────┐ ║                            ",
    "                          ║ │12 Jan              │ ║                            ",
    "                          ║ └────────────────────┘ ║                            ",
    "                          ╟────────────────────────╢                            ",
    "                          ║  [►OK◄]  [ Annuler ]   ║                            ",
    "                          ╚════════════════════════╝                            ",
};
constexpr int top_row = 8, field_row = 12, button_row = 15;
constexpr int close_box = 29, field_column = 35, ok = 31, annuler = 40;
constexpr int answer_length = 20;

// The box answers on the press; the script ends there, so a used-up script shows that nothing
// more was asked.
ScriptedInput& press(ScriptedInput& script, int row, int column) {
  return script.move(row, column).press();
}

std::optional<std::string> ask(test_support::TestMachine& test, int max_length = answer_length) {
  return tool_library::input_box(test.machine(), "|Date de naissance :", "12 Jan", "Naissance",
                                 max_length);
}

TEST(InputBox, AsksInAnAlertBoxWindowCentredOnTheScreenTheFieldInItsBox) {
  test_support::TestMachine test;
  std::vector<std::string> shown;
  test.script().then([&] { shown = test.rows(top_row, top_row + 8); }).key(KeyName::escape);
  ask(test);
  EXPECT_EQ(shown, box);
}

TEST(InputBox, AnswersTheFieldForOkAndNothingForTheWaysOut) {
  struct Case {
    const char* answers;
    std::function<void(ScriptedInput&)> script;
    std::optional<std::string> answer;
  };
  const std::vector<Case> cases = {
      {"typed, Enter", [](ScriptedInput& s) { s.type(" 1850").key(KeyName::enter); },
       "12 Jan 1850"},
      {"Tab to OK, Enter", [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); },
       "12 Jan"},
      {"a click on OK", [](ScriptedInput& s) { press(s, button_row, ok); }, "12 Jan"},
      {"rubbed out and typed again",
       [](ScriptedInput& s) {
         for (int i = 0; i < 3; ++i) s.key(KeyName::backspace);
         s.type("Fev").key(KeyName::enter);
       },
       "12 Fev"},
      {"round the ring back to the field, typed",
       [](ScriptedInput& s) {
         s.key(KeyName::tab).key(KeyName::tab).key(KeyName::tab).type("!").key(KeyName::enter);
       },
       "12 Jan!"},
      // The cursor where the click fell, before the "n".
      {"a click on the field from OK",
       [](ScriptedInput& s) {
         s.key(KeyName::tab).click(field_row, field_column).type("?").key(KeyName::enter);
       },
       "12 Ja?n"},
      {"Tab twice to Annuler, Enter",
       [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::tab).key(KeyName::enter); },
       std::nullopt},
      {"Shift+Tab to Annuler, Enter",
       [](ScriptedInput& s) { s.key(KeyName::shift_tab).key(KeyName::enter); }, std::nullopt},
      {"a click on Annuler", [](ScriptedInput& s) { press(s, button_row, annuler); }, std::nullopt},
      {"Escape", [](ScriptedInput& s) { s.key(KeyName::escape); }, std::nullopt},
      {"the close box", [](ScriptedInput& s) { press(s, top_row, close_box); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    test_support::TestMachine test;
    dialog_tests::fill_pattern(test.screen());
    const auto before = dialog_tests::cells_of(test.screen());
    c.script(test.script());
    EXPECT_EQ(ask(test), c.answer);
    EXPECT_TRUE(test.script().finished());
    EXPECT_EQ(dialog_tests::cells_of(test.screen()), before) << "the screen is not given back";
  }
}

TEST(InputBox, EnterAnswersOkUnlessAnnulerHasTheFocusAndTheButtonsShowIt) {
  test_support::TestMachine test;
  std::vector<std::string> on_ok, on_annuler;
  test.script()
      .key(KeyName::tab)
      .then([&] { on_ok = test.rows(button_row, button_row, 27, 52); })
      .key(KeyName::tab)
      .then([&] { on_annuler = test.rows(button_row, button_row, 27, 52); })
      .key(KeyName::escape);
  ask(test);
  EXPECT_EQ(on_ok, std::vector<std::string>{"║  [►OK◄]  [ Annuler ]   ║"});
  EXPECT_EQ(on_annuler, std::vector<std::string>{"║  [ OK ]  [►Annuler◄]   ║"});
}

TEST(InputBox, TheAnswerStopsAtItsLongestAndALongerTextIsCut) {
  test_support::TestMachine test;
  test.script().type("9").key(KeyName::enter);
  EXPECT_EQ(ask(test, 4), "12 J");
}

TEST(InputBox, WithEveryWindowInUseShowsNothingAndAnswersNothing) {
  test_support::TestMachine test;
  ASSERT_TRUE(dialog_tests::open_every_window(test.machine()));
  const auto before = dialog_tests::cells_of(test.screen());
  // An empty script: a box waiting for an answer would fail the test.
  EXPECT_EQ(ask(test), std::nullopt);
  EXPECT_EQ(dialog_tests::cells_of(test.screen()), before);
}

}  // namespace
