// Files: open for appending with the append rule, the write buffer, the lock, the run-time's
// messages; open for reading.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <iostream>

#include "platform/dos/append_file.hpp"
#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "tests/dos/error_of.hpp"
#include "tests/support/no_descriptor_left.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using dos_test::error_of;
using platform::Environment;
using platform::ErrorKind;
using platform::dos::Dos;
using platform::dos::FileHandle;

// Appends to, reads and refuses files through a Dos whose C: is a temporary host folder, then
// compares the host's bytes, the kind of error and the number of open handles. Written text may
// wait in a handle's buffer, so content is read back after the file is closed, one by one, by
// close_all_files or by the end of the Dos. The last test checks the file name that an error
// carries.
class Files : public ::testing::Test {
 protected:
  Files() { folder.make_folder("site"); }
  void append(std::string_view path, std::string_view text) {
    const FileHandle file = dos.open_for_append(path);
    dos.write(file, text);
    dos.close(file);
  }
  // The order of the two matters: dos takes its setting from folder's path and is destroyed first,
  // so what is still open can be written out while the folder exists.
  test_support::TempFolder folder;
  Dos dos{Environment({"DOS_DRIVE_C=" + folder.path().string()})};
};

TEST_F(Files, WritingStartsAtTheFirstEndOfFileMarkOfTheLast128Bytes) {
  // Ten bytes ahead of the mark bring the window's edge to it: with 127 bytes after the mark the
  // file has 138, and the last 128 start at offset 10, on the mark; with 128 after, it has 139 and
  // they start at 11, just past it.
  const std::string before_window(10, 'x');
  struct Case {
    std::string name;
    std::optional<std::string> content;  // nullopt: no such file yet
    std::string expected;
  };
  // Literals are split after \x1a because a hex escape takes in the hex digits that follow, so
  // \x1acd would be one escape. In the last case the file has 203 bytes and the window starts at
  // 75: the mark at 0 is outside it, and NEW goes where the one at 201 was.
  const std::vector<Case> cases = {
      {"missing file", std::nullopt, "NEW"},
      {"empty file", "", "NEW"},
      {"no mark", "<HTML>", "<HTML>NEW"},
      {"mark at the end", "<HTML>\x1a", "<HTML>NEW"},
      {"first of two marks",
       "ab\x1a"
       "cd\x1a",
       "abNEW"},
      {"mark with text after it",
       "abc\x1a"
       "long tail",
       "abcNEW"},
      {"mark 128 bytes from the end", before_window + "\x1a" + std::string(127, 'y'),
       before_window + "NEW"},
      {"mark 129 bytes from the end", before_window + "\x1a" + std::string(128, 'y'),
       before_window + "\x1a" + std::string(128, 'y') + "NEW"},
      {"mark beyond and within",
       "\x1a" + std::string(200, 'y') +
           "\x1a"
           "z",
       "\x1a" + std::string(200, 'y') + "NEW"},
  };
  for (const auto& c : cases) {
    const auto host = folder.path() / "site/INDEX.HTM";
    std::filesystem::remove(host);
    if (c.content)
      folder.write("site/INDEX.HTM", *c.content);
    append("C:\\SITE\\INDEX.HTM", "NEW");
    EXPECT_EQ(folder.read("site/INDEX.HTM"), c.expected) << c.name;
  }
}

TEST_F(Files, TheAppendPositionIsThePureRule) {
  using platform::dos::append_position;
  // The arguments are the file's last bytes and its size. In the third check, four bytes of 500
  // start at 496 and the first mark is at index 1 of them: 497. Without a mark the size itself
  // comes back.
  EXPECT_EQ(append_position("", 0), 0);
  EXPECT_EQ(append_position("abc", 500), 500);
  EXPECT_EQ(append_position("a\x1a"
                            "b\x1a",
                            500),
            497);
}

TEST_F(Files, AnExistingPageIsFoundWhateverItsCaseAndANewOneTakesItsDosName) {
  folder.write("site/index.htm", "old");
  append("c:\\site\\INDEX.HTM", "+");
  EXPECT_EQ(folder.read("site/index.htm"), "old+");
  append("C:\\SITE\\NEW.HTM", "new");
  EXPECT_EQ(folder.read("site/NEW.HTM"), "new");
}

