// A Dos that lives on while the host folders change under it, as the file chooser's does,
// answers every call as a fresh Dos would: after a folder it walked through is mounted over or
// unmounted, and after an ancestor of its current directory becomes a link out of the drive.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "tests/dos/listing.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Environment;
using platform::dos::Dos;
using platform::dos::DosError;
using platform::dos::FindData;
namespace attribute = platform::dos::attribute;

// Longer than a step of the folders' times, so that what the first calls read may be kept.
constexpr auto settle_time = std::chrono::milliseconds(30);

std::string refusal(DosError error) {
  return "refused (" + std::to_string(static_cast<int>(error)) + ")";
}

std::string entry_text(const FindData& data) {
  return data.name + " attribute " + std::to_string(data.attribute) + " size " +
         std::to_string(data.size) + " date " + std::to_string(data.date) + " time " +
         std::to_string(data.time);
}

// Everything a search finds, or how it is refused.
std::string search_answer(Dos& dos, std::string_view pattern, std::uint8_t mask) {
  FindData data;
  const DosError first = dos.find_first(pattern, mask, data);
  if (first != DosError::none)
    return refusal(first);
  std::string text;
  do text += entry_text(data) + "; ";
  while (dos.find_next(data) == DosError::none);
  return text;
}

// --- Folders changed between two calls ---

// The calls a walk to C:\SITE\PATRO and C:\SITE\EPOUX answers, once they have been made
// often enough for what they read to be kept.
std::vector<std::string> letter_answers(Dos& dos) {
  std::vector<std::string> answers;
  for (const char* pattern : {"C:\\SITE\\*.*", "C:\\SITE\\PATRO\\*.*", "C:\\SITE\\EPOUX\\*.*",
                              "C:\\SITE\\PATRO\\LETTREA.HTM", "C:\\SITE\\EPOUX\\LETTREA.HTM"})
    answers.push_back(std::string(pattern) + ": " +
                      search_answer(dos, pattern, dos_test::every_entry));
  return answers;
}

