#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "showcase/entries.hpp"
#include "showcase/menu.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::KeyName;

// The menu's interior rows hold the heading, then one row per entry of the table.
int row_of_entry(std::size_t index) {
  // Besides the entries, the interior has the heading and two rows below the list, the second of
  // them holding Quit.
  const int height = static_cast<int>(showcase::entries().size()) + 3;
  // With 7 entries the height is 10 and (25 - 13) / 2 is 6, so entry 0 falls on screen row 9,
  // under the heading on row 8 and the top frame on row 7.
  return (25 - (height + 3)) / 2 + 2 + 1 + static_cast<int>(index);
}

TEST(Menu, ListsEveryEntryOfTheTableWithItsUsage) {
  test_support::TestMachine test;
  std::vector<std::string> rows;
  test.script()
      .then([&] { rows = test.rows(1, 25); })
      .key(KeyName::escape)
      .key(KeyName::enter);  // "Non": no regrets
  EXPECT_EQ(showcase::run_menu(test.machine()), showcase::gave_result);
  const auto& all = showcase::entries();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Screen rows count from 1 and the copied vector from 0, hence the - 1.
    const std::string& row = rows[static_cast<std::size_t>(row_of_entry(i) - 1)];
    // Only the first entry has the focus marker when the menu opens.
    EXPECT_NE(row.find(std::string(i == 0 ? "[\u25BA" : "[ ") + all[i].name), std::string::npos)
        << row;
    EXPECT_NE(row.find(all[i].usage), std::string::npos) << row;
  }
  EXPECT_NE(rows[static_cast<std::size_t>(row_of_entry(all.size()) + 1 - 1)].find("[ Quit ]"),
            std::string::npos);
}

TEST(Menu, TheAlertEntryAsTheFirstRows) {
  test_support::TestMachine test;
  std::vector<std::string> rows;
  const int first = row_of_entry(0);
  test.script()
      .then([&] { rows = test.rows(first - 2, first, 5, 73); })
      .key(KeyName::escape)
      .key(KeyName::enter);  // "Non": no regrets
  showcase::run_menu(test.machine());
  const std::vector<std::string> expected = {
      "╔[■]═════════════════════════ Showcase ═════════════════════════════╗",
      "║ Open a dialog of the tool library:                                ║",
      "║ [►alert              ◄]  MESSAGE [LABEL1..LABEL3] [--title TITLE] ║",
  };
  EXPECT_EQ(rows, expected);
}

TEST(Menu, RunsTheChosenEntryShowsItsResultsAndComesBack) {
  test_support::TestMachine test;
  std::vector<std::string> results;
  std::string question;
  const auto& all = showcase::entries();
  // The script below relies on alert being first: its keys would otherwise go to another entry's
  // dialog.
  ASSERT_EQ(std::strcmp(all[0].name, "alert"), 0);
  ASSERT_EQ(std::strcmp(all[1].name, "normalise-date"), 0);
  test.script()
      .key(KeyName::enter)  // the alert entry, with its menu arguments
      .then([&] { question = test.rows(1, 25)[10]; })
      .key(KeyName::tab)
      .key(KeyName::enter)  // "Non"
      .then([&] { results = test.rows(1, 25); })
      .key(KeyName::enter)  // OK: back to the menu
      .key(KeyName::up)     // from the first entry the focus wraps to Quit
      .key(KeyName::enter)
      .key(KeyName::enter);  // "Non": no regrets
  EXPECT_EQ(showcase::run_menu(test.machine()), showcase::gave_result);
  EXPECT_NE(question.find("Voulez-vous continuer ?"), std::string::npos) << question;
  std::string all_results;
  for (const auto& row : results) all_results += row + "\n";
  EXPECT_NE(all_results.find("alert: results"), std::string::npos) << all_results;
  // The frame character in front ties the text to the left edge of the results window.
  EXPECT_NE(all_results.find("\u2551answer=2 "), std::string::npos) << all_results;
  EXPECT_NE(all_results.find("\u2551exit status 0 "), std::string::npos) << all_results;
  // Keys left over would mean that the menu ended earlier than the script expects.
  EXPECT_TRUE(test.script().finished());
}

// All the rows of the screen, one text.
std::string screen_text(test_support::TestMachine& test) {
  std::string text;
  for (const auto& row : test.rows(1, 25)) text += row + "\n";
  return text;
}

TEST(Menu, TheFocusComesBackToTheEntryJustUsed) {
  test_support::TestMachine test;
  std::string menu_again;
  ASSERT_EQ(std::strcmp(showcase::entries()[2].name, "output-device"), 0);
  test.script()
      .key(KeyName::down)
      .key(KeyName::down)
      .key(KeyName::enter)  // output-device
      .key(KeyName::escape)
      .key(KeyName::enter)  // OK under its results
      .then([&] { menu_again = test.rows(1, 25)[static_cast<std::size_t>(row_of_entry(2) - 1)]; })
      .key(KeyName::escape)
      .key(KeyName::enter);  // "Non": no regrets
  EXPECT_EQ(showcase::run_menu(test.machine()), showcase::gave_result);
  EXPECT_NE(menu_again.find("[\u25BAoutput-device"), std::string::npos) << menu_again;
}

// The screen while the results box of the entry `choose` picks shows; then OK and leaving.
std::string results_box(test_support::TestMachine& test,
                        const std::function<void(platform::ScriptedInput&)>& choose) {
  std::string results;
  choose(test.script());
  test.script()
      .then([&] { results = screen_text(test); })
      .key(KeyName::enter)
      .key(KeyName::escape)
      .key(KeyName::enter);
  EXPECT_EQ(showcase::run_menu(test.machine()), showcase::gave_result);
  return results;
}

// Escapes are for a shell reading stdout: the box shows a path as it is.
TEST(Menu, TheResultsBoxShowsValuesAsTheyAre) {
  test_support::TestMachine test;
  const std::string results = results_box(test, [](platform::ScriptedInput& s) {
    s.key(KeyName::down).key(KeyName::down).key(KeyName::enter);  // C:\LISTES\ and NOMS.TXT
    s.key(KeyName::tab).key(KeyName::enter);                      // a file
  });
  EXPECT_NE(results.find("\u2551device=C:\\LISTES\\NOMS.TXT "), std::string::npos) << results;
  EXPECT_NE(results.find("\u2551line_ending=\\r\\n "), std::string::npos) << results;
}

// The menu stays when a dialog cannot be shown, and its results box says why.
TEST(Menu, ADialogThatCannotBeShownIsSaidInTheResultsBox) {
  test_support::TestMachine test({"DOS_MOUSE=0"});
  ASSERT_EQ(std::strcmp(showcase::entries()[4].name, "republican-calendar"), 0);
  const std::string results = results_box(test, [](platform::ScriptedInput& s) {
    for (int i = 0; i < 4; ++i) s.key(KeyName::down);
    s.key(KeyName::enter);
  });
  EXPECT_NE(results.find("no mouse driver"), std::string::npos) << results;
  EXPECT_NE(results.find("\u2551exit status 4 "), std::string::npos) << results;
}

}  // namespace