TEST_F(Files, TheBufferReachesTheDiskWhenFullAndAtTheClose) {
  const auto host = folder.path() / "site/INDEX.HTM";
  const FileHandle file = dos.open_for_append("C:\\SITE\\INDEX.HTM");
  dos.write(file, std::string(platform::dos::append_buffer_size - 1, 'a'));
  EXPECT_EQ(std::filesystem::file_size(host), 0u);
  dos.write(file, "bc");
  // The b fills the buffer and sends out exactly one bufferful; the c waits for the close.
  EXPECT_EQ(std::filesystem::file_size(host), platform::dos::append_buffer_size);
  dos.close(file);
  EXPECT_EQ(std::filesystem::file_size(host), platform::dos::append_buffer_size + 1);
  EXPECT_EQ(folder.read("site/INDEX.HTM").back(), 'c');
}

TEST_F(Files, ASecondWriterMeetsPermissionDenied) {
  const FileHandle first = dos.open_for_append("C:\\SITE\\INDEX.HTM");
  EXPECT_EQ(error_of([&] { dos.open_for_append("c:\\site\\index.htm"); }),
            ErrorKind::permission_denied);
  // A second Dos stands for another program but runs in the same process. A POSIX record lock
  // belongs to the process and would not by itself refuse it, so the refusal has to work between
  // two opens in one process.
  Dos other_program{Environment({"DOS_DRIVE_C=" + folder.path().string()})};
  EXPECT_EQ(error_of([&] { other_program.open_for_append("C:\\SITE\\INDEX.HTM"); }),
            ErrorKind::permission_denied);
  EXPECT_EQ(dos.open_file_count(), 1);
  dos.close(first);
  append("C:\\SITE\\INDEX.HTM", "after");
  EXPECT_EQ(folder.read("site/INDEX.HTM"), "after");
}

TEST_F(Files, RefusalsCarryTheRunTimesMessages) {
  const auto read_only = folder.write("site/LOCKED.HTM", "kept");
  // When the tests run as root the host would let the write through, so the refusal has to come
  // from the attribute and not from the host's permissions.
  ASSERT_TRUE(platform::dos::write_dos_attributes(read_only, platform::dos::attribute::read_only));
  folder.make_folder("site/INDEX.HTM");
  // A wildcard, or nothing after the last backslash, is a bad file name; a name that leads to a
  // directory, ".." included, is an access error; an unmapped drive counts as a path that is not
  // there.
  const std::vector<std::pair<std::string, ErrorKind>> cases = {
      {"C:\\NOSITE\\INDEX.HTM", ErrorKind::path_not_found},
      {"C:\\SITE\\LOCKED.HTM", ErrorKind::path_file_access_error},
      {"C:\\SITE\\INDEX.HTM", ErrorKind::path_file_access_error},  // a directory
      {"C:\\SITE\\..", ErrorKind::path_file_access_error},
      {"C:\\SITE\\*.HTM", ErrorKind::bad_file_name},
      {"C:\\SITE\\", ErrorKind::bad_file_name},
      {"Q:\\INDEX.HTM", ErrorKind::path_not_found},
  };
  for (const auto& [path, kind] : cases) {
    const std::string& name = path;  // clang 14 lets no lambda capture a structured binding
    EXPECT_EQ(error_of([&] { dos.open_for_append(name); }), kind) << path;
  }
  EXPECT_EQ(folder.read("site/LOCKED.HTM"), "kept");
  EXPECT_EQ(dos.open_file_count(), 0);
}

TEST_F(Files, FifteenFilesAtOnceAndNoMore) {
  std::vector<FileHandle> handles;
  for (int i = 0; i < platform::dos::max_open_files; ++i)
    handles.push_back(dos.open_for_append("C:\\SITE\\F" + std::to_string(i) + ".TXT"));
  EXPECT_EQ(handles.front(), platform::dos::first_file_handle);
  EXPECT_EQ(error_of([&] { dos.open_for_append("C:\\SITE\\ONEMORE.TXT"); }),
            ErrorKind::too_many_files);
  EXPECT_EQ(error_of([&] { dos.open_for_input("C:\\SITE\\F0.TXT"); }), ErrorKind::too_many_files);
  dos.close(handles[3]);
  EXPECT_EQ(dos.open_for_append("C:\\SITE\\ONEMORE.TXT"), handles[3]);  // the lowest free one
}

