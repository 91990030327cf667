/*
 * Runs the index page writer on a temporary folder that serves as drive C: and compares the
 * resulting INDEX.HTM with text built by appended, whose three arguments name the letter pages of
 * PATRO, EPOUX and EPOUSES. The tests cover which files count as letter pages, where the new text
 * starts in an existing page, and the error kind raised when the page cannot be opened. In the
 * failure cases an existing page must keep its content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "index_updater/index_page_writer.hpp"
#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "tests/support/index_page_fixture.hpp"

using index_page_test::add_pages;
using index_page_test::appended;
using index_page_test::crlf;
using platform::ErrorKind;
using platform::RuntimeError;
namespace fs = std::filesystem;
namespace attribute = platform::dos::attribute;

namespace {

constexpr std::string_view every_page = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
// Has no line end of its own, so tests that append to it also show that the writer adds none
// before its text.
const std::string page_start = "<HTML><HEAD><TITLE>Arbre</TITLE></HEAD><BODY>";

// Matches a callable, not a value, so the run is passed as a lambda. Both the exception's type and
// its kind must agree.
auto fails_with(ErrorKind kind) {
  return testing::Throws<RuntimeError>(testing::Property(&RuntimeError::kind, kind));
}

// drive must stay declared before test, which takes the folder's path when it is built. The
// constructor makes the site folder, without which the writer fails with path_not_found.
class IndexPageWriter : public testing::Test {
 protected:
  IndexPageWriter() { drive.make_folder("site"); }

  void run() { index_updater::write_index_page(test.machine()); }
  std::string index_page() const { return drive.read("site/INDEX.HTM"); }
  // The host's path to a file, for the attribute and filesystem calls; DOS calls name the same
  // file as c:\site\... instead.
  fs::path host(std::string_view relative) const { return drive.path() / relative; }

  test_support::TempFolder drive;
  test_support::TestMachine test{{"DOS_DRIVE_C=" + drive.path().string()}};
};

TEST_F(IndexPageWriter, NoLetterPageCreatesThePageWithTheElevenLines) {
  run();
  const std::string bare = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ??? ";
  const std::string expected = appended("", "", "");
  EXPECT_EQ(index_page(), expected);
  // Checks the expected text itself against literals, so a mistake in appended cannot hide behind
  // an equal mistake in the page.
  EXPECT_NE(expected.find("<P ALIGN=\"LEFT\">" + bare + crlf), std::string::npos);
  EXPECT_NE(expected.find("<P ALIGN=\"LEFT\">" + bare + "<P>&nbsp;</P>" + crlf), std::string::npos);
  // The writer leaves its colours in force for the main program.
  EXPECT_EQ(test.screen().attribute(), platform::text_attribute(9, 7));
}

TEST_F(IndexPageWriter, EveryLetterPageIsLinked) {
  for (const char* folder : {"site/PATRO", "site/EPOUX", "site/EPOUSES"})
    add_pages(drive, folder, every_page);
  run();
  EXPECT_EQ(index_page(), appended(every_page, every_page, every_page));
}

TEST_F(IndexPageWriter, SomePagesWithHostNamesInAnyCase) {
  drive.write(std::string("site/INDEX.HTM"), page_start);
  // Only A, Z and 0 exist here, so the other letters must appear as plain text between the links.
  // The folders and the file that follow use other cases on the host and must still be found.
  add_pages(drive, "site/PATRO", "AZ0");
  add_pages(drive, "site/epoux", "");
  drive.write("site/epoux/lettreb.htm", "b");
  add_pages(drive, "site/Epouses", "M");
  run();
  const std::string page = index_page();
  EXPECT_EQ(page, page_start + appended("AZ0", "B", "M"));
  // One link line spelt out, so the expected text above is held to the page's own pieces.
  EXPECT_NE(page.find("<B><FONT SIZE=4 COLOR=\"#000020\"><P ALIGN=\"LEFT\">"
                      "<A HREF=\"PATRO\\LETTREA.HTM\"><B>A </B></A>B C D E F G H I J K L M "
                      "N O P Q R S T U V W X Y "
                      "<A HREF=\"PATRO\\LETTREZ.HTM\"><B>Z </B></A>"
                      "<A HREF=\"PATRO\\LETTRE0.HTM\"><B>??? </B></A>\r\n"),
            std::string::npos);
}

TEST_F(IndexPageWriter, AMissingFolderLeavesOnlyItsSectionBare) {
  add_pages(drive, "site/PATRO", every_page);
  add_pages(drive, "site/EPOUSES", every_page);
  // EPOUX was never created: its section gets the unlinked letters, and the section after it is
  // still linked in full.
  run();
  EXPECT_EQ(index_page(), appended(every_page, "", every_page));
}

TEST_F(IndexPageWriter, OnlyOrdinaryFilesCountAsLetterPages) {
  // A hidden, B system, C a directory, D read-only, E archive, F hidden and read-only.
  add_pages(drive, "site/PATRO", "ABDEFG");
  drive.make_folder("site/PATRO/LETTREC.HTM");
  ASSERT_TRUE(
      platform::dos::write_dos_attributes(host("site/PATRO/LETTREA.HTM"), attribute::hidden));
  ASSERT_TRUE(
      platform::dos::write_dos_attributes(host("site/PATRO/LETTREB.HTM"), attribute::system));
  ASSERT_TRUE(
      platform::dos::write_dos_attributes(host("site/PATRO/LETTRED.HTM"), attribute::read_only));
  ASSERT_TRUE(
      platform::dos::write_dos_attributes(host("site/PATRO/LETTREE.HTM"), attribute::archive));
  ASSERT_TRUE(platform::dos::write_dos_attributes(host("site/PATRO/LETTREF.HTM"),
                                                  attribute::hidden | attribute::read_only));
  run();
  // D and E stay, as read-only and archive do not exclude a file, and so does G, whose attributes
  // were left alone. F shows that hidden excludes a file even when read-only is set as well.
  EXPECT_EQ(index_page(), appended("DEG", "", ""));
}

TEST_F(IndexPageWriter, AppendRuleKeepsThePageUpToTheFirstEndOfFileMarkOfItsLast128Bytes) {
  const std::string x200(200, 'x');
  struct Case {
    const char* name;
    std::string before;
    std::string kept;
  };
  // The edge is at 128 bytes counting the mark: 1 + 127 places it just inside the part searched, 1
  // + 128 just outside, where it is kept as ordinary text. In the case with two marks the literal
  // is split because "\x1Aab" would be read as one longer hexadecimal escape.
  const std::vector<Case> cases = {
      {"ends with CR LF", page_start + crlf, page_start + crlf},
      {"ends without CR LF", page_start, page_start},
      {"empty", "", ""},
      {"mark at the very end", page_start + "\x1A", page_start},
      {"mark with bytes after it", x200 + "\x1A" + std::string(50, 'y'), x200},
      {"mark exactly 128 bytes from the end", x200 + "\x1A" + std::string(127, 'y'), x200},
      {"mark 129 bytes from the end", x200 + "\x1A" + std::string(128, 'y'),
       x200 + "\x1A" + std::string(128, 'y')},
      {"first of two marks",
       x200 + "\x1A"
              "ab\x1A"
              "cd",
       x200},
      {"mark at the start of a short page", "\x1A" + page_start, ""},
      {"mark far from the end", "\x1A" + std::string(300, 'z'), "\x1A" + std::string(300, 'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewrites the whole page for each case, so nothing appended in the previous round remains.
    drive.write("site/INDEX.HTM", c.before);
    run();
    EXPECT_EQ(index_page(), c.kept + appended("", "", ""));
  }
}

TEST_F(IndexPageWriter, TwoRunsAppendTwoSetsAfterTheFirstClosingTag) {
  drive.write("site/INDEX.HTM", page_start);
  add_pages(drive, "site/EPOUX", "Q");
  // The writer adds and never replaces: the second run keeps the first set whole and puts an
  // identical one after it.
  run();
  run();
  const std::string once = appended("", "Q", "");
  EXPECT_EQ(index_page(), page_start + once + once);
}

TEST_F(IndexPageWriter, NoSiteFolderIsPathNotFoundWithNothingWritten) {
  // The folder is still empty, so remove succeeds. The last check shows that the writer does not
  // create it again.
  fs::remove(host("site"));
  EXPECT_THAT([&] { run(); }, fails_with(ErrorKind::path_not_found));
  EXPECT_FALSE(fs::exists(host("site")));
}

TEST_F(IndexPageWriter, APageThatCannotBeOpenedForWritingIsLeftAlone) {
  drive.write("site/INDEX.HTM", page_start);
  ASSERT_TRUE(platform::dos::write_dos_attributes(host("site/INDEX.HTM"), attribute::read_only));
  EXPECT_THAT([&] { run(); }, fails_with(ErrorKind::path_file_access_error));
  EXPECT_EQ(index_page(), page_start);

  // Same name, now a folder: the error kind is the same as for the read-only file, and the folder
  // must survive the attempt.
  fs::remove(host("site/INDEX.HTM"));
  drive.make_folder("site/INDEX.HTM");
  EXPECT_THAT([&] { run(); }, fails_with(ErrorKind::path_file_access_error));
  EXPECT_TRUE(fs::is_directory(host("site/INDEX.HTM")));
}

TEST_F(IndexPageWriter, APageOpenElsewhereIsPermissionDenied) {
  drive.write("site/INDEX.HTM", page_start);
  auto& dos = test.machine().dos();
  // Held open across the run, since the open handle is what causes the refusal. It is closed
  // before the page is read, and the unchanged content shows that neither side wrote anything.
  const auto other = dos.open_for_append("c:\\site\\INDEX.HTM");
  EXPECT_THAT([&] { run(); }, fails_with(ErrorKind::permission_denied));
  dos.close(other);
  EXPECT_EQ(index_page(), page_start);
}

TEST_F(IndexPageWriter, NoFreeFileHandleIsTooManyFiles) {
  drive.write("site/INDEX.HTM", page_start);
  drive.write("site/OTHER.TXT", "x");
  auto& dos = test.machine().dos();
  // Uses up the handles on another file, so the failure comes from their number and not from the
  // page being open elsewhere, which gives permission_denied.
  for (int i = 0; i < platform::dos::max_open_files; ++i) dos.open_for_input("c:\\site\\OTHER.TXT");
  EXPECT_THAT([&] { run(); }, fails_with(ErrorKind::too_many_files));
  EXPECT_EQ(index_page(), page_start);
}

}  // namespace
