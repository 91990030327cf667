/*
 * Runs the alert entry on a scripted test machine and checks the box it draws, the answer it
 * prints and the status it returns. A test that answers the dialog queues its keys before starting
 * the entry, because the call holds until the dialog ends. For the same reason the box has to be
 * copied by a step inside the script: checks made after the run see the screen with the box gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "showcase/entries.hpp"
#include "tests/showcase/entry_run.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::KeyName;

using showcase_tests::EntryRun;

EntryRun run_alert(test_support::TestMachine& test, const std::vector<std::string>& arguments) {
  return showcase_tests::run_entry(test.machine(), showcase::run_alert, arguments);
}

TEST(AlertEntry, ShowsTheBoxCentredWithUtf8ArgumentsInCodePage437) {
  test_support::TestMachine test;
  std::vector<std::string> shown;
  // The copy is taken before Tab, so the markers still surround the first button. Tab then moves
  // to Fichier, and Enter answers 2.
  test.script()
      .then([&] { shown = test.rows(9, 16, 18, 62); })
      .key(KeyName::tab)
      .key(KeyName::enter);
  const EntryRun run = run_alert(test, {"|P\xC3\xA9riph\xC3\xA9rique de sortie", "Imprimante",
                                        "Fichier", "Annuler", "--title", "Sortie"});
  const std::vector<std::string> expected = {
      "▒╔[■]═════════════ Sortie ════════════════╗▒▒",
      "▒║                                        ║▒▒",
      "▒║         Périphérique de sortie         ║▒▒",
      "▒║                                        ║▒▒",
      "▒╟────────────────────────────────────────╢▒▒",
      "▒║ [►Imprimante◄] [ Fichier ] [ Annuler ] ║▒▒",
      "▒╚════════════════════════════════════════╝▒▒",
      "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
  };
  EXPECT_EQ(shown, expected);
  // This cell held the ] of [■] while the box was up; 0xB1 is ▒ in code page 437.
  EXPECT_EQ(test.screen().cell(9, 22).character, 0xB1);  // under the box again: the desktop
  EXPECT_EQ(run.status, showcase::gave_result);
  EXPECT_EQ(run.output, "answer=2\n");
}

TEST(AlertEntry, AnswersAndExitStatuses) {
  struct Case {
    std::vector<std::string> arguments;
    KeyName key;
    int status;
    const char* printed;
  };
  const std::vector<Case> cases = {
      {{"Message"}, KeyName::enter, showcase::gave_result, "answer=1\n"},
      {{"Message", "A", "B", "C"}, KeyName::shift_tab, showcase::gave_result, "answer=3\n"},
      {{"--title", "T", "Message", "A"}, KeyName::escape, showcase::cancelled, "answer=0\n"},
  };
  for (const Case& c : cases) {
    test_support::TestMachine test;
    test.script().key(c.key);
    // Shift-Tab only moves the focus, from the first button round to the last, so this case needs
    // Enter to answer 3.
    if (c.key == KeyName::shift_tab)
      test.script().key(KeyName::enter);
    const EntryRun run = run_alert(test, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.printed;
    EXPECT_EQ(run.output, c.printed);
  }
}

TEST(AlertEntry, ArgumentsOutsideItsUsageAreRefusedBeforeAnythingIsShown) {
  // In turn: no message, a title but no message, a title option without its value, and four labels
  // where the usage takes three.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {}, {"--title", "T"}, {"Message", "--title"}, {"Message", "1", "2", "3", "4"}}) {
    test_support::TestMachine test;
    const EntryRun run = run_alert(test, arguments);
    EXPECT_EQ(run.status, showcase::usage_error) << arguments.size();
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(test.row(1), std::string(80, ' '));
  }
}

}  // namespace
