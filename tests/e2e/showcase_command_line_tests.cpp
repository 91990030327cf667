// The showcase's command line, run for real without a terminal: each case's exit status, what
// it prints and what it says on its error output.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "showcase/entries.hpp"
#include "showcase/exit_status.hpp"
#include "tests/support/host_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

const std::string usage_head = "usage: showcase [NAME [ARGS]]\n";
const std::string alert_usage = "usage: showcase alert MESSAGE [LABEL1..LABEL3] [--title TITLE]\n";

std::string entry_help(const char* name) {
  const showcase::Entry& entry = *showcase::find_entry(name);
  return "usage: showcase " + std::string(entry.name) + (*entry.usage ? " " : "") + entry.usage +
         "\n" + entry.summary + "\n";
}

struct Case {
  std::vector<std::string> arguments;
  int status;
  std::string printed;
  std::string said;            // the error output, or its first line when the usage follows
  bool usage_follows = false;  // the whole usage on the error output after that line
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << "showcase";
  for (const auto& argument : c.arguments) *out << " '" << argument << "'";
}

class ShowcaseCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(ShowcaseCommandLine, StatusOutputAndErrors) {
  const Case& c = GetParam();
  test_support::TempFolder folder;
  const auto result = test_support::run_process(
      SHOWCASE, c.arguments, {"DOS_DRIVE_C=" + folder.path().string()}, folder.path());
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
        Case{{"alert", "--help"}, 0, entry_help("alert"), ""},
        Case{{"quit-confirmation", "-h"}, 0, entry_help("quit-confirmation"), ""},
        Case{{"alert", "|M", "--title", "-h", "--help"}, 0, entry_help("alert"), ""},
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
    EXPECT_NE(result.out.find("Exit status: 0 a result, 1 cancelled, 2 usage, 3 script failed, "
                              "4 cannot be shown, 6 no terminal, 9 output not written"),
              std::string::npos)
        << result.out;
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
