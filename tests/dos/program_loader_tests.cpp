// The hand-back: the main program replaces the process with our arguments and environment.
// Each start runs in a child process, since a successful one never comes back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "platform/machine/machine.hpp"
#include "platform/machine/program_loader.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::ErrorKind;
using ::testing::ExitedWithCode;

constexpr int exec_refused = 255;

// The outer frame of a program, as the run-time reports an error that ends it.
[[noreturn]] void hand_back(platform::Machine& machine, std::string_view name,
                            const std::vector<std::string>& arguments = {}) {
  try {
    platform::dos::load_program(machine, name, arguments);
  } catch (const platform::RuntimeError& error) {
    std::cerr << error.what() << '\n';
    if (!error.file().empty())
      std::cerr << error.file() << '\n';
    std::_Exit(error.exit_status());
  } catch (const platform::ProgramTermination& end) {
    std::cerr << end.what() << '\n';
    std::_Exit(end.exit_status());
  }
}

std::vector<std::string> entries(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const auto end = text.find('\0', at);
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

class HandBack : public ::testing::Test {
 protected:
  HandBack() { folder.make_folder("bin"); }

  // An executable script that runs the recorder; the kernel starts its "#!" program.
  void script(std::string_view relative, mode_t mode = 0755) {
    folder.write(relative, "#!" RECORD_START "\n");
    chmod((folder.path() / relative).c_str(), mode);
  }
  std::vector<std::string> recorded(std::string_view what) const {
    return entries(folder.read(std::string("record.") + std::string(what)));
  }

  test_support::TempFolder folder;
  std::vector<std::string> environment = {
      "DOS_DRIVE_C=" + folder.path().string(),
      "RECORD_FILE=" + (folder.path() / "record").string(),
      "EMPTY=",
      "SPACED=two  words ",
      "DOS_SCREEN_DUMP=" + (folder.path() / "screen.txt").string(),
      "PATH=" + (folder.path() / "bin").string()};
  test_support::TestMachine machine{environment};
};

TEST_F(HandBack, TheMainProgramGetsTheArgumentsAndEnvironmentUnchanged) {
  script("SYLVANET.EXE");
  const std::vector<std::string> arguments = {"", "two words", " leading blank", "/X", ""};
  EXPECT_EXIT(hand_back(machine.machine(), "SYLVANET", arguments), ExitedWithCode(0), "");
  std::vector<std::string> expected = {(folder.path() / "SYLVANET.EXE").string()};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(recorded("args"), expected);
  EXPECT_EQ(recorded("environment"), environment);
}

TEST_F(HandBack, TheProgramIsLookedUpInTheDosCurrentDirectoryWhateverItsCase) {
  script("work/sylvanet.exe");
  ASSERT_EQ(machine.machine().dos().change_directory("WORK"), platform::dos::DosError::none);
  EXPECT_EXIT(hand_back(machine.machine(), "SYLVANET"), ExitedWithCode(0), "");
  EXPECT_EQ(recorded("args").at(0), (folder.path() / "work/sylvanet.exe").string());
  // The host program starts in the DOS current directory, as it would on DOS.
  EXPECT_EQ(recorded("folder").at(0), (folder.path() / "work").string());
}

TEST_F(HandBack, OpenFilesAreWrittenOutAndTheScreenLeftBeforeTheStart) {
  script("SYLVANET.EXE");
  auto& dos = machine.machine().dos();
  dos.write(dos.open_for_append("C:\\INDEX.HTM"), "</HTML>\r\n");
  machine.screen().locate(1, 1);
  machine.screen().print("GEDCOM => SYLVANET");
  EXPECT_EXIT(hand_back(machine.machine(), "SYLVANET"), ExitedWithCode(0), "");
  EXPECT_EQ(folder.read("INDEX.HTM"), "</HTML>\r\n");
  EXPECT_EQ(folder.read("screen.txt").substr(0, 18), "GEDCOM => SYLVANET");
}

TEST_F(HandBack, EveryFailureGivesItsMessageAndExitStatus) {
  struct Case {
    std::string name;
    std::function<void()> prepare;
    int status;
    std::string message;
  };
  const auto text = [&](std::string_view name, std::string_view content) {
    return [=, this] {
      folder.write(name, content);
      chmod((folder.path() / name).c_str(), 0755);
    };
  };
  const std::vector<Case> cases = {
      {"SYLVANET", [] {}, int(ErrorKind::file_not_found), "File not found"},
      // Never on PATH: bin holds one, the current directory none.
      {"SYLVANET", [&] { script("bin/SYLVANET.EXE"); }, int(ErrorKind::file_not_found),
       "File not found"},
      {"\\NOWHERE\\SYLVANET", [] {}, int(ErrorKind::file_not_found), "File not found"},
      {"SYLVANET", [&] { folder.make_folder("SYLVANET.EXE"); },
       int(ErrorKind::path_file_access_error), "Path/File access error"},
      {"SYLVANET", [&] { script("SYLVANET.EXE", 0644); }, int(ErrorKind::path_file_access_error),
       "Path/File access error"},
      {"SYLVANET.BIN", text("SYLVANET.BIN", "#!/bin/sh\n"), int(ErrorKind::bad_file_mode),
       "Bad file mode"},
      {"NUL", [] {}, int(ErrorKind::bad_file_mode), "Bad file mode"},
      // DOS does not see a pipe at all; checking it waits for no writer.
      {"SYLVANET", [&] { ASSERT_EQ(mkfifo((folder.path() / "SYLVANET.EXE").c_str(), 0755), 0); },
       int(ErrorKind::file_not_found), "File not found"},
      // The header lets an "MZ" file of any name through, a ".EXE" without one too; the host
      // then refuses both as no program it knows.
      {"SYLVANET.BIN", text("SYLVANET.BIN", "MZ\x90\x00"), exec_refused,
       "run-time error R6006\n- bad format on exec"},
      {"SYLVANET", text("SYLVANET.EXE", "not a program"), exec_refused,
       "run-time error R6006\n- bad format on exec"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder.path() / "SYLVANET.EXE");
    std::filesystem::remove_all(folder.path() / "SYLVANET.BIN");
    c.prepare();
    EXPECT_EXIT(hand_back(machine.machine(), c.name), ExitedWithCode(c.status), c.message)
        << c.name;
  }
}

// The host refuses the start itself (no run bit, a file system mounted noexec): the report
// names the program's file, as it does for a refusal of the checks before.
TEST_F(HandBack, AStartTheHostRefusesNamesTheProgramsFile) {
  script("SYLVANET.EXE", 0644);
  EXPECT_EXIT(hand_back(machine.machine(), "SYLVANET"),
              ExitedWithCode(int(ErrorKind::path_file_access_error)),
              ::testing::HasSubstr("Path/File access error\nC:\\SYLVANET.EXE (" +
                                   (folder.path() / "SYLVANET.EXE").string() + ")\n"));
}

TEST_F(HandBack, NoFreeHandleIsTooManyFiles) {
  script("SYLVANET.EXE");
  auto& dos = machine.machine().dos();
  for (int i = 0; i < platform::dos::max_open_files; ++i)
    dos.open_for_append("C:\\F" + std::to_string(i) + ".TXT");
  EXPECT_EXIT(hand_back(machine.machine(), "SYLVANET"),
              ExitedWithCode(int(ErrorKind::too_many_files)), "Too many files");
}

TEST_F(HandBack, AnEnvironmentTheHostCannotPassIsBadEnvironment) {
  script("SYLVANET.EXE");
  environment.push_back("HUGE=" + std::string(200'000, 'x'));  // past the host's limit
  test_support::TestMachine oversized(environment);
  EXPECT_EXIT(hand_back(oversized.machine(), "SYLVANET"), ExitedWithCode(exec_refused),
              "run-time error R6007\n- bad environment on exec");
}

}  // namespace
