/*
 * Drives the Republican calendar converter with scripted clicks and keys, then checks its exit
 * status, its printed lines and the toolkit's count of open windows. Input is queued on the test
 * machine before the entry starts, because the entry runs to its end within one call. Three tests
 * call the entry function directly in a session of its own; the one without a mouse goes through
 * showcase::run_entry and expects an exception.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "showcase/entries.hpp"
#include "tests/showcase/entry_run.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using showcase_tests::EntryRun;

// The caller owns the machine, so it can queue the script beforehand and still look at the screen
// and the windows afterwards.
EntryRun run(test_support::TestMachine& test) {
  return showcase_tests::run_entry(test.machine(), showcase::run_republican_calendar, {});
}

}  // namespace

TEST(RepublicanCalendarEntry, WaitsForAFreshKeyOrClickThenClosesTheWindowsAndPrints) {
  test_support::TestMachine test;
  auto& script = test.script();
  // Counts the calls: an expectation inside a callback that never ran would pass unnoticed.
  int waits_seen = 0;
  auto still_showing = [&] {
    EXPECT_EQ(test.machine().toolkit().windows_open(), 4);
    ++waits_seen;
  };
  script.click(12, 8).click(6, 27);  // AN VIII, Brumaire
  script.type("x");                  // a key while picking the day
  script.move(10, 72).press();       // day 18, the button still held as the result shows
  script.then(still_showing).release();
  script.then(still_showing).click(20, 40);
  const EntryRun result = run(test);
  EXPECT_EQ(waits_seen, 2) << "the held button, its release and the early key end nothing";
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "republican= 18 Brumaire AN VIII\ngregorian=09/11/1799\n");
  EXPECT_EQ(test.machine().toolkit().windows_open(), 0);
  // 25 rows of 80 blanks: nothing of the four windows stays on the screen.
  EXPECT_EQ(test.rows(1, 25), std::vector<std::string>(25, std::string(80, ' ')));
}

TEST(RepublicanCalendarEntry, AKeyEndsTheReadingToo) {
  test_support::TestMachine test;
  test.script().click(5, 8).click(5, 27).click(6, 47).key(platform::KeyName::enter);
  const EntryRun result = run(test);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "republican= 1 Vend\xC3\xA9miaire AN I\ngregorian=22/09/1792\n");
}

// A terminal that sends no mouse report: Escape leaves, as a cancel.
TEST(RepublicanCalendarEntry, EscapeWhereNoMouseReportHasComeIsACancel) {
  test_support::TestMachine test;
  test.script().key(platform::KeyName::escape);
  const EntryRun result = run(test);
  EXPECT_EQ(result.status, showcase::cancelled);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(test.machine().toolkit().windows_open(), 0);
}

// Worked by the mouse alone, it cannot be shown without one: a failure, not a cancel.
TEST(RepublicanCalendarEntry, WithoutAMouseDriverCannotBeShownAndPrintsNothing) {
  test_support::TestMachine test({"DOS_MOUSE=0"});
  std::ostringstream printed;
  showcase::Output out(printed);
  showcase::Session session;
  try {
    showcase::run_entry(*showcase::find_entry("republican-calendar"), test.machine(), session, {},
                        out);
    ADD_FAILURE() << "the converter ran without a mouse";
  } catch (const platform::ProgramTermination& end) {
    EXPECT_EQ(end.exit_status(), showcase::cannot_be_shown);
    EXPECT_EQ(std::string(end.what()),
              "showcase: the Republican calendar converter is picked by the mouse alone, and "
              "there is no mouse driver (DOS_MOUSE=0)");
  }
  EXPECT_EQ(printed.str(), "");
  EXPECT_EQ(test.machine().toolkit().windows_open(), 0);
}
