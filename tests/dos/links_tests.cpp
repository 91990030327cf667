// Symbolic links in a drive's folder: followed while they lead somewhere inside it, absent when
// they lead out (unless the drive allows wide links), and nothing outside read or written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "tests/dos/error_of.hpp"
#include "tests/dos/listing.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using dos_test::error_of;
using platform::Environment;
using platform::ErrorKind;
using platform::dos::Dos;
using platform::dos::DosError;
using platform::dos::FindData;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
namespace attribute = platform::dos::attribute;

// Drive C: is drive/; beside it, outside/ holds what no link may reach.
class Links : public testing::Test {
 protected:
  Links() {
    base.write("outside/SECRET.TXT", "secret");
    base.write("outside/INDEX.HTM", "outside page");
    base.write("drive/site/PATRO/LETTREA.HTM", "A");
    base.write("drive/site/INDEX.HTM", "page");
    link("site/PATRO", "drive/PAGES");                      // a folder inside, by a relative path
    link("../site/PATRO/LETTREA.HTM", "drive/site/A.HTM");  // a file inside, climbing on the way
    link((base.path() / "drive/site").string(), "drive/HERE");  // inside, by an absolute path
    link("../drive/site/INDEX.HTM", "drive/ROUND.HTM");         // out of the drive and back in
    link("../outside", "drive/AWAY");                           // a folder outside
    link("../outside/SECRET.TXT", "drive/SECRET.TXT");          // a file outside
    link((base.path() / "outside").string(), "drive/FAR");      // outside, by an absolute path
    link("AWAY", "drive/VIA");                                  // inside, to a link that leads out
    link("NOWHERE", "drive/GONE.TXT");                          // leads nowhere
  }
  void link(const std::string& target, const std::string& at) const {
    fs::create_symlink(target, base.path() / at);
  }
  Dos drive(bool wide_links = false) const {
    std::vector<std::string> settings = {"DOS_DRIVE_C=" + (base.path() / "drive").string()};
    if (wide_links)
      settings.push_back("DOS_WIDE_LINKS_C=1");
    return Dos(Environment(settings));
  }
  static std::vector<std::string> listing(Dos& dos, std::string_view pattern, std::uint8_t mask) {
    return dos_test::names_of(dos_test::find_all(dos, pattern, mask));
  }
  static std::string read_all(Dos& dos, std::string_view path) {
    const auto file = dos.open_for_input(path);
    std::string text = dos.read(file, 100);
    dos.close(file);
    return text;
  }

  test_support::TempFolder base;
};

TEST_F(Links, LinksThatStayInsideTheDriveAreFollowed) {
  Dos dos = drive();
  EXPECT_THAT(listing(dos, "C:\\PAGES\\*.*", 0), ElementsAre("LETTREA.HTM"));
  EXPECT_EQ(read_all(dos, "C:\\PAGES\\LETTREA.HTM"), "A");
  EXPECT_EQ(read_all(dos, "C:\\SITE\\A.HTM"), "A");
  EXPECT_EQ(read_all(dos, "C:\\HERE\\PATRO\\LETTREA.HTM"), "A");
  EXPECT_EQ(read_all(dos, "C:\\ROUND.HTM"), "page");
  const auto appended = dos.open_for_append("C:\\HERE\\INDEX.HTM");
  dos.write(appended, "+");
  dos.close(appended);
  EXPECT_EQ(base.read("drive/site/INDEX.HTM"), "page+");
  EXPECT_EQ(dos.change_directory("C:\\PAGES"), DosError::none);
  EXPECT_EQ(dos.get_current_directory(), "C:\\PAGES");
}

TEST_F(Links, LinksThatLeadOutAreAbsent) {
  Dos dos = drive();
  // Neither listed (folders, then files) nor found by a probe or a walk.
  EXPECT_THAT(listing(dos, "C:\\*.*", attribute::directory),
              UnorderedElementsAre("PAGES", "HERE", "SITE", "ROUND.HTM"));
  EXPECT_THAT(listing(dos, "C:\\*.*", 0), ElementsAre("ROUND.HTM"));
  for (const char* path : {"C:\\AWAY", "C:\\SECRET.TXT", "C:\\FAR", "C:\\VIA", "C:\\GONE.TXT",
                           "C:\\AWAY\\SECRET.TXT", "C:\\FAR\\*.*", "C:\\VIA\\INDEX.HTM"}) {
    FindData data;
    EXPECT_NE(dos.find_first(path, attribute::directory, data), DosError::none) << path;
    EXPECT_NE(dos.host_path(path).error(), DosError::none) << path;
    EXPECT_NE(dos.get_file_attributes(path).error(), DosError::none) << path;
  }
  for (const char* folder : {"C:\\AWAY", "C:\\FAR", "C:\\VIA"})
    EXPECT_EQ(dos.change_directory(folder), DosError::path_not_found) << folder;
  EXPECT_EQ(dos.get_current_directory(), "C:\\");
  // Opening is refused as for a missing file or folder.
  EXPECT_EQ(error_of([&] { dos.open_for_input("C:\\SECRET.TXT"); }), ErrorKind::file_not_found);
  EXPECT_EQ(error_of([&] { dos.open_for_input("C:\\AWAY\\SECRET.TXT"); }),
            ErrorKind::path_not_found);
  EXPECT_EQ(error_of([&] { dos.open_for_append("C:\\AWAY\\INDEX.HTM"); }),
            ErrorKind::path_not_found);
  EXPECT_EQ(base.read("outside/INDEX.HTM"), "outside page");
}

// The index page or the site folder linked out: the page outside is never written.
TEST_F(Links, AnIndexPageOrSiteThatLeadsOutIsNotWrittenThrough) {
  fs::remove(base.path() / "drive/site/INDEX.HTM");
  link("../../outside/INDEX.HTM", "drive/site/INDEX.HTM");
  {
    Dos dos = drive();
    EXPECT_EQ(error_of([&] { dos.open_for_append("C:\\SITE\\INDEX.HTM"); }),
              ErrorKind::path_file_access_error);
  }
  fs::rename(base.path() / "drive/site", base.path() / "drive/old site");
  link("../outside", "drive/SITE");
  {
    Dos dos = drive();
    EXPECT_EQ(error_of([&] { dos.open_for_append("C:\\SITE\\INDEX.HTM"); }),
              ErrorKind::path_not_found);
    EXPECT_EQ(error_of([&] { dos.open_for_append("C:\\SITE\\NEW.HTM"); }),
              ErrorKind::path_not_found);
  }
  EXPECT_EQ(base.read("outside/INDEX.HTM"), "outside page");
  EXPECT_FALSE(fs::exists(base.path() / "outside/NEW.HTM"));
}

TEST_F(Links, WideLinksFollowLinksAnywhere) {
  Dos dos = drive(true);
  EXPECT_THAT(listing(dos, "C:\\*.*", 0), UnorderedElementsAre("SECRET.TXT", "ROUND.HTM"));
  EXPECT_EQ(read_all(dos, "C:\\SECRET.TXT"), "secret");
  EXPECT_EQ(read_all(dos, "C:\\FAR\\SECRET.TXT"), "secret");
  EXPECT_EQ(read_all(dos, "C:\\VIA\\INDEX.HTM"), "outside page");
  EXPECT_EQ(dos.change_directory("C:\\AWAY"), DosError::none);
  // Another drive over the same folder keeps to the rule.
  Dos narrow = drive();
  EXPECT_EQ(error_of([&] { narrow.open_for_input("C:\\SECRET.TXT"); }), ErrorKind::file_not_found);
}

}  // namespace
