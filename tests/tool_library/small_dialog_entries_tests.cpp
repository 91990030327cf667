/*
 * Runs the showcase entries for two small dialogs from start to finish, with scripted keys as the
 * user, and compares the exit status and the printed text. A shared runner queues a look at the
 * screen ahead of the answers, so the title of the first box can be checked after the entry has
 * returned. In these cases status 0 goes with result=-1 and status 1 with result=0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "showcase/entries.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::KeyName;
using platform::ScriptedInput;

struct EntryRun {
  int status;
  std::string output;
  std::vector<std::string> box_top;  // the frame's top row while the first box showed
};

EntryRun run(showcase::EntryFunction entry, const std::vector<std::string>& arguments,
             const std::function<void(ScriptedInput&)>& answers) {
  test_support::TestMachine test;
  std::vector<std::string> box_top;
  // Queued before the answers, so it reads the row while the first box is still open; after the
  // first answer the box could be gone. It writes to a local by reference, so the entry has to run
  // before this function returns.
  test.script().then([&] { box_top = test.rows(10, 10); });
  answers(test.script());
  std::ostringstream stream;
  showcase::Output out(stream);
  const int status = entry(test.machine(), arguments, out);
  return {status, stream.str(), box_top};
}

TEST(OutputDeviceEntry, PrintsTheResultDeviceAndLineEnding) {
  struct Case {
    const char* answers;
    std::function<void(ScriptedInput&)> script;
    int status;
    const char* output;
  };
  // In the first box Enter takes the printer and Tab then Enter the file; only the printer leads
  // to a second box, about line feeds. Cancelling there still prints LPT1: as the device, with
  // result=0. The output shows control characters and backslashes escaped, so \\r\\n here is four
  // visible characters and the final \n is the real end of line.
  const std::vector<Case> cases = {
      {"printer with line feeds",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::enter); }, 0,
       "result=-1\ndevice=LPT1:\nline_ending=\\r\\n\n"},
      {"printer without",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::tab).key(KeyName::enter); }, 0,
       "result=-1\ndevice=LPT1:\nline_ending=\\r\n"},
      {"printer, then cancelled",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::escape); }, 1,
       "result=0\ndevice=LPT1:\nline_ending=\\r\\n\n"},
      {"file", [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); }, 0,
       "result=-1\ndevice=C:\\\\LISTES\\\\NOMS.TXT\nline_ending=\\r\\n\n"},
      {"cancelled", [](ScriptedInput& s) { s.key(KeyName::escape); }, 1,
       "result=0\ndevice=\nline_ending=\\r\\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    const EntryRun entry = run(showcase::run_output_device, {"C:\\LISTES\\", "NOMS.TXT"}, c.script);
    EXPECT_EQ(entry.status, c.status);
    EXPECT_EQ(entry.output, c.output);
  }
}

TEST(OutputDeviceEntry, TheTitleOptionMayStandAnywhereAndIsReadAsCodePage437) {
  const auto choose_file = [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); };
  // "Données" as the shell hands it, é in two UTF-8 bytes; the box shows it in one cell.
  const std::string title = "Donn\u00E9es";
  // The row is 80 cells: 19 blanks, a box of 42 and 19 blanks. It fits only if the title fills
  // seven cells, although it is eight bytes long in UTF-8.
  const std::string expected_top =
      "                   ╔[■]════════════ " + title + " ════════════════╗                   ";
  // The option and its value are tried before, between and after the two path parts, which must
  // still join in order as C:\A.TXT.
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--title", title, "C:\\", "A.TXT"},
                                             {"C:\\", "--title", title, "A.TXT"},
                                             {"C:\\", "A.TXT", "--title", title}}) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1] + " " + arguments[2] + " " + arguments[3]);
    const EntryRun entry = run(showcase::run_output_device, arguments, choose_file);
    EXPECT_EQ(entry.output, "result=-1\ndevice=C:\\\\A.TXT\nline_ending=\\r\\n\n");
    EXPECT_EQ(entry.box_top, std::vector<std::string>{expected_top});
  }
  // Without HEAD and TAIL the file is an empty path, as the routine hands it back.
  EXPECT_EQ(run(showcase::run_output_device, {}, choose_file).output,
            "result=-1\ndevice=\nline_ending=\\r\\n\n");
}

TEST(QuitConfirmationEntry, PrintsTheResult) {
  const EntryRun confirmed =
      run(showcase::run_quit_confirmation, {}, [](ScriptedInput& s) { s.key(KeyName::enter); });
  EXPECT_EQ(confirmed.status, 0);
  EXPECT_EQ(confirmed.output, "result=-1\n");
  // Tab moves to the other button before Enter, so the refusal comes from a button and not from
  // Escape.
  const EntryRun refused = run(showcase::run_quit_confirmation, {},
                               [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); });
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, "result=0\n");
}

}  // namespace
