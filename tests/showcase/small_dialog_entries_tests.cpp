/*
 * Runs the showcase's small dialogs as whole programs and checks their exit status, printed text
 * and screen. Each test queues keys on a headless machine's script before the entry starts, and
 * the entry consumes them as its boxes wait for input. The dialog tests share one helper that also
 * records the first box's top row; the menu test drives its own machine, so that it can compare
 * full screens before and after a refusal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "showcase/entries.hpp"
#include "showcase/menu.hpp"
#include "tests/showcase/entry_run.hpp"
#include "tests/support/dialog_screen.hpp"
#include "tests/support/small_dialog_boxes.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::KeyName;
using platform::ScriptedInput;
using showcase::cancelled;
using showcase::gave_result;
using showcase::usage_error;

struct DialogRun : showcase_tests::EntryRun {
  std::vector<std::string> box_top;  // the frame's top row while the first box showed
};

DialogRun run(showcase::EntryFunction entry, const std::vector<std::string>& arguments,
              const std::function<void(ScriptedInput&)>& answers) {
  test_support::TestMachine test;
  std::vector<std::string> box_top;
  // Queued ahead of the answers, so the row is read before a key can close the box. If no dialog
  // waits for input, the step does not run and the list stays empty.
  test.script().then(
      [&] { box_top = test.rows(dialog_tests::box_top_row, dialog_tests::box_top_row); });
  answers(test.script());
  // Braces evaluate left to right: the entry runs to its end, filling box_top, before box_top is
  // copied.
  return {showcase_tests::run_entry(test.machine(), entry, arguments), box_top};
}

TEST(OutputDeviceEntry, PrintsTheResultDeviceAndLineEnding) {
  struct Case {
    const char* answers;
    std::function<void(ScriptedInput&)> script;
    int status;
    const char* output;
  };
  // Enter on the first box takes the printer and brings up the line feed question; Tab then Enter
  // takes the file, which skips it. The ending is printed in escaped form, so an expected
  // "\\r\\n\n" is four visible characters and then a real newline. Cancelling at the second box
  // still prints LPT1:, while cancelling at the first leaves the device empty.
  const std::vector<Case> cases = {
      {"printer with line feeds",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::enter); }, gave_result,
       "result=-1\ndevice=LPT1:\nline_ending=\\r\\n\n"},
      {"printer without",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::tab).key(KeyName::enter); },
       gave_result, "result=-1\ndevice=LPT1:\nline_ending=\\r\n"},
      {"printer, then cancelled",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::escape); }, cancelled,
       "result=0\ndevice=LPT1:\nline_ending=\\r\\n\n"},
      {"file", [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); }, gave_result,
       "result=-1\ndevice=C:\\\\LISTES\\\\NOMS.TXT\nline_ending=\\r\\n\n"},
      {"cancelled", [](ScriptedInput& s) { s.key(KeyName::escape); }, cancelled,
       "result=0\ndevice=\nline_ending=\\r\\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    const DialogRun entry =
        run(showcase::run_output_device, {"C:\\LISTES\\", "NOMS.TXT"}, c.script);
    EXPECT_EQ(entry.status, c.status);
    EXPECT_EQ(entry.output, c.output);
  }
}

TEST(OutputDeviceEntry, TheTitleOptionMayStandAnywhereAndIsReadAsCodePage437) {
  const auto choose_file = [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); };
  // "Données" as the shell hands it, é in two UTF-8 bytes; the box shows it in one cell.
  const std::string title = "Donn\u00E9es";
  const auto expected_top = dialog_tests::on_desktop(
      {"                   ╔[■]════════════ " + title + " ════════════════╗                   "});
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--title", title, "C:\\", "A.TXT"},
                                             {"C:\\", "--title", title, "A.TXT"},
                                             {"C:\\", "A.TXT", "--title", title}}) {
    // Reading arguments 0 to 3 relies on each list above holding exactly four.
    SCOPED_TRACE(arguments[0] + " " + arguments[1] + " " + arguments[2] + " " + arguments[3]);
    const DialogRun entry = run(showcase::run_output_device, arguments, choose_file);
    EXPECT_EQ(entry.output, "result=-1\ndevice=C:\\\\A.TXT\nline_ending=\\r\\n\n");
    EXPECT_EQ(entry.box_top, expected_top);
  }
}

TEST(SmallDialogEntries, ArgumentsOutsideTheUsageAskNothing) {
  struct Case {
    showcase::EntryFunction entry;
    std::vector<std::string> arguments;
  };
  // The output device entry needs two arguments besides the title: none, one and three are
  // refused, and so is --title with no value after it.
  const std::vector<Case> cases = {
      {showcase::run_output_device, {}},
      {showcase::run_output_device, {"C:\\"}},
      {showcase::run_output_device, {"C:\\", "A.TXT", "B.TXT"}},
      {showcase::run_output_device, {"C:\\", "A.TXT", "--title"}},
      {showcase::run_quit_confirmation, {"--title"}},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& argument : c.arguments) joined += argument + " ";
    SCOPED_TRACE(joined);
    // No answers: a dialog that waited would fail the test.
    const DialogRun entry = run(c.entry, c.arguments, [](ScriptedInput&) {});
    EXPECT_EQ(entry.status, usage_error);
    EXPECT_EQ(entry.output, "");
    // The recording step would have stored one row, so an empty list shows that no box waited for
    // input.
    EXPECT_TRUE(entry.box_top.empty());
  }
}

TEST(QuitConfirmationEntry, PrintsTheResult) {
  // The box asks "Pas de regrets ?", so its default button Non means leaving: Enter gives -1,
  // while Tab to Si gives 0 and the cancelled status.
  const DialogRun confirmed =
      run(showcase::run_quit_confirmation, {}, [](ScriptedInput& s) { s.key(KeyName::enter); });
  EXPECT_EQ(confirmed.status, gave_result);
  EXPECT_EQ(confirmed.output, "result=-1\n");
  const DialogRun refused = run(showcase::run_quit_confirmation, {},
                                [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); });
  EXPECT_EQ(refused.status, cancelled);
  EXPECT_EQ(refused.output, "result=0\n");
}

TEST(ShowcaseMenu, LeavingAsksFirstAndARefusalBringsTheMenuBack) {
  test_support::TestMachine test;
  std::vector<platform::Cell> menu, menu_again;
  std::vector<std::string> asked;
  const int box_top = dialog_tests::box_top_row;
  // The first Escape raises the question and Si goes back to the menu; the second Escape, answered
  // with Non, ends run_menu.
  test.script()
      .then([&] { menu = dialog_tests::cells_of(test.screen()); })
      .key(KeyName::escape)
      .then([&] { asked = test.rows(box_top, box_top + 6); })
      .key(KeyName::tab)
      .key(KeyName::enter)  // "Si": regrets
      .then([&] { menu_again = dialog_tests::cells_of(test.screen()); })
      .key(KeyName::escape)
      .key(KeyName::enter);  // "Non": no regrets
  EXPECT_EQ(showcase::run_menu(test.machine()), gave_result);
  EXPECT_EQ(asked, dialog_tests::on_desktop(dialog_tests::quit_box));
  EXPECT_EQ(menu_again, menu);
  // A menu that left without asking, or despite the refusal, would leave steps unplayed.
  EXPECT_TRUE(test.script().finished());
  const platform::Cell blank{' ', platform::text_attribute(7, 0)};
  EXPECT_EQ(dialog_tests::cells_of(test.screen()),
            std::vector<platform::Cell>(platform::screen_rows * platform::screen_columns, blank));
}

}  // namespace
