// A probe answers as a fresh read of the folders would, whatever changed since the last one:
// pages and folders created, deleted, renamed or replaced between two probes, at once (within
// the same clock tick as the folder's last change) or once the clock has moved on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::Environment;
using platform::dos::Dos;
using platform::dos::DosError;
using platform::dos::FindData;
namespace fs = std::filesystem;

constexpr auto none = DosError::none;
constexpr auto absent = DosError::no_more_files;
constexpr auto no_folder = DosError::path_not_found;

// One path with the answers wanted before and after the change. A path whose answers are the same
// shows that the change did not disturb it.
struct Probe {
  const char* path;
  DosError before;
  DosError after;
};

// One case for check(), which writes the files, makes the links, probes, applies the change and
// probes again. The last two fields have defaults, so cases without them can leave them out.
struct Change {
  const char* name;
  std::vector<const char*> files;  // written before the first probe, below the drive's folder
  std::function<void(const fs::path& drive)> change;
  std::vector<Probe> probes;
  // The link's own place comes first, then its target, which is kept as written and so is relative
  // to the folder holding the link.
  std::vector<std::pair<const char*, const char*>> links = {};  // made after the files
  // Asked for the first time after the change, before the others, with their answers.
  std::vector<std::pair<const char*, DosError>> first_after = {};
};

// Returns void because the assertion needs it; a failure is recorded and the change goes on.
void mark(const fs::path& file, std::uint8_t bits) {
  ASSERT_TRUE(platform::dos::write_dos_attributes(file, bits));
}

// Missing folders are made on the way, so one call can bring a whole site folder into being. The
// stream is a temporary, closed at the end of its statement, so the page is complete before the
// next probe.
void write(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "page";
}

