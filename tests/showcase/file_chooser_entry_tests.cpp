// The showcase's file-chooser entry: the chosen file as a DOS path, the exit statuses.
#include <gtest/gtest.h>

#include "showcase/entries.hpp"
#include "tests/showcase/entry_run.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"

using platform::KeyName;

namespace {

class FileChooserEntry : public ::testing::Test {
 protected:
  FileChooserEntry() {
    c.write("WORK/README", "12");
    c.write("WORK/SUB/DEEP.C", "1");
  }
  int run(const std::vector<std::string>& arguments) {
    const showcase_tests::EntryRun run =
        showcase_tests::run_entry(test.machine(), showcase::run_file_chooser, arguments, session);
    output = run.output;
    return run.status;
  }

  showcase::Session session;  // as the showcase's menu keeps it for the whole run
  test_support::TempFolder c;
  test_support::TestMachine test{{"DOS_DRIVE_C=" + c.path().string()}};
  std::string output;
};

}  // namespace

TEST_F(FileChooserEntry, PrintsTheResultTheFileWithoutPaddingAndTheSearchText) {
  // The search text as given: the list reads C:\WORK\SUB\*.C, DEEP.C first.
  test.script().key(KeyName::tab).key(KeyName::enter);
  EXPECT_EQ(run({"c:\\work\\sub\\*.c"}), showcase::gave_result);
  const std::string result = output.substr(0, output.find('\n'));
  EXPECT_EQ(result.substr(0, 34), "result=C:\\\\WORK\\\\SUB\\\\DEEP    .C  ");
  EXPECT_EQ(output.substr(output.find('\n') + 1),
            "file=C:\\\\WORK\\\\SUB\\\\DEEP.C\nsearch_text=C:\\\\WORK\\\\SUB\\\\*.C\nhost_path=" +
                (c.path() / "WORK/SUB/DEEP.C").string() + "\n");
  // A name without extension has no dot.
  test.script().key(KeyName::tab).key(KeyName::enter);
  EXPECT_EQ(run({"C:\\WORK\\README"}), showcase::gave_result);
  EXPECT_NE(output.find("\nfile=C:\\\\WORK\\\\README\n"), std::string::npos) << output;
}

TEST_F(FileChooserEntry, TheTitleAndTheExitStatuses) {
  std::string title_row;
  test.script().then([&] { title_row = test.row(4); }).key(KeyName::escape);
  EXPECT_EQ(run({"--title", "Fen\xC3\xAAtre"}), showcase::cancelled);  // ê, as the shell hands it
  EXPECT_NE(title_row.find("─ Fenêtre ─"), std::string::npos) << title_row;
  EXPECT_EQ(output, "result=\nfile=\nsearch_text=C:\\\\*.*\nhost_path=\n");
  EXPECT_EQ(run({"one", "two"}), showcase::usage_error);
  EXPECT_EQ(run({"--title"}), showcase::usage_error);
}

TEST_F(FileChooserEntry, TheOptionsOutliveOneOpening) {
  // Tab from the edit field to the list, then four more to "Trié": Space marks it.
  test.script()
      .key(KeyName::tab)
      .key(KeyName::tab)
      .key(KeyName::tab)
      .key(KeyName::tab)
      .key(KeyName::tab)
      .key(KeyName::space)
      .key(KeyName::escape);
  EXPECT_EQ(run({}), showcase::cancelled);
  std::string option_row;
  test.script().key(KeyName::tab).then([&] { option_row = test.row(18); }).key(KeyName::escape);
  EXPECT_EQ(run({}), showcase::cancelled);
  EXPECT_NE(option_row.find("[X] Tri\u00e9"), std::string::npos) << option_row;
}
