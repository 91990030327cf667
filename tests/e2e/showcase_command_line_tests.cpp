// The showcase's command line, run for real without a terminal: each case's exit status, what
// it prints and what it says on its error output.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/outside_text.hpp"
#include "showcase/entries.hpp"
#include "showcase/exit_status.hpp"
#include "tests/support/host_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

const std::string usage_head = "usage: showcase [NAME [ARGS]]\n";
const std::string alert_usage = "usage: showcase alert MESSAGE [LABEL1..LABEL3] [--title TITLE]\n";

std::string entry_usage(const showcase::Entry& entry) {
  return "usage: showcase " + std::string(entry.name) + (*entry.usage ? " " : "") + entry.usage;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

constexpr std::size_t terminal_width = 80;

struct Case {
  std::vector<std::string> arguments;
  int status;
  std::string printed;
  std::string said;            // the error output, or its first line when the usage follows
  bool usage_follows = false;  // the whole usage on the error output after that line
  std::vector<std::string> environment = {};
};

// The test's name in the runner's listing: an argument's control bytes escaped, as the
// showcase itself quotes them, lest they reach the terminal the tests run from.
void PrintTo(const Case& c, std::ostream* out) {
  *out << "showcase";
  for (const auto& argument : c.arguments)
    *out << " '" << platform::escaped_outside_text(argument) << "'";
}

class ShowcaseCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(ShowcaseCommandLine, StatusOutputAndErrors) {
  const Case& c = GetParam();
  test_support::TempFolder folder;
  std::vector<std::string> environment = c.environment;
  environment.push_back("DOS_DRIVE_C=" + folder.path().string());
  const auto result = test_support::run_process(SHOWCASE, c.arguments, environment, folder.path());
  EXPECT_EQ(result.exit_status, c.status);
  EXPECT_EQ(result.out, c.printed);
  if (!c.usage_follows) {
    EXPECT_EQ(result.err, c.said);
    return;
  }
  EXPECT_EQ(result.err.substr(0, c.said.size()), c.said);
  EXPECT_EQ(result.err.substr(c.said.size(), usage_head.size()), usage_head);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowcaseCommandLine,
    ::testing::Values(
        Case{{"nonesuch"}, 2, "", "showcase: unknown dialog 'nonesuch'\n", true},
        // A name from outside is quoted with its control bytes escaped.
        Case{{"\x1B]2;PWNED\a"}, 2, "", "showcase: unknown dialog '\\x1B]2;PWNED\\x07'\n", true},
        Case{{"--bogus"}, 2, "", "showcase: unknown option '--bogus'\n", true},
        Case{{"--script"}, 2, "", "showcase: --script needs a FILE and a NAME\n", true},
        Case{{"republican-calendar", "extra"}, 2, "", "usage: showcase republican-calendar\n"},
        Case{{"quit-confirmation", "--title", "T"}, 2, "", "usage: showcase quit-confirmation\n"},
        Case{{"alert"}, 2, "", alert_usage},
        Case{{"alert", "|M", "a", "b", "c", "d"}, 2, "", alert_usage},
        Case{{"alert", "|M", "--title"}, 2, "", alert_usage},
        Case{{"output-device", "C:\\"},
             2,
             "",
             "usage: showcase output-device HEAD TAIL [--title TITLE]\n"},
        Case{{"directory-listing", "*.*", "sixteen"},
             2,
             "",
             "usage: showcase directory-listing [PATTERN [MASK]]\n"},
        // Failures, not cancels: no answer is printed.
        Case{{"republican-calendar"},
             4,
             "",
             "showcase: the Republican calendar converter is picked by the mouse alone, and "
             "there is no mouse driver (DOS_MOUSE=0)\n",
             false,
             {"DOS_MOUSE=0"}},
        Case{{"alert", "|M", std::string(71, 'x')},
             4,
             "",
             "showcase: the alert box's buttons do not fit on the screen: their labels take more "
             "than 74 columns\n"},
        Case{{"alert", "|M", "OK"}, 6, "", "no terminal to read keys or the mouse from\n"},
        Case{{}, 6, "", "no terminal to read keys or the mouse from\n"},
        // What needs no terminal runs without one.
        Case{{"normalise-date", "12", "Jan", "1850"},
             0,
             "date=12/01/1850\ntext=12/01/ 1850\n",
             ""}));

// Each entry's help: its usage, then its summary in lines that fit a terminal.
TEST(ShowcaseHelp, OfAnEntryIsItsUsageAndItsSummaryWithinEightyColumns) {
  struct HelpCase {
    std::vector<std::string> arguments;
    const char* entry;
  };
  std::vector<HelpCase> cases = {{{"quit-confirmation", "-h"}, "quit-confirmation"},
                                 {{"alert", "|M", "--title", "-h", "--help"}, "alert"}};
  for (const showcase::Entry& entry : showcase::entries())
    cases.push_back({{entry.name, "--help"}, entry.name});
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    test_support::TempFolder folder;
    const auto result = test_support::run_process(SHOWCASE, c.arguments, {}, folder.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");
    const auto lines = lines_of(result.out);
    ASSERT_GE(lines.size(), 2u);
    const showcase::Entry& entry = *showcase::find_entry(c.entry);
    EXPECT_EQ(lines.front(), entry_usage(entry));
    std::string summary;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), terminal_width) << lines[i];
      summary += (i > 1 ? " " : "") + lines[i];
    }
    EXPECT_EQ(summary, entry.summary);
  }
}

TEST(ShowcaseHelp, ListsEveryEntryWithItsArgumentsAndTheExitStatuses) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    test_support::TempFolder folder;
    const auto result = test_support::run_process(SHOWCASE, {option}, {}, folder.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.substr(0, usage_head.size()), usage_head);
    for (const showcase::Entry& entry : showcase::entries())
      EXPECT_NE(result.out.find("\n  " + std::string(entry.name) + (*entry.usage ? " " : "") +
                                entry.usage + "\n"),
                std::string::npos)
          << entry.name;
    std::string joined = result.out;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_NE(joined.find("Exit status: 0 a result, 1 cancelled, 2 usage, 3 script failed, "
                          "4 cannot be shown, 6 no terminal, 9 output not written"),
              std::string::npos)
        << result.out;
    for (const std::string& line : lines_of(result.out))
      EXPECT_LE(line.size(), terminal_width) << line;
  }
}

// What a run prints cannot be written (a full disk, standard output closed): it fails with a
// status of its own and says what was lost and why, whatever the dialog answered.
TEST(ShowcaseOutput, WhatCannotBeWrittenIsAFailure) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
      {{"normalise-date", "1/2/1999"}, "the results"},
      {{"--help"}, "the help"},
      {{"--version"}, "the version"},
      {{"alert", "--help"}, "the help"},
  };
  const std::vector<std::pair<std::string, std::string>> outputs = {
      {">/dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},
  };
  for (const auto& [arguments, what] : runs)
    for (const auto& [redirection, reason] : outputs) {
      SCOPED_TRACE(arguments.front() + " " + redirection);
      test_support::TempFolder folder;
      std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" " + redirection, SHOWCASE};
      shell.insert(shell.end(), arguments.begin(), arguments.end());
      const auto result = test_support::run_process("/bin/sh", shell, {}, folder.path());
      EXPECT_EQ(result.exit_status, showcase::output_unwritten);
      EXPECT_EQ(result.err,
                "showcase: cannot write " + what + " to standard output: " + reason + "\n");
    }
}

}  // namespace
