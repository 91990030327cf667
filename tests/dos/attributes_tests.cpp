// DOS attributes over host permissions and the user.DOSATTRIB extended attribute.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace attribute = platform::dos::attribute;
using platform::dos::parse_dos_attribute_value;
using platform::dos::read_dos_attributes;
using platform::dos::write_dos_attributes;

std::string samba_value(std::string_view text, std::uint16_t version, std::uint32_t valid,
                        std::uint32_t attributes) {
  std::string value(text);
  value += '\0';
  auto put = [&](std::uint32_t word, int bytes) {
    for (int i = 0; i < bytes; ++i) value += static_cast<char>((word >> (8 * i)) & 0xFF);
  };
  put(version, 2);
  put(version, 2);  // the level repeats the version
  put(valid, 4);
  put(attributes, 4);
  put(0, 4);  // what follows (sizes, times) is not read
  return value;
}

// The user an ordinary account stands for when the tests run as root.
const passwd& ordinary_user() {
  static const passwd user = *getpwnam("nobody");
  return user;
}

// Gives `folder` and everything in it to the ordinary user when the tests run as root (who
// may write anything, whatever its permissions say).
void give_to_ordinary_user(const std::filesystem::path& folder) {
  if (geteuid() != 0)
    return;
  const auto give = [](const std::filesystem::path& path) {
    ASSERT_EQ(lchown(path.c_str(), ordinary_user().pw_uid, ordinary_user().pw_gid), 0) << path;
  };
  give(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    give(entry.path());
}

// What `change` returns when an ordinary user makes it: in a child process with the ordinary
// user's ids when the tests run as root, here otherwise.
bool as_ordinary_user(const std::function<bool()>& change) {
  if (geteuid() != 0)
    return change();
  const int status = test_support::run_in_child([&] {
    const bool dropped = setgroups(0, nullptr) == 0 && setgid(ordinary_user().pw_gid) == 0 &&
                         setuid(ordinary_user().pw_uid) == 0;
    return dropped && change() ? 0 : 1;
  });
  return test_support::exit_status_of(status) == 0;
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// The raw user.DOSATTRIB value, empty when there is none.
std::string stored_value(const std::filesystem::path& path) {
  char value[64];
  const auto size = getxattr(path.c_str(), platform::dos::dos_attribute_name, value, sizeof value);
  return std::string(value, size > 0 ? size : 0);
}

TEST(Attributes, StoredValuesOfEveryForm) {
  const std::vector<std::pair<std::string, std::optional<std::uint32_t>>> cases = {
      {std::string("0x22\0", 5), 0x22},
      {"0x7", 0x7},
      {"0X20", 0x20},
      {samba_value("", 3, 1, 0x06), 0x06},
      {samba_value("0x20", 4, 1, 0x02), 0x02},  // the binary word wins over the text
      {samba_value("", 5, 0xF, 0x21), 0x21},
      {samba_value("0x20", 4, 0, 0x02), 0x20},  // attributes not valid: the text is left
      {samba_value("", 4, 0, 0x02), std::nullopt},
      {samba_value("", 2, 1, 0x02), std::nullopt},  // an older version is not read
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"0xZZ", std::nullopt},
      {"hidden", std::nullopt},
  };
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(parse_dos_attribute_value(value), expected) << ::testing::PrintToString(value);
}

TEST(Attributes, WithoutTheStoredValueDotNamesAreHiddenAndFilesArchived) {
  EXPECT_EQ(platform::dos::fallback_attributes("index.htm", true), attribute::archive);
  EXPECT_EQ(platform::dos::fallback_attributes(".profile", true),
            attribute::hidden | attribute::archive);
  EXPECT_EQ(platform::dos::fallback_attributes(".config", false), attribute::hidden);
  EXPECT_EQ(platform::dos::fallback_attributes("site", false), 0);

  test_support::TempFolder folder;
  EXPECT_EQ(read_dos_attributes(folder.write("plain.txt")), attribute::archive);
  EXPECT_EQ(read_dos_attributes(folder.write(".hidden")), attribute::hidden | attribute::archive);
  EXPECT_EQ(read_dos_attributes(folder.make_folder("sub")), attribute::directory);
}

TEST(Attributes, EveryBitCanBeSetAndReadBack) {
  test_support::TempFolder folder;
  const auto file = folder.write("file.txt");
  for (std::uint8_t bits = 0; bits <= attribute::stored; ++bits) {
    if (bits & ~attribute::stored)
      continue;
    ASSERT_TRUE(write_dos_attributes(file, bits)) << int(bits);
    EXPECT_EQ(read_dos_attributes(file), bits) << int(bits);
  }
}

TEST(Attributes, ReadOnlyIsTheOwnersWritePermissionOnFiles) {
  test_support::TempFolder folder;
  const auto file = folder.write("file.txt");
  ASSERT_TRUE(write_dos_attributes(file, attribute::read_only | attribute::archive));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  // Another program giving the file back its write permission makes it writable for DOS too.
  std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(read_dos_attributes(file), attribute::archive);
  std::filesystem::permissions(file, std::filesystem::perms::all,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(read_dos_attributes(file), attribute::read_only | attribute::archive);
}

// Writing an extended attribute takes write permission, which a read-only file does not give
// its owner (root needs none).
TEST(Attributes, AnOrdinaryOwnerChangesThemWhateverTheyWere) {
  test_support::TempFolder folder;
  const auto file = folder.write("file.txt", "kept");
  give_to_ordinary_user(folder.path());
  const std::uint8_t ro = attribute::read_only;
  const std::vector<std::uint8_t> changes = {
      ro | attribute::archive, ro | attribute::hidden,
      attribute::hidden,       ro,
      ro | attribute::system,  0,
  };
  for (const std::uint8_t bits : changes) {
    EXPECT_TRUE(as_ordinary_user([&] { return write_dos_attributes(file, bits); })) << int(bits);
    EXPECT_EQ(read_dos_attributes(file), bits) << int(bits);
    EXPECT_EQ(mode_of(file) & S_IWUSR, (bits & ro) ? 0u : S_IWUSR) << int(bits);
  }
  EXPECT_EQ(folder.read("file.txt"), "kept");
}

// A pipe holds no user.DOSATTRIB (for anyone): the permission change made for the write, or
// asked for, does not outlive the refusal.
TEST(Attributes, ARefusedChangeLeavesThePermissionsAsTheyWere) {
  const std::vector<std::pair<mode_t, std::uint8_t>> cases = {
      {0644, attribute::read_only | attribute::hidden},
      {0444, attribute::hidden},
      {0444, attribute::read_only | attribute::system},
  };
  for (const auto& [mode, bits] : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << mode << " given " << int(bits));
    test_support::TempFolder folder;
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), mode), 0);
    ASSERT_EQ(chmod(pipe.c_str(), mode), 0);  // whatever the umask took away
    EXPECT_FALSE(write_dos_attributes(pipe, bits));
    EXPECT_EQ(mode_of(pipe), mode);
  }
}