// The host's own limit, below DOS's fifteen handles. DOS reads a folder without a handle, the host
// needs a descriptor for it: a folder it cannot open for want of one is not an empty folder.
TEST_F(Files, NoHostDescriptorLeftIsTooManyFiles) {
  if (test_support::sanitizers_need_descriptors)
    GTEST_SKIP() << test_support::sanitizers_need_descriptors_reason;
  folder.write("site/INDEX.HTM", "kept");
  folder.write("site/Mixed.htm");  // found by reading the folder: neither spelling is its DOS name
  {
    const test_support::NoDescriptorLeft none_left;
    platform::dos::FindData found;
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"open for append", [&] { dos.open_for_append("C:\\SITE\\INDEX.HTM"); }},
        {"open for input", [&] { dos.open_for_input("C:\\SITE\\INDEX.HTM"); }},
        {"find first", [&] { dos.find_first("C:\\SITE\\*.*", 0, found); }},
        {"look up a name", [&] { dos.get_file_attributes("C:\\SITE\\MIXED.HTM"); }},
    };
    for (const auto& [what, call] : cases)
      EXPECT_EQ(error_of(call), ErrorKind::too_many_files) << what;
  }
  EXPECT_EQ(folder.read("site/INDEX.HTM"), "kept");
  EXPECT_EQ(dos.open_file_count(), 0);
}

TEST_F(Files, HandlesAreCheckedAndUsedInTheirMode) {
  folder.write("site/DATA.TXT", "MZ and more");
  const FileHandle input = dos.open_for_input("c:\\site\\data.txt");
  EXPECT_EQ(dos.read(input, 2), "MZ");
  // The file has 11 bytes: after MZ a request for 100 gives the 9 left, and the next gives an
  // empty string, which is how the end shows, not an error.
  EXPECT_EQ(dos.read(input, 100), " and more");
  EXPECT_EQ(dos.read(input, 100), "");
  EXPECT_EQ(error_of([&] { dos.write(input, "x"); }), ErrorKind::bad_file_mode);
  dos.close(input);
  EXPECT_EQ(error_of([&] { dos.read(input, 1); }), ErrorKind::bad_file_number);
  const FileHandle output = dos.open_for_append("C:\\SITE\\OUT.TXT");
  EXPECT_EQ(error_of([&] { dos.read(output, 1); }), ErrorKind::bad_file_mode);
  EXPECT_EQ(error_of([&] { dos.open_for_input("C:\\SITE\\NONE.TXT"); }), ErrorKind::file_not_found);
  EXPECT_EQ(error_of([&] { dos.open_for_input("C:\\NONE\\X.TXT"); }), ErrorKind::path_not_found);
  EXPECT_EQ(error_of([&] { dos.open_for_input("C:\\SITE"); }), ErrorKind::path_file_access_error);
}

TEST_F(Files, FilesLeftOpenAreWrittenOutWhenClosedAllOrWhenTheProgramEnds) {
  dos.write(dos.open_for_append("C:\\SITE\\A.TXT"), "a");
  dos.write(dos.open_for_append("C:\\SITE\\B.TXT"), "b");
  dos.close_all_files();
  EXPECT_EQ(dos.open_file_count(), 0);
  EXPECT_EQ(folder.read("site/A.TXT") + folder.read("site/B.TXT"), "ab");
  {
    // No close is called: the end of the block destroys this Dos, which has to write the c out
    // before the file is read.
    Dos ending{Environment({"DOS_DRIVE_C=" + folder.path().string()})};
    ending.write(ending.open_for_append("C:\\SITE\\C.TXT"), "c");
  }
  EXPECT_EQ(folder.read("site/C.TXT"), "c");
}