TEST(LongLivedAnswers, AFolderChangedOnTheWayBetweenTwoCallsIsAnsweredAsAFreshDosAnswers) {
  // drive/site holds PATRO (spelt as its DOS name) and epoux (lower case).
  struct Change {
    const char* what;
    std::function<void(const fs::path& base)> make;
    std::function<void(const fs::path& base)> before_the_calls = [](const fs::path&) {};
  };
  const std::vector<Change> changes = {
      {"a page added",
       [](const fs::path& base) { std::ofstream(base / "drive/site/PATRO/LETTREC.HTM") << "C"; }},
      {"an upper-case EPOUX made beside epoux",
       [](const fs::path& base) {
         fs::create_directories(base / "drive/site/EPOUX");
         std::ofstream(base / "drive/site/EPOUX/LETTREA.HTM") << "another A";
       }},
      {"a link SITE beside site coming to lead to a folder inside",
       [](const fs::path& base) {
         fs::create_directories(base / "drive/store/target/PATRO");
         std::ofstream(base / "drive/store/target/PATRO/LETTREA.HTM") << "the target's A";
       },
       [](const fs::path& base) {
         fs::create_directory(base / "drive/store");
         fs::create_directory_symlink("store/target", base / "drive/SITE");
       }},
      {"site moved out of the drive and a link to it left",
       [](const fs::path& base) {
         fs::rename(base / "drive/site", base / "outside");
         fs::create_directory_symlink(base / "outside", base / "drive/site");
       }},
      {"site replaced by another folder with its own PATRO",
       [](const fs::path& base) {
         fs::rename(base / "drive/site", base / "drive/old");
         fs::create_directories(base / "drive/site/PATRO");
         std::ofstream(base / "drive/site/PATRO/LETTREZ.HTM") << "Z";
       }},
      {"PATRO moved out of the drive and a link to it left",
       [](const fs::path& base) {
         fs::rename(base / "drive/site/PATRO", base / "outside");
         fs::create_directory_symlink(base / "outside", base / "drive/site/PATRO");
       }},
      {"PATRO replaced by a link to another folder inside",
       [](const fs::path& base) {
         fs::rename(base / "drive/site/PATRO", base / "drive/site/kept");
         fs::create_directory_symlink("../other", base / "drive/site/PATRO");
       },
       [](const fs::path& base) {
         fs::create_directory(base / "drive/other");
         std::ofstream(base / "drive/other/LETTREO.HTM") << "O";
       }},
      {"the drive's folder moved and another put at its path",
       [](const fs::path& base) {
         fs::rename(base / "drive", base / "drive.old");
         fs::create_directories(base / "drive/site/PATRO");
         std::ofstream(base / "drive/site/PATRO/LETTREY.HTM") << "Y";
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    test_support::TempFolder base;
    base.write("drive/site/PATRO/LETTREA.HTM", "A");
    base.write("drive/site/PATRO/LETTREB.HTM", "B");
    base.write("drive/site/epoux/LETTREA.HTM", "a");
    change.before_the_calls(base.path());
    const Environment settings({"DOS_DRIVE_C=" + (base.path() / "drive").string()});
    Dos kept(settings);
    for (int round = 0; round < 3; ++round) {
      letter_answers(kept);
      std::this_thread::sleep_for(settle_time);
    }
    const auto before = letter_answers(kept);
    change.make(base.path());
    Dos fresh(settings);
    const auto expected = letter_answers(fresh);
    EXPECT_NE(expected, before) << "the change changed nothing a fresh Dos sees";
    EXPECT_EQ(letter_answers(kept), expected);
  }
}

// --- Folders mounted over and unmounted ---

// A child's exit statuses.
constexpr int same_answers = 0, different_answers = 1, cannot_mount = 77;
// What a child writes of its differences stays within what a pipe holds while it is not read.
constexpr std::size_t report_limit = 16 * 1024;

bool write_text(const char* file, const std::string& text) {
  const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  const bool written =
      fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0)
    ::close(fd);
  return written;
}

// Puts this process in a mount namespace of its own whose mounts reach no other, as root or
// through a user namespace of its own; why not, when it cannot.
std::optional<std::string> enter_mount_namespace() {
  const auto uid = std::to_string(getuid()), gid = std::to_string(getgid());
  if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("no mount namespace: ") + std::strerror(errno);
    if (!write_text("/proc/self/setgroups", "deny") ||
        !write_text("/proc/self/uid_map", uid + " " + uid + " 1") ||
        !write_text("/proc/self/gid_map", gid + " " + gid + " 1"))
      return std::string("no user map: ") + std::strerror(errno);
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts not made private: ") + std::strerror(errno);
  return std::nullopt;
}

// What the calls under test answer, one line each.
std::vector<std::string> folder_answers(Dos& dos) {
  std::vector<std::string> answers;
  for (const char* pattern :
       {"C:\\*.*", "C:\\SITE\\*.*", "C:\\SITE\\PATRO\\*.*", "C:\\SITE\\EPOUX\\*.*"})
    answers.push_back(std::string(pattern) + ": " +
                      search_answer(dos, pattern, dos_test::every_entry));
  for (const char* page : {"C:\\SITE\\INDEX.HTM", "C:\\SITE\\PATRO\\LETTREA.HTM",
                           "C:\\SITE\\PATRO\\LETTREB.HTM", "C:\\SITE\\PATRO\\LETTREC.HTM"})
    answers.push_back(std::string(page) + ": " + search_answer(dos, page, 0));
  return answers;
}

struct MountCase {
  const char* what;
  const char* mount_point;  // below the base folder
  const char* source;
};

// In a child of its own: a long-lived Dos used, a folder mounted over `mount_point`, then
// unmounted; the differences from a fresh Dos written to `report_fd`.
int compare_across_mounts(const test_support::TempFolder& base, const MountCase& c, int report_fd) {
  std::string report;
  const auto finish = [&](int status) {
    report.resize(std::min(report.size(), report_limit));
    (void)!::write(report_fd, report.data(), report.size());
    return status;
  };
  if (const auto why = enter_mount_namespace()) {
    report = *why;
    return finish(cannot_mount);
  }
  const Environment settings({"DOS_DRIVE_C=" + (base.path() / "drive").string()});
  Dos kept(settings);
  folder_answers(kept);
  std::this_thread::sleep_for(settle_time);
  folder_answers(kept);
  const auto before = folder_answers(kept);
  const auto compare = [&](const char* when) {
    Dos fresh(settings);
    const auto expected = folder_answers(fresh);
    const auto answered = folder_answers(kept);
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (answered[i] != expected[i])
        report += std::string(when) + ": " + answered[i] + "\n  a fresh Dos: " + expected[i] + "\n";
    return expected;
  };
  const std::string target = (base.path() / c.mount_point).string();
  if (mount((base.path() / c.source).c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    report = std::string("bind mount refused: ") + std::strerror(errno);
    return finish(cannot_mount);
  }
  if (compare("after the mount") == before)
    report += "the mount changed nothing a fresh Dos sees\n";
  // As the machine does each time it waits for the user: nothing kept holds the disk then.
  kept.let_go_of_folders();
  if (umount2(target.c_str(), 0) != 0) {
    report += std::string("unmount refused: ") + std::strerror(errno) + "\n";
    return finish(different_answers);
  }
  compare("after the unmount");
  return finish(report.empty() ? same_answers : different_answers);
}

// Drive C: is drive/, its site and letter folder under names that are not their DOS names;
// other/ is what gets mounted over them.
TEST(LongLivedAnswers, AFolderMountedOverAndUnmountedIsAnsweredAsAFreshDosAnswers) {
  const std::vector<MountCase> cases = {
      {"a folder mounted over the letter folder", "drive/site/Patro", "other/Patro"},
      {"a folder mounted over the site folder", "drive/site", "other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder base;
    base.write("drive/site/INDEX.HTM", "index");
    base.write("drive/site/Patro/LETTREA.HTM", "A");
    base.write("drive/site/Patro/LETTREB.HTM", "B");
    base.write("other/INDEX.HTM", "another index");
    base.write("other/Patro/LETTREB.HTM", "another B");
    base.write("other/Patro/LETTREC.HTM", "C");
    // Spelt as its DOS name, so that a walk to it may be walked again with fewer looks.
    base.write("drive/site/EPOUX/LETTREA.HTM", "A");
    base.write("other/EPOUX/LETTREB.HTM", "another B");
    int report[2];
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
    const int status = test_support::run_in_child([&] {
      ::close(report[0]);
      return compare_across_mounts(base, c, report[1]);
    });
    ::close(report[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    const int exit_status = test_support::exit_status_of(status);
    if (exit_status == cannot_mount)
      GTEST_SKIP() << "cannot mount a folder over another here: " << text;
    EXPECT_EQ(exit_status, same_answers) << text;
  }
}

// --- An ancestor of the current directory replaced by a link out of the drive ---

// A call asked of a path, and the name it is asked of in C:\SITE\PATRO.
struct Call {
  const char* what;
  std::function<std::string(Dos&, std::string_view path)> answer;
  const char* name;
};

std::string find_answer(Dos& dos, std::string_view path) {
  return search_answer(dos, path, dos_test::every_entry);
}

std::string attributes_answer(Dos& dos, std::string_view path) {
  const auto found = dos.get_file_attributes(path);
  return found ? "attribute " + std::to_string(*found) : refusal(found.error());
}

std::string host_path_answer(Dos& dos, std::string_view path) {
  const auto found = dos.host_path(path);
  return found ? found->path.string() : refusal(found.error());
}

std::string directory_answer(Dos& dos, std::string_view path) {
  const DosError error = dos.change_directory(path);
  return error == DosError::none ? dos.get_current_directory() : refusal(error);
}

const std::vector<Call>& calls() {
  static const std::vector<Call> table = {
      {"an exact find", find_answer, "LETTREA.HTM"},
      {"an exact find of a page only outside", find_answer, "LETTREZ.HTM"},
      {"a search of *.*", find_answer, "*.*"},
      {"the attributes of a page", attributes_answer, "LETTREA.HTM"},
      {"the host path of a page", host_path_answer, "LETTREA.HTM"},
      // Last: once it succeeds, the current directory is another.
      {"a change to a sub-folder", directory_answer, "SUB"},
  };
  return table;
}

TEST(LongLivedAnswers, ACurrentDirectoryWhoseAncestorLeadsOutOfTheDriveIsRefusedAsAFreshWalkIs) {
  struct Replacement {
    const char* folder;  // below the drive's folder, renamed away
    const char* target;  // the link put in its place, below the base folder
  };
  for (const auto& [folder, target] :
       std::vector<Replacement>{{"site", "outside"}, {"site/Patro", "outside/Patro"}}) {
    SCOPED_TRACE(std::string(folder) + " replaced by a link out of the drive");
    test_support::TempFolder base;
    base.write("drive/site/Patro/LETTREA.HTM", "A");
    base.make_folder("drive/site/Patro/SUB");
    const auto outside_page = base.write("outside/Patro/LETTREA.HTM", "the page outside");
    base.write("outside/Patro/LETTREZ.HTM", "outside only");
    base.make_folder("outside/Patro/SUB");
    ASSERT_TRUE(platform::dos::write_dos_attributes(outside_page, attribute::hidden));
    const fs::path drive = base.path() / "drive";
    const Environment settings({"DOS_DRIVE_C=" + drive.string()});

    Dos kept(settings);
    ASSERT_EQ(kept.change_directory("C:\\SITE\\PATRO"), DosError::none);
    for (int round = 0; round < 2; ++round) {
      for (std::size_t i = 0; i + 1 < calls().size(); ++i) calls()[i].answer(kept, calls()[i].name);
      std::this_thread::sleep_for(settle_time);
    }
    ASSERT_EQ(find_answer(kept, "LETTREA.HTM").rfind("LETTREA.HTM attribute 32 size 1 ", 0), 0u);

    fs::rename(drive / folder, drive / "old");
    fs::create_directory_symlink(base.path() / target, drive / folder);
    for (const Call& call : calls()) {
      Dos fresh(settings);
      // The long-lived Dos is asked from its current directory, the fresh one by the full path.
      const std::string expected = call.answer(fresh, std::string("C:\\SITE\\PATRO\\") + call.name);
      EXPECT_EQ(expected.rfind("refused", 0), 0u) << call.what << ": " << expected;
      EXPECT_EQ(call.answer(kept, call.name), expected) << call.what;
    }
  }
}

}  // namespace
