// The Tools object: what each set-up gives, the one thread it answers, and the platform's
// failures as the library's own errors.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sylvanet/tools/tools.hpp"
#include "sylvanet/tools/version.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using sylvanet::tools::MachineSetup;
using sylvanet::tools::NoInput;
using sylvanet::tools::Tools;

TEST(FaceTools, HeadlessRunsWhatNeedsNoUserAndADialogThatWaitsIsNoInput) {
  test_support::TempFolder c;
  // C: is mapped to the temporary folder, so the current directory must read as the drive's root,
  // C:\, and not as the host path behind it.
  Tools tools({.kind = MachineSetup::headless, .settings = {{"DOS_DRIVE_C=" + c.path().string()}}});
  EXPECT_EQ(tools.current_directory(), "C:\\");
  // A plain try is used where EXPECT_THROW would not do, because the error's status and text are
  // checked too. Should confirm_quit return, ADD_FAILURE records it, since nothing else here
  // would.
  try {
    tools.confirm_quit();
    ADD_FAILURE() << "the dialog answered with no one to answer it";
  } catch (const NoInput& error) {
    EXPECT_EQ(error.exit_status(), NoInput::status);
    EXPECT_EQ(std::string(error.what()), "no terminal to read keys or the mouse from");
  }
  EXPECT_THROW(tools.script(), std::logic_error);
}

TEST(FaceTools, AScriptUsedUpWhileADialogWaitsIsNoInput) {
  Tools tools({.kind = MachineSetup::scripted, .settings = {{}}});
  // Tab only moves between the buttons. The alert therefore still wants a key after it, and the
  // script has none left to give.
  tools.script().key(sylvanet::tools::Key::tab);
  EXPECT_THROW(tools.alert("|Encore ?", {.buttons = {"Oui", "Non"}}), NoInput);
  // A finished script shows that the Tab was taken before the throw, so the error came from
  // running out of keys and not from refusing to open the alert.
  EXPECT_TRUE(tools.script().finished());
}

TEST(FaceTools, StepsWrittenOneALineAreReplayedBeforeTheScriptsOwn) {
  Tools tools({.kind = MachineSetup::scripted, .settings = {{}}, .steps = "# Non\nkey tab\n"});
  tools.script().key(sylvanet::tools::Key::enter);
  // The # line is skipped. Tab, from the steps, moves from button 0 (Oui) to button 1 (Non), then
  // the script's own Enter takes it. In the opposite order Enter would have answered 0.
  EXPECT_EQ(tools.alert("|Encore ?", {.buttons = {"Oui", "Non"}}), 1u);
  try {
    Tools unread(
        {.kind = MachineSetup::scripted, .settings = {{}}, .steps = "key tab\nkey retour"});
    ADD_FAILURE() << "a step that is none was read";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "line 2: no key named 'retour'");
  }
}

TEST(FaceTools, OnlyTheThreadThatMadeItMayCallIt) {
  Tools tools({.kind = MachineSetup::scripted, .settings = {{}}});
  bool refused = false, screen_refused = false;
  // Each call has a try of its own, since a shared one would skip screen_rows as soon as
  // drive_count threw. Another type of exception leaving the lambda would end the process through
  // std::terminate.
  std::thread other([&] {
    try {
      tools.drive_count();
    } catch (const sylvanet::tools::WrongThread&) {
      refused = true;
    }
    try {
      tools.screen_rows();
    } catch (const sylvanet::tools::WrongThread&) {
      screen_refused = true;
    }
  });
  // The flags are plain bools: the other thread writes them before join returns and this one reads
  // them only afterwards.
  other.join();
  EXPECT_TRUE(refused);
  EXPECT_TRUE(screen_refused);
  EXPECT_EQ(tools.drive_count(), 1) << "with no drive set, C: is the current folder";
}