// Built at the first call and shared by both tests. The pages probed mostly have mixed spellings,
// such as LettreA.htm, which a direct lookup of the upper-case or lower-case name misses, so the
// answer must come from the folder's list of names.
const std::vector<Change>& changes() {
  static const std::vector<Change> cases = {
      {"a page created under its own spelling",
       {"site/PATRO/LETTREB.HTM"},
       [](const fs::path& d) { write(d / "site/PATRO/LETTREA.HTM"); },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", absent, none},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", none, none}}},
      {"a page created in mixed case",
       {"site/PATRO/LETTREB.HTM"},
       [](const fs::path& d) { write(d / "site/PATRO/LettreA.Htm"); },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", absent, none}}},
      {"a page deleted",
       {"site/PATRO/LettreA.htm", "site/PATRO/LETTREB.HTM"},
       [](const fs::path& d) { fs::remove(d / "site/PATRO/LettreA.htm"); },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", none, none}}},
      {"a page renamed",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         fs::rename(d / "site/PATRO/LettreA.htm", d / "site/PATRO/LettreC.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREC.HTM", absent, none}}},
      {"a page moved to another folder",
       {"site/PATRO/LettreA.htm", "site/EPOUX/LETTREB.HTM"},
       [](const fs::path& d) {
         // Both folders change: one loses the name and the other gains it, so neither may answer
         // from an older list.
         fs::rename(d / "site/PATRO/LettreA.htm", d / "site/EPOUX/LettreA.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\EPOUX\\LETTREA.HTM", absent, none}}},
      {"a hidden page given a rival that takes its short name",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         // The new lower-case page takes the plain short name from the mixed-case one. An answer
         // from the older list would lead to the page now hidden, and mask 0 would call it absent.
         mark(d / "site/PATRO/LettreA.htm", platform::dos::attribute::hidden);
         write(d / "site/PATRO/lettrea.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, none}}},
      {"a page hidden, the folder untouched",
       {"site/PATRO/LettreA.htm", "site/PATRO/LETTREB.HTM"},
       [](const fs::path& d) {
         // Marks leave the folder's list of names as it was, so that list cannot show the change:
         // the attributes must be looked at anew for each probe.
         mark(d / "site/PATRO/LettreA.htm", platform::dos::attribute::hidden);
         mark(d / "site/PATRO/LETTREB.HTM", platform::dos::attribute::system);
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", none, absent}}},
      {"a page replaced by a folder of its name",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         // The name is the same before and after, but it now belongs to a folder, which mask 0
         // leaves out. What an entry is cannot be taken from an earlier probe.
         fs::remove(d / "site/PATRO/LettreA.htm");
         fs::create_directory(d / "site/PATRO/LettreA.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent}}},
      {"a letter folder deleted",
       {"site/PATRO/LettreA.htm", "site/EPOUX/LettreA.htm"},
       [](const fs::path& d) { fs::remove_all(d / "site/PATRO"); },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, no_folder},
        {"C:\\SITE\\EPOUX\\LETTREA.HTM", none, none}}},
      {"a letter folder created",
       {"site/INDEX.HTM"},
       [](const fs::path& d) { write(d / "site/Epoux/LettreA.htm"); },
       {{"C:\\SITE\\EPOUX\\LETTREA.HTM", no_folder, none}}},
      {"a letter folder replaced by another of the same name",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         // The path is the same but the folder behind it is another, with other pages.
         fs::remove_all(d / "site/PATRO");
         write(d / "site/PATRO/LettreB.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", absent, none}}},
      {"the site folder renamed and another put in its place",
       {"site/PATRO/LettreA.htm", "site/INDEX.HTM"},
       [](const fs::path& d) {
         // The earlier folder lives on as "old", with its pages and PATRO untouched. A probe that
         // held on to it would still find LETTREA.HTM, so the path has to be followed again from
         // the drive's folder.
         fs::rename(d / "site", d / "old");
         write(d / "Site/PATRO/LettreB.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\INDEX.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", absent, none}}},
      {"the site folder replaced, then other folders of it probed for the first time",
       {"site/PATRO/LettreA.htm", "site/EPOUX/LettreA.htm", "site/INDEX.HTM"},
       [](const fs::path& d) {
         // The paths in the last list were not asked before the change. They show that a first
         // question below a replaced site folder does not start from what was learned about the
         // earlier one; EPOUX exists in both, with different pages.
         fs::rename(d / "site", d / "old");
         write(d / "Site/EPOUX/LettreB.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, no_folder}},
       {},
       {{"C:\\SITE\\EPOUX\\LETTREA.HTM", absent},
        {"C:\\SITE\\EPOUX\\LETTREB.HTM", none},
        {"C:\\SITE\\INDEX.HTM", absent}}},
      {"a letter folder created beside one already probed",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) { write(d / "site/EPOUX/LettreA.htm"); },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, none},
        {"C:\\SITE\\EPOUX\\LETTREA.HTM", no_folder, none}}},
      {"the site folder moved out of the drive, a link to it left in its place",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         // The parent of the drive's folder lies outside the drive. The host still reaches the
         // page through the link, but a link that leads out counts as absent, and the folder with
         // it.
         fs::rename(d / "site", d.parent_path() / "outside");
         fs::create_directory_symlink(d.parent_path() / "outside", d / "site");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, no_folder}}},
      {"a letter folder linked through another link, that one pointed elsewhere",
       {"store/a/LettreA.htm", "store/b/LettreB.htm", "site/INDEX.HTM"},
       [](const fs::path& d) {
         // The link site/PATRO leads to store/current, which leads to "a" and then to "b". Neither
         // the site folder nor the link in it changes, so checking those two would miss it.
         fs::remove(d / "store/current");
         fs::create_directory_symlink("b", d / "store/current");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", absent, none}},
       {{"store/current", "a"}, {"site/PATRO", "../store/current"}}},
      {"an upper-case site folder renamed and another put in its place",
       {"SITE/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         // Here the folder's own spelling is the one probed, so it can be reached without reading
         // the drive's folder; the replacement must be noticed on that way too.
         fs::rename(d / "SITE", d / "OLD");
         write(d / "SITE/PATRO/LettreB.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", absent, none}}},
      {"the drive's folder renamed and another put in its place",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         // The drive's setting names a path, not a particular folder: once another folder stands
         // at that path, its contents are the drive's. The write makes the folder again along with
         // the site.
         fs::rename(d, d.parent_path() / "old drive");
         write(d / "site/PATRO/LettreB.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", absent, none}}},
      {"the drive's folder, its site folder in upper case, renamed and another put in its place",
       {"SITE/PATRO/LettreA.htm"},
       [](const fs::path& d) {
         // The same replacement at the top, with the site folder reached by its own upper-case
         // spelling.
         fs::rename(d, d.parent_path() / "old drive");
         write(d / "SITE/PATRO/LettreB.htm");
       },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", absent, none}}},
      {"a site folder under its own spelling created beside the lower-case one",
       {"site/PATRO/LettreA.htm"},
       [](const fs::path& d) { write(d / "SITE/PATRO/LettreB.htm"); },
       {{"C:\\SITE\\PATRO\\LETTREA.HTM", none, absent},
        {"C:\\SITE\\PATRO\\LETTREB.HTM", absent, none}}},
  };
  return cases;
}

