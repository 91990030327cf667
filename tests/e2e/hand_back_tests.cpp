// The index updater run for real on the example: the page written, then SYLVANET.EXE started in
// its place with what the index updater itself was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/e2e/example_copy.hpp"
#include "tests/support/frame_rows.hpp"
#include "tests/support/index_page_fixture.hpp"

namespace fs = std::filesystem;
using frame_rows::status_bar;
using frame_rows::title_bar;

namespace {

// The example's pages: PATRO\LETTRED.HTM is hidden, EPOUX is missing.
std::string example_sections() {
  return index_page_test::appended("BM0", "", "ALS");
}

// The pieces of `text` that each end with `terminator`.
std::vector<std::string> split(const std::string& text, char terminator) {
  // Each piece needs its closing terminator, so text after the last one is dropped, while an empty
  // piece between two terminators is kept. With '\0', the bytes /P\0\0x give "/P" and "", and the
  // x is lost.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(terminator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  return parts;
}

// ASSERT_EQ leaves only this helper, not the calling test, and keeps front() and back() off an
// empty dump. Rows 1 to 23 must be 80 spaces each.
void expect_frame_in_dump(const std::string& dump) {
  const auto rows = split(dump, '\n');
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows.front(), status_bar);
  EXPECT_EQ(rows.back(), title_bar);
  for (std::size_t row = 1; row < 24; ++row) EXPECT_EQ(rows[row], std::string(80, ' '));
}

class HandBack : public testing::Test {
 protected:
  // Members are initialised in the order declared: `example` has to exist before `page_before`
  // reads its page, and `outside` before `dump` is built from its path. gtest makes a new fixture
  // for each test, so the page is read before that test's run.
  e2e::ExampleCopy example;
  test_support::TempFolder outside;
  const std::string page_before = example.read("site/INDEX.HTM");
  const std::string dump = (outside.path() / "screen.txt").string();
};

TEST_F(HandBack, TheMainProgramGetsTheSameArgumentsAndEnvironment) {
  // Arguments that joining or re-splitting on spaces would spoil: a double space, an empty one,
  // both kinds of quote, and bytes that are not valid UTF-8.
  const std::vector<std::string> arguments = {"/P", "two  words", "", "it's \"quoted\"",
                                              "\x82t\x82"};
  const std::vector<std::string> environment = {
      "SYLVANET_RECEIVED=" + outside.path().string(),
      "PATH=/usr/bin:/bin",
      "DOS_SCREEN_DUMP=" + dump,
      "EMPTY=",
      "SPACED=a  b",
      "ZZ_LAST=\xff",
  };
  const auto result = example.run(arguments, environment);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("SYLVANET (example): started in the index updater's place."),
            std::string::npos);
  EXPECT_NE(result.out.find("index page: " + example.index_page().string()), std::string::npos);

  // A NUL can't occur inside an argument or an environment entry, so splitting on it keeps spaces,
  // quotes and the empty argument intact.
  EXPECT_EQ(split(outside.read("arguments"), '\0'), arguments);
  // run() puts DOS_DRIVE_C in front of its own copy of the list, so the same is done here.
  // Comparing whole vectors also catches an added, lost or reordered variable.
  std::vector<std::string> handed = environment;
  handed.insert(handed.begin(), "DOS_DRIVE_C=" + example.root().string());
  EXPECT_EQ(split(outside.read("environment"), '\0'), handed);

  // Written and closed before the hand-back.
  EXPECT_EQ(example.read("site/INDEX.HTM"), page_before + example_sections());
  expect_frame_in_dump(outside.read("screen.txt"));
}

TEST_F(HandBack, WithoutTheMainProgramThePageIsCompleteAndFileNotFoundEndsTheRun) {
  fs::remove(example.root() / "SYLVANET.EXE");
  const auto result = example.run({"/P"}, {"PATH=/usr/bin:/bin", "DOS_SCREEN_DUMP=" + dump});
  EXPECT_NE(result.exit_status, 0);
  // The whole error text is compared, with the DOS path first and the host path in brackets. The
  // page and the dump are checked after it because both must be complete even when the hand-back
  // fails.
  EXPECT_EQ(result.err, "File not found\nC:\\SYLVANET.EXE (" +
                            (example.root() / "SYLVANET.EXE").string() + ")\n");
  EXPECT_EQ(example.read("site/INDEX.HTM"), page_before + example_sections());
  expect_frame_in_dump(outside.read("screen.txt"));
}

// Host paths and settings reach the report escaped: a folder whose name would retitle the
// terminal and clear it, a drive setting that holds a line feed.
TEST_F(HandBack, AReportQuotesHostPathsAndSettingsWithTheirControlBytesEscaped) {
  const fs::path hostile = outside.path() / "esc\x1B]2;PWNED\a\x1B[2Jdir";
  const std::string shown = outside.path().string() + "/esc\\x1B]2;PWNED\\x07\\x1B[2Jdir";
  fs::copy(example.root(), hostile, fs::copy_options::recursive);
  fs::remove(hostile / "SYLVANET.EXE");
  const auto missing =
      test_support::run_process(e2e::index_updater_program(), {},
                                {"DOS_DRIVE_C=" + hostile.string(), "PATH=/usr/bin:/bin"}, hostile);
  EXPECT_EQ(missing.exit_status, 53);
  EXPECT_EQ(missing.err, "File not found\nC:\\SYLVANET.EXE (" + shown + "/SYLVANET.EXE)\n");

  const auto not_ready = test_support::run_process(
      e2e::index_updater_program(), {}, {"DOS_DRIVE_C=/nowhere\nat all", "PATH=/usr/bin:/bin"},
      outside.path());
  EXPECT_EQ(not_ready.exit_status, 71);
  EXPECT_EQ(not_ready.err,
            "Disk not ready\nC:\\SITE\\INDEX.HTM (/nowhere\\nat all/SITE/INDEX.HTM)\n");
}

// A screen dump that names the index page by mistake leaves the page the run wrote, and says so.
TEST_F(HandBack, AScreenDumpNamingTheIndexPageLeavesThePage) {
  const auto result =
      example.run({}, {"PATH=/usr/bin:/bin", "DOS_SCREEN_DUMP=" + example.index_page().string()});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "cannot write the screen dump " + example.index_page().string() +
                            ": a file the program wrote, left as it is\n");
  EXPECT_EQ(example.read("site/INDEX.HTM"), page_before + example_sections());
}

// A browser on Linux, or a case-sensitive web server, follows a link only to the name as it is
// written: every page the written index links is there under exactly that spelling.
TEST_F(HandBack, EveryLinkOfTheWrittenPageNamesTheExamplesFileExactly) {
  ASSERT_EQ(example.run({}, {"PATH=/usr/bin:/bin"}).exit_status, 0);
  const std::string written = example.read("site/INDEX.HTM").substr(page_before.size());
  const std::string opening = "HREF=\"";
  int links = 0;
  for (std::size_t at = written.find(opening); at != std::string::npos;
       at = written.find(opening, at + 1)) {
    const std::size_t start = at + opening.size();
    std::string target = written.substr(start, written.find('"', start) - start);
    if (target.starts_with("http"))
      continue;
    std::replace(target.begin(), target.end(), '\\', '/');
    EXPECT_TRUE(fs::is_regular_file(example.root() / "site" / target)) << target;
    ++links;
  }
  EXPECT_EQ(links, 6) << "the example's six visible letter pages";
}

}  // namespace
