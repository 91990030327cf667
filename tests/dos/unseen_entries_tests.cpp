// Host entries that are neither regular files nor folders, and links to them inside the drive:
// not there at all for DOS, neither found, listed nor looked up.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.hpp"
#include "tests/dos/error_of.hpp"
#include "tests/dos/listing.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/directory_listing.hpp"

namespace {

namespace fs = std::filesystem;
using platform::dos::DosError;
using platform::dos::FindData;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// The numbers of /dev/null; never opened here.
constexpr unsigned null_major = 1, null_minor = 3;

// C:\SITE\PATRO holds one ordinary page beside the entries a test adds.
class UnseenEntries : public testing::Test {
 protected:
  UnseenEntries() { folder.write("site/PATRO/LETTREA.HTM", "page"); }

  fs::path at(const std::string& name) const { return folder.path() / "site/PATRO" / name; }
  // A link beside `target`, to it.
  void link(const std::string& name, const std::string& target) const {
    fs::create_symlink(target, at(name));
  }

  void expect_unseen(const std::vector<std::string>& names) {
    auto& dos = test.machine().dos();
    for (const auto& name : names) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(fs::exists(fs::symlink_status(at(name))));
      const std::string path = "C:\\SITE\\PATRO\\" + name;
      FindData data;
      EXPECT_NE(dos.find_first(path, dos_test::every_entry, data), DosError::none);
      EXPECT_NE(dos.host_path(path).error(), DosError::none);
      EXPECT_NE(dos.get_file_attributes(path).error(), DosError::none);
      EXPECT_EQ(dos_test::error_of([&] { dos.close(dos.open_for_input(path)); }),
                platform::ErrorKind::file_not_found);
    }
    EXPECT_THAT(
        dos_test::names_of(dos_test::find_all(dos, "C:\\SITE\\PATRO\\*.*", dos_test::every_entry)),
        ::testing::UnorderedElementsAre(".", "..", "LETTREA.HTM"));
    // The file chooser's view of the folder.
    tool_library::EntryList lines;
    std::int16_t count = 0;
    std::int64_t total = 0;
    tool_library::directory_listing(test.machine(), "C:\\SITE\\PATRO\\*.*",
                                    tool_library::mask_ordinary, lines, count, total);
    lines.resize(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
    EXPECT_THAT(lines, ElementsAre(StartsWith("LETTREA .HTM")));
  }

  test_support::TempFolder folder;
  test_support::TestMachine test{{"DOS_DRIVE_C=" + folder.path().string()}};
};

TEST_F(UnseenEntries, FifosSocketsAndLinksToThemAreNotThere) {
  ASSERT_EQ(mkfifo(at("LETTREF.HTM").c_str(), 0644), 0);
  // Held open with bytes in it, so that an open of it for reading cannot wait for a writer.
  const int fifo = open(at("LETTREF.HTM").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fifo, 0);
  ASSERT_EQ(write(fifo, "fifo", 4), 4);
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = at("LETTRES.HTM").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  const int bound = bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(listening);
  ASSERT_EQ(bound, 0) << std::strerror(errno);
  link("LETTREG.HTM", "LETTREF.HTM");
  link("LETTRET.HTM", "LETTRES.HTM");
  link("LETTREU.HTM", at("LETTRES.HTM").string());  // by an absolute path
  expect_unseen({"LETTREF.HTM", "LETTRES.HTM", "LETTREG.HTM", "LETTRET.HTM", "LETTREU.HTM"});
  close(fifo);
}

TEST_F(UnseenEntries, DeviceNodesAndLinksToThemAreNotThere) {
  if (geteuid() != 0)
    GTEST_SKIP() << "making a device node needs root";
  const std::vector<std::pair<const char*, mode_t>> nodes = {{"LETTREC.HTM", S_IFCHR},
                                                             {"LETTREB.HTM", S_IFBLK}};
  for (const auto& [name, type] : nodes)
    if (mknod(at(name).c_str(), type | 0666, makedev(null_major, null_minor)) != 0)
      GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  link("LETTREE.HTM", "LETTREC.HTM");
  link("LETTRED.HTM", "LETTREB.HTM");
  expect_unseen({"LETTREC.HTM", "LETTREB.HTM", "LETTREE.HTM", "LETTRED.HTM"});
}

}  // namespace