// The answers of every probe of `change`, run in a fresh drive; with `settled`, the first probes
// come once the clock has moved on from the folders' creation.
void check(const Change& change, bool settled) {
  // Adds the case and the timing to the failures below, which would otherwise show a path used by
  // many cases.
  SCOPED_TRACE(std::string(change.name) + (settled ? ", the clock moved on" : ", at once"));
  // The drive is a folder of its own, so that a link can lead out of it.
  test_support::TempFolder folder;
  const fs::path drive = folder.path() / "drive";
  for (const char* file : change.files) folder.write("drive/" + std::string(file), "page");
  // The files come first because they create the folders in which the links are placed.
  for (const auto& [link, target] : change.links)
    fs::create_directory_symlink(target, drive / link);
  Dos dos(Environment({"DOS_DRIVE_C=" + drive.string()}));
  // Thirty milliseconds take the folders' last change well past a 10 ms clock step, so that a list
  // read now may be kept. Without the wait, the list and the change can fall in the same step.
  if (settled)
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  auto answer = [&](const char* path) {
    FindData data;
    return dos.find_first(path, 0, data);
  };
  // Twice, so that whatever the first probe keeps is asked by the second.
  for (int round = 0; round < 2; ++round)
    for (const Probe& probe : change.probes)
      EXPECT_EQ(answer(probe.path), probe.before) << probe.path;
  // No wait follows in either mode: the next probe comes straight after the change.
  change.change(drive);
  // These go first because an answer to one of the earlier paths might refresh what is kept and
  // hide a stale start.
  for (const auto& [path, after] : change.first_after) EXPECT_EQ(answer(path), after) << path;
  for (const Probe& probe : change.probes) EXPECT_EQ(answer(probe.path), probe.after) << probe.path;
}

TEST(ProbeFreshness, AChangeBetweenTwoProbesWithinTheSameClockTickIsSeenByTheNext) {
  for (const Change& change : changes()) check(change, false);
}

// The harder case for anything kept: the list read by the first probes is old enough to be relied
// on, so the change must show by other means than its age.
TEST(ProbeFreshness, AChangeBetweenTwoProbesOnceTheClockHasMovedOnIsSeenByTheNext) {
  for (const Change& change : changes()) check(change, true);
}

TEST(ProbeFreshness, APageCreatedInAFolderOfThousandsIsSeenByTheNextProbe) {
  test_support::TempFolder folder;
  // Thousands of entries make the folder long to read, which is where keeping its list matters.
  for (int i = 0; i < 3000; ++i) folder.write("site/PATRO/page" + std::to_string(i) + ".html");
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  auto answer = [&](const char* path) {
    FindData data;
    return dos.find_first(path, 0, data);
  };
  // The first round comes right after the folder was filled; the later ones follow a wait, so they
  // also try a list that may have been kept.
  for (const char* letter : {"A", "B", "C"}) {
    // The capital E in the middle keeps the page from being found under the probe's own spelling
    // or the lower-case one.
    const std::string page = std::string("LettrE") + letter + ".htm";
    const std::string path = std::string("C:\\SITE\\PATRO\\LETTRE") + letter + ".HTM";
    EXPECT_EQ(answer(path.c_str()), absent) << page;
    folder.write("site/PATRO/" + page);
    EXPECT_EQ(answer(path.c_str()), none) << page;
    // The wait ends the round, so that the next letter's first probe meets a folder whose last
    // change is some time past.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

}  // namespace