// What a thread cannot share it can have of its own: Tools side by side, each answering its
// own alert with its own keys.
TEST(FaceTools, ToolsOfTheirOwnRunInThreadsOfTheirOwn) {
  // One slot for each thread, in a vector that is not resized while they run, so the writes need
  // no lock. A slot left empty means that thread got no answer.
  std::vector<std::optional<std::size_t>> answers(2);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing it while the threads run.
  for (std::size_t k = 0; k < answers.size(); ++k)
    threads.emplace_back([&answers, k] {
      try {
        Tools tools({.kind = MachineSetup::scripted, .settings = {{}}});
        // Thread 0 presses no Tab and takes button 0, thread 1 presses one and takes button 1. The
        // answers differ, so keys that reached the wrong Tools would show.
        for (std::size_t tab = 0; tab < k; ++tab) tools.script().key(sylvanet::tools::Key::tab);
        tools.script().key(sylvanet::tools::Key::enter);
        answers[k] = tools.alert("|Encore ?", {.buttons = {"Oui", "Non"}});
      } catch (const std::exception&) {
        // No answer, which the expectations below report.
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(answers[0], std::optional<std::size_t>(0));
  EXPECT_EQ(answers[1], std::optional<std::size_t>(1));
}

TEST(FaceTools, TheRunTimesErrorsAndAMachineThatCannotBeMadeAreTheLibrarysErrors) {
  // A drive whose folder is missing does not stop the constructor. The error comes at the first
  // use of the drive, inside the try below.
  Tools tools({.kind = MachineSetup::scripted, .settings = {{"DOS_DRIVE_C=/nowhere/at/all"}}});
  try {
    tools.current_directory();
    ADD_FAILURE() << "read a drive with no folder";
  } catch (const sylvanet::tools::RunTimeError& error) {
    EXPECT_EQ(std::string(error.what()), "Disk not ready");
    EXPECT_EQ(error.exit_status(), 71);
  }
  const MachineSetup no_font{
      .kind = MachineSetup::headless,
      .settings = {{"DOS_SCREENSHOT=/tmp/shot.png", "DOS_SCREENSHOT_FONT=/nowhere/font.psf"}}};
  EXPECT_THROW(Tools{no_font}, sylvanet::tools::Error);
  EXPECT_THROW(Tools({.kind = MachineSetup::terminal, .settings = {{}}}), std::invalid_argument);
}

TEST(FaceTools, AProgramsFramePrintsItsResultsAfterItAndEndsOnAnErrorWithItsStatus) {
  struct Case {
    const char* what;
    std::function<int(std::ostream&)> body;
    int status;
    std::string out, err;
  };
  // Results written before a throw must still be printed, as "b" is. The error text gets the
  // program's name in front, and a run-time error's file goes on a second line. The status is the
  // returned one, 4 for CannotShow, or the number the run-time error carries.
  const std::vector<Case> cases = {
      {"its own status",
       [](std::ostream& results) {
         results << "a\n";
         return 3;
       },
       3, "a\n", ""},
      {"a dialog that cannot be shown",
       [](std::ostream& results) -> int {
         results << "b\n";
         throw sylvanet::tools::CannotShow(sylvanet::tools::CannotShow::Reason::no_mouse,
                                           "no mouse");
       },
       4, "b\n", "prog: no mouse\n"},
      {"a run-time error naming its file",
       [](std::ostream&) -> int {
         throw sylvanet::tools::RunTimeError("Disk full", 61, "C:\\A.TXT (/srv/a.txt)");
       },
       61, "", "prog: Disk full\nC:\\A.TXT (/srv/a.txt)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The status is kept and compared last, once both captures have ended. A failure reported
    // while stdout is still captured would be swallowed with the program's output.
    const int status = sylvanet::tools::run_program("prog", c.body);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(status, c.status);
  }
}

TEST(FaceTools, TheHeadersAndTheLibraryAreOfOneVersion) {
  // The macro's value is fixed when this test is compiled, so comparing it with the library's
  // answer shows headers and library that do not belong together.
  EXPECT_EQ(sylvanet::tools::library_version(), SYLVANET_TOOLS_VERSION);
  EXPECT_EQ(std::string(SYLVANET_TOOLS_VERSION),
            std::to_string(SYLVANET_TOOLS_VERSION_MAJOR) + "." +
                std::to_string(SYLVANET_TOOLS_VERSION_MINOR) + "." +
                std::to_string(SYLVANET_TOOLS_VERSION_PATCH));
}

}  // namespace
