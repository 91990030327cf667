// A page present at every moment is found by every probe, while a thread renames it between
// two spellings of its DOS name, or renames files elsewhere while the probe climbs a link.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/dos/dos.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::Environment;
using platform::dos::Dos;
using platform::dos::DosError;
using platform::dos::FindData;

constexpr int probes = 1000;

// A thread renaming a file back and forth between two names until stopped.
class Renamer {
 public:
  Renamer(std::filesystem::path one, std::filesystem::path other)
      : thread_([this, one = std::move(one), other = std::move(other)] {
          while (!stop_) {
            if (std::rename(one.c_str(), other.c_str()) == 0)
              ++renames_;
            if (std::rename(other.c_str(), one.c_str()) == 0)
              ++renames_;
          }
        }) {}
  ~Renamer() { stop(); }
  // Waits until the thread has begun renaming, so that the probes race it from the first.
  void wait_for_a_rename() const {
    while (renames_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Renamer(const Renamer&) = delete;
  Renamer& operator=(const Renamer&) = delete;

  // Stops the thread; how many renames it made.
  int stop() {
    stop_ = true;
    if (thread_.joinable())
      thread_.join();
    return renames_;
  }

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<int> renames_ = 0;
  std::thread thread_;
};

TEST(ProbeDuringRenames, APageRenamedBetweenSpellingsOfItsNameIsFoundByEveryProbe) {
  test_support::TempFolder folder;
  folder.write("site/PATRO/LETTREA.HTM", "A");
  const auto upper = folder.write("site/PATRO/LETTREM.HTM", "M");
  const auto lower = upper.parent_path() / "lettrem.htm";
  const Environment settings({"DOS_DRIVE_C=" + folder.path().string()});

  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "a fresh Dos for each probe" : "one Dos for every probe");
    // rename(2) replaces atomically: one spelling or the other is there at every moment.
    Renamer renamer(upper, lower);
    renamer.wait_for_a_rename();
    auto kept = std::make_unique<Dos>(settings);
    int missed = 0;
    for (int i = 0; i < probes; ++i) {
      if (fresh)
        kept = std::make_unique<Dos>(settings);
      FindData data;
      missed += kept->find_first("C:\\SITE\\PATRO\\LETTREM.HTM", 0, data) != DosError::none;
    }
    const int renames = renamer.stop();
    EXPECT_EQ(missed, 0) << "of " << probes << " probes, over " << renames << " renames";
    EXPECT_GT(renames, 0);  // else nothing raced the probes
  }
}

// The kernel refuses a walk that climbs by ".." beneath a folder when anything was renamed
// meanwhile, lest the climb escape; a refusal of that kind is no answer about the page.
TEST(ProbeDuringRenames, AFolderLinkedByAClimbIsFoundWhileOtherFilesAreRenamed) {
  test_support::TempFolder folder;
  folder.write("store/a/LETTREA.HTM", "A");
  folder.write("site/INDEX.HTM", "index");
  std::filesystem::create_directory_symlink("../store/a", folder.path() / "site/PATRO");
  const auto one = folder.write("busy/one", "");
  const auto other = one.parent_path() / "other";
  const Environment settings({"DOS_DRIVE_C=" + folder.path().string()});

  Renamer renamer(one, other);
  renamer.wait_for_a_rename();
  int missed = 0;
  for (int i = 0; i < probes; ++i) {
    Dos dos(settings);
    FindData data;
    missed += dos.find_first("C:\\SITE\\PATRO\\LETTREA.HTM", 0, data) != DosError::none;
  }
  const int renames = renamer.stop();
  EXPECT_EQ(missed, 0) << "of " << probes << " probes, over " << renames << " renames";
  EXPECT_GT(renames, 0);
}

}  // namespace
