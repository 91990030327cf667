// Host files read or replaced whole: only regular files, never a wait on a pipe, and a
// replacement that nobody meets half written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using platform::HostFileError;

// The message of the HostFileError `call` ends with.
std::string refusal(const std::function<void()>& call) {
  try {
    call();
  } catch (const HostFileError& error) {
    return error.what();
  }
  return "no error";
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class HostFiles : public testing::Test {
 protected:
  HostFiles() {
    EXPECT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0666), 0);
    folder.make_folder("folder");
    folder.write("file", "old");
  }
  fs::path at(const char* name) const { return folder.path() / name; }

  test_support::TempFolder folder;
};

TEST_F(HostFiles, OnlyARegularFileIsReadAndAPipeIsNotWaitedFor) {
  EXPECT_EQ(platform::read_regular_file(at("file")), "old");
  const std::vector<std::pair<const char*, const char*>> refused = {
      {"pipe", "not a regular file"},
      {"folder", "not a regular file"},
      {"missing", "No such file or directory"},
  };
  for (const auto& [name, reason] : refused) {
    const auto path = at(name);
    EXPECT_EQ(refusal([&] { platform::read_regular_file(path); }), path.string() + ": " + reason);
  }
}

// The old file is replaced, not rewritten: one who holds it (here by a second name) keeps it
// whole, and the new one takes its permissions. A link is followed to the file it names.
TEST_F(HostFiles, AReplacementIsANewFileRenamedIntoPlace) {
  fs::create_hard_link(at("file"), at("held"));
  fs::permissions(at("file"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("file", at("link"));
  platform::replace_regular_file(at("link"), "new");
  EXPECT_EQ(folder.read("file"), "new");
  EXPECT_EQ(folder.read("held"), "old");
  EXPECT_TRUE(fs::is_symlink(at("link")));
  EXPECT_EQ(fs::status(at("file")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  platform::replace_regular_file(at("new"), "first");
  EXPECT_EQ(folder.read("new"), "first");
  EXPECT_EQ(names_in(folder.path()),
            (std::vector<std::string>{"file", "folder", "held", "link", "new", "pipe"}));
}

TEST_F(HostFiles, AReplacementIsRefusedWhereNoRegularFileMayGo) {
  struct stat file_status;
  ASSERT_EQ(stat(at("file").c_str(), &file_status), 0);
  const platform::KeptFile the_file = [&](const struct stat& status) {
    return status.st_dev == file_status.st_dev && status.st_ino == file_status.st_ino;
  };
  const std::vector<std::pair<fs::path, std::string>> refused = {
      {at("pipe"), "not a regular file"},
      {at("folder"), "not a regular file"},
      {at("file"), "a file the program wrote, left as it is"},
      {at("missing") / "file", "No such file or directory"},
  };
  for (const auto& refusal_case : refused) {
    const auto& path = refusal_case.first;
    EXPECT_EQ(refusal([&] { platform::replace_regular_file(path, "new", the_file); }),
              path.string() + ": " + refusal_case.second);
  }
  EXPECT_EQ(folder.read("file"), "old");
  EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"file", "folder", "pipe"}));
}

}  // namespace