// The disk fills at the close: the error is "Disk full", and the file is put back as it was
// before the open, end-of-file mark and all; a file the open created is removed.
TEST_F(Files, ADiskThatFillsIsDiskFullAndTheFileIsPutBackAsItWas) {
  // The first file has 115 bytes and its mark at 100, so 8000 more would end at 8100, past this
  // limit. Some bytes may reach the disk before the refusal, and those have to be undone.
  constexpr rlim_t room = 6000;
  const std::string before = std::string(100, 'p') + "\x1A" + "after the mark";
  folder.write("site/INDEX.HTM", before);
  // Runs in the child process that EXPECT_EXIT starts, so the limit and the ignored signal do not
  // touch the other tests. SIGXFSZ would by default kill the child; ignored, it lets the write
  // fail with an error instead.
  const auto run = [&](const char* path) {
    // A file size limit stands in for a full disk; the host then refuses the write.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{room, room};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      const FileHandle file = dos.open_for_append(path);
      dos.write(file, std::string(8000, 'x'));
      dos.close(file);
    } catch (const platform::RuntimeError& error) {
      // The count after the message shows that the failed call freed the handle: "Disk full 0" is
      // what the parent matches.
      std::cerr << error.what() << " " << dos.open_file_count();
      // _Exit runs no destructors, so the child does not remove the temporary folder that the
      // parent still has to look into.
      std::_Exit(error.exit_status());
    }
    std::_Exit(0);
  };
  EXPECT_EXIT(run("C:\\SITE\\INDEX.HTM"), ::testing::ExitedWithCode(int(ErrorKind::disk_full)),
              "Disk full 0");
  EXPECT_EQ(folder.read("site/INDEX.HTM"), before);
  EXPECT_EXIT(run("C:\\SITE\\NEW.HTM"), ::testing::ExitedWithCode(int(ErrorKind::disk_full)),
              "Disk full 0");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "site" / "NEW.HTM"));
}

}  // namespace

namespace {

// The error of a file statement names the file: its DOS path in full and the host path that
// maps to, the host's own spelling where the entry exists.
TEST_F(Files, AnErrorOfAFileStatementNamesTheFileAsDosAndTheHostSeeIt) {
  folder.write("site/lettrem.htm", "M");
  folder.write("site/INDEX.HTM", "I");
  const std::string root = folder.path().string();
  struct Case {
    const char* path;
    std::string named;
  };
  // Later checks take entries by index, so their order matters. A name that does not exist keeps
  // its upper-case DOS spelling after the part that does: in the third entry site is the host's
  // spelling and NEW.TXT is DOS's.
  const std::vector<Case> from_the_root = {
      {"C:\\SITE\\INDEX.HTM", "C:\\SITE\\INDEX.HTM (" + root + "/site/INDEX.HTM)"},
      {"c:\\site\\lettrem.htm", "C:\\SITE\\LETTREM.HTM (" + root + "/site/lettrem.htm)"},
      {"SITE\\NEW.TXT", "C:\\SITE\\NEW.TXT (" + root + "/site/NEW.TXT)"},
      {"C:\\NOPE\\X.TXT", "C:\\NOPE\\X.TXT (" + root + "/NOPE/X.TXT)"},
      {"Q:\\X.TXT", "Q:\\X.TXT"},  // no such drive
  };
  for (const Case& c : from_the_root) EXPECT_EQ(dos.file_description(c.path), c.named) << c.path;
  ASSERT_EQ(dos.change_directory("\\SITE"), platform::dos::DosError::none);
  EXPECT_EQ(dos.file_description("INDEX.HTM"), from_the_root[0].named);

  try {
    dos.open_for_input("\\NOPE\\X.TXT");
    ADD_FAILURE() << "opened";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.kind(), ErrorKind::path_not_found);
    EXPECT_EQ(error.file(), from_the_root[3].named);
  }
  const FileHandle page = dos.open_for_input("INDEX.HTM");
  // The handle was opened by a bare name from C:\SITE; an error made with it later still names the
  // file in full.
  try {
    dos.write(page, "x");
    ADD_FAILURE() << "written";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.kind(), ErrorKind::bad_file_mode);
    EXPECT_EQ(error.file(), from_the_root[0].named);
  }
  dos.close(page);
  // A file open for appending is named as it was found, or as the open created it.
  const std::vector<Case> appended = {{"c:\\site\\lettrem.htm", from_the_root[1].named},
                                      {"NEW.TXT", from_the_root[2].named}};
  // NEW.TXT does not exist until this open creates it, and its name then matches the one described
  // beforehand.
  for (const Case& c : appended) {
    const FileHandle file = dos.open_for_append(c.path);
    try {
      dos.read(file, 1);
      ADD_FAILURE() << "read " << c.path;
    } catch (const platform::RuntimeError& error) {
      EXPECT_EQ(error.kind(), ErrorKind::bad_file_mode);
      EXPECT_EQ(error.file(), c.named);
    }
    dos.close(file);
  }
}

}  // namespace