// An ordinary user may write another owner's world-writable file but not change its mode: the
// stored value written first is put back.
TEST(Attributes, ARefusedChangeLeavesTheStoredValueAsItWas) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root, to make a file that another user owns";
  test_support::TempFolder folder;
  std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
  const std::vector<std::pair<std::string, mode_t>> cases = {
      {std::string("0x20\0", 5), 0666},
      {"", 0666},  // no value at all before
      {std::string("0x20\0", 5), 0644},
  };
  for (const auto& [value, mode] : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << mode << " holding " << value.size());
    const auto file = folder.write("theirs.txt", "kept");
    removexattr(file.c_str(), platform::dos::dos_attribute_name);
    if (!value.empty()) {
      ASSERT_EQ(
          setxattr(file.c_str(), platform::dos::dos_attribute_name, value.data(), value.size(), 0),
          0);
    }
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    EXPECT_FALSE(as_ordinary_user(
        [&] { return write_dos_attributes(file, attribute::read_only | attribute::hidden); }));
    EXPECT_EQ(mode_of(file), mode);
    EXPECT_EQ(stored_value(file), value);
    EXPECT_EQ(folder.read("theirs.txt"), "kept");
  }
}

TEST(Attributes, ReadOnlyOnADirectoryIsStoredNeverAChmod) {
  test_support::TempFolder folder;
  const auto sub = folder.make_folder("sub");
  const auto before = std::filesystem::status(sub).permissions();
  ASSERT_TRUE(write_dos_attributes(sub, attribute::read_only | attribute::hidden));
  EXPECT_EQ(std::filesystem::status(sub).permissions(), before);
  EXPECT_EQ(read_dos_attributes(sub),
            attribute::read_only | attribute::hidden | attribute::directory);
}

TEST(Attributes, TheStoredValueIsTheSharedHexTextWithItsNul) {
  test_support::TempFolder folder;
  const auto file = folder.write("file.txt");
  ASSERT_TRUE(write_dos_attributes(file, attribute::hidden | attribute::system | 0x40));
  char value[16];
  const auto size = getxattr(file.c_str(), platform::dos::dos_attribute_name, value, sizeof value);
  EXPECT_EQ(std::string(value, size > 0 ? size : 0), std::string("0x6\0", 4));
  // What Samba wrote is read as Samba meant it.
  const auto samba = samba_value("", 4, 1, attribute::hidden | attribute::archive);
  ASSERT_EQ(
      setxattr(file.c_str(), platform::dos::dos_attribute_name, samba.data(), samba.size(), 0), 0);
  EXPECT_EQ(read_dos_attributes(file), attribute::hidden | attribute::archive);
}

TEST(Attributes, DosServicesReadAndSetThemByDosPath) {
  test_support::TempFolder folder;
  folder.write("site/index.htm");
  platform::dos::Dos dos(platform::Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  using platform::dos::DosError;
  EXPECT_EQ(dos.set_file_attributes("C:\\SITE\\INDEX.HTM", attribute::hidden), DosError::none);
  const auto bits = dos.get_file_attributes("c:\\site\\index.htm");
  EXPECT_EQ(bits.error(), DosError::none);
  EXPECT_EQ(bits.value(), attribute::hidden);
  EXPECT_EQ(dos.get_file_attributes("C:\\SITE\\NONE.HTM").error(), DosError::file_not_found);
  EXPECT_EQ(dos.set_file_attributes("C:\\NONE\\X", 0), DosError::path_not_found);
}

}  // namespace
