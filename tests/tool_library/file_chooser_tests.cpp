// The file chooser dialog on real folders: drives C: and D: mapped to temporary folders, A:
// mapped to a folder that is missing until a test puts a disk in.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/screen_pattern.hpp"
#include "tool_library/file_chooser/file_chooser.hpp"
#include "tool_library/file_chooser/information.hpp"
#include "tool_library/file_chooser/layout.hpp"

using namespace tool_library;
using platform::KeyName;

namespace {

// 12 March 1999, 10:22, local time: the date every test file and folder shows.
void stamp(const std::filesystem::path& path) {
  std::tm when{};
  when.tm_year = 99;
  when.tm_mon = 2;
  when.tm_mday = 12;
  when.tm_hour = 10;
  when.tm_min = 22;
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  const timespec times[2] = {{t, 0}, {t, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Screen positions of the controls while the window stands where it opens.
namespace layout = tool_library::chooser_layout;
constexpr int row_offset = layout::window_interior.top_row - 1;
constexpr int column_offset = layout::window_interior.left_column - 1;
constexpr int list_row = row_offset + tool_library::list_first_row;  // the list's first row
// The first character of the short view's first column.
constexpr int list_column = column_offset + tool_library::list_first_column + 1;
// The scroll bar; its track position p is on row list_row + p.
constexpr int scroll_column = column_offset + layout::scroll_bar_place.left_column;
constexpr int valider_row = row_offset + layout::valider_place.top_row;
constexpr int annuler_row = row_offset + layout::annuler_place.top_row;
constexpr int infos_row = row_offset + layout::infos_place.top_row;
constexpr int button_column = column_offset + layout::valider_place.left_column + 2;
constexpr int sorted_row = row_offset + layout::first_check_box_row, long_row = sorted_row + 1;
constexpr int check_column = column_offset + layout::check_box_column + 1;
constexpr int edit_row = row_offset + layout::edit_row;
constexpr int edit_column = column_offset + layout::edit_column + 6;
constexpr int close_row = row_offset, close_column = column_offset + 1;

class Chooser : public ::testing::Test {
 protected:
  Chooser() {
    file("WORK/AB.TXT", "hello");
    file("WORK/NOTES.DOC", "1234567");
    folder("WORK/SUB");
    folder("WORK");
    stamp(c.path());
    machine().dos().change_directory("C:\\WORK");
  }

  platform::Machine& machine() { return test.machine(); }
  platform::ScriptedInput& script() { return test.script(); }
  void file(std::string_view path, std::string_view content = "x",
            const test_support::TempFolder* on = nullptr) {
    stamp((on ? on : &c)->write(path, content));
  }
  void folder(std::string_view path, const test_support::TempFolder* on = nullptr) {
    stamp((on ? on : &c)->make_folder(path));
  }

  std::string choose(std::string search = "") {
    search_text = std::move(search);
    return file_chooser(machine(), search_text, "Fichier", options);
  }
  // Replaces what the edit field holds by `text`.
  platform::ScriptedInput& retype(std::string_view text) {
    for (int i = 0; i < 80; ++i) script().key(KeyName::backspace);
    return script().type(text);
  }
  // Runs `check` at this point of the script.
  platform::ScriptedInput& at(std::function<void()> check) {
    return script().then(std::move(check));
  }

  // The window's rows on the screen: frame rows 4 to 22, columns 10 to 71.
  std::vector<std::string> window() const { return test.rows(4, 22, 10, 71); }
  // The list's rows, short view: rows 9 to 20, columns 13 to 54.
  std::vector<std::string> list_rows(int first = 9, int last = 20) const {
    return test.rows(first, last, 13, 54);
  }
  std::string list_row_text(int row) const { return test.rows(row, row, 13, 54)[0]; }
  std::string edit_text() const { return test.rows(6, 6, 14, 67)[0]; }
  std::uint8_t attribute(int row, int column) { return test.screen().cell(row, column).attribute; }
  int state(int button) { return machine().toolkit().button_state(button); }
  std::string current_directory() { return machine().dos().get_current_directory(); }

  test_support::TempFolder c, d;
  test_support::TestMachine test{{"DOS_DRIVE_C=" + c.path().string(),
                                  "DOS_DRIVE_D=" + d.path().string(),
                                  "DOS_DRIVE_A=" + (c.path() / "FLOPPY").string()}};
  FileChooserOptions options;
  std::string search_text;
};

constexpr std::uint8_t selected = 0x07;

const std::string ab_entry = "AB      .TXT        5  12/03/99 10:22 .A";

// The list's first rows on a drive that cannot be read: nothing but the drives.
const std::vector<std::string> drives_only = {
    " [A:]                                     ", " [C:]                                     ",
    " [D:]                                     ", "                                          "};

}  // namespace

TEST_F(Chooser, OpensOnTheCurrentDirectoryWithTheListBlankUntilItHasTheFocus) {
  std::vector<std::string> opened, browsing;
  at([&] { opened = window(); }).key(KeyName::tab);
  at([&] { browsing = window(); }).key(KeyName::escape);
  EXPECT_EQ(choose(""), "");
  const std::vector<std::string> expected_opened = {
      "┌[■]────────────────────── Fichier ──────────────────────────┐",
      "│ ┌────────────────────────────────────────────────────────┐ │",
      "│ │ C:\\WORK\\*.*                                            │ │",
      "│ └────────────────────────────────────────────────────────┘ │",
      "│ ┌──────────────────────────────────────────┐ ┌───────────┐ │",
      "│ │                                          ▲ │[ Valider ]│ │",
      "│ │                                          ■ └───────────┘ │",
      "│ │                                          ░ ┌───────────┐ │",
      "│ │                                          ░ │[ Annuler ]│ │",
      "│ │                                          ░ └───────────┘ │",
      "│ │                                          ░               │",
      "│ │                                          ░               │",
      "│ │                                          ░               │",
      "│ │                                          ░               │",
      "│ │                                          ░               │",
      "│ │                                          ░               │",
      "│ │                                          ▼               │",
      "│ └──────────────────────────────────────────┘               │",
      "└────────────────────────────────────────────────────────────┘",
  };
  EXPECT_EQ(opened, expected_opened);
  const std::vector<std::string> expected_browsing = {
      "┌[■]────────────────────── Fichier ──────────────────────────┐",
      "│ ┌────────────────────────────────────────────────────────┐ │",
      "│ │ C:\\WORK\\*.*                                            │ │",
      "│ └────────────────────────────────────────────────────────┘ │",
      "│ ┌──────────────────────────────────────────┐ ┌───────────┐ │",
      "│ │ AB      .TXT                             ▲ │[►Valider◄]│ │",
      "│ │ NOTES   .DOC                             ■ └───────────┘ │",
      "│ │ ..                                       ░ ┌───────────┐ │",
      "│ │ SUB                                      ░ │[ Annuler ]│ │",
      "│ │ [A:]                                     ░ └───────────┘ │",
      "│ │ [C:]                                     ░ ┌───────────┐ │",
      "│ │ [D:]                                     ░ │[  Infos  ]│ │",
      "│ │                                          ░ └───────────┘ │",
      "│ │                                          ░ ┌───────────┐ │",
      "│ │                                          ░ │ [ ] Trié  │ │",
      "│ │                                          ░ │ [ ] Long  │ │",
      "│ │                                          ▼ │ [ ] Tout  │ │",
      "│ └──────────────────────────────────────────┘ └───────────┘ │",
      "└────────────────────────────────────────────────────────────┘",
  };
  EXPECT_EQ(browsing, expected_browsing);
  EXPECT_EQ(attribute(list_row, 13), selected);
  EXPECT_EQ(search_text, "C:\\WORK\\*.*");
}

TEST_F(Chooser, TheFirstApplyReadsTheListEvenForTheTextItWouldRebuild) {
  // The caller passes back the search text of the previous opening: the NUL added at opening
  // keeps the first apply from taking it for unchanged.
  std::string first;
  script().key(KeyName::tab);
  at([&] { first = list_row_text(list_row); }).key(KeyName::escape);
  choose("C:\\WORK\\*.*");
  EXPECT_EQ(first, " AB      .TXT                             ");
  EXPECT_EQ(search_text, "C:\\WORK\\*.*");
}

TEST_F(Chooser, TypedTextsApplyAsDriveDirectoryAndMask) {
  folder("FLOPPY/DATA");  // a disk in A:
  file("FLOPPY/DATA/REPORT.TEX");
  folder("INNER", &d);
  machine().dos().change_directory("D:\\INNER");
  struct Case {
    const char* typed;
    const char* search_text;
    const char* first_entry;
  };
  const std::vector<Case> cases = {
      {".TXT", "C:\\WORK\\*.TXT", "AB      .TXT"},
      {"*", "C:\\WORK\\*.*", "AB      .TXT"},
      {"**", "C:\\WORK\\*.*", "AB      .TXT"},
      {"", "C:\\WORK\\*.*", "AB      .TXT"},
      {"  *.d oc", "C:\\WORK\\*.DOC", "NOTES   .DOC"},
      {"a:\\data\\report.text", "A:\\DATA\\REPORT.TEX", "REPORT  .TEX"},
      {"D:", "D:\\INNER\\*.*", "..          "},
      {"\\", "C:\\*.*", "WORK        "},
      {"sub\\*.doc", "C:\\WORK\\SUB\\*.DOC", "..          "},
      {"..\\work\\notes", "C:\\WORK\\NOTES", "..          "},
      {"..\\*.doc", "C:\\*.DOC", "WORK        "},
      {"c:\\work\\missing\\sub\\*.*", "C:\\WORK\\SUB\\*.*", "..          "},
      {"verylongname.text", "C:\\WORK\\VERYLONG.TEX", "..          "},
  };
  for (const auto& c : cases) {
    std::string applied, first;
    retype(c.typed).key(KeyName::enter);
    at([&] {
      applied = search_text;
      first = list_row_text(list_row).substr(1, 12);
    }).key(KeyName::escape);
    choose();
    EXPECT_EQ(applied, c.search_text) << c.typed;
    EXPECT_EQ(first, c.first_entry) << c.typed;
    ASSERT_EQ(current_directory(), "C:\\WORK") << c.typed;
  }
}

TEST_F(Chooser, ATypedFileNameBecomesTheMaskAndIsChosenFromTheList) {
  std::vector<std::string> rows;
  retype("ab.txt").key(KeyName::enter);
  at([&] { rows = list_rows(9, 11); }).key(KeyName::enter);
  EXPECT_EQ(choose(), "C:\\WORK\\" + ab_entry);
  EXPECT_EQ(rows, (std::vector<std::string>{" AB      .TXT                             ",
                                            " ..                                       ",
                                            " SUB                                      "}));
  EXPECT_EQ(search_text, "C:\\WORK\\AB.TXT");
}

TEST_F(Chooser, TheResultIsTheDirectoryAndTheWholeEntryLine) {
  // AB.TXT in C:\WORK: the name in 12 characters after the directory, then 28 columns.
  script().key(KeyName::tab).key(KeyName::enter);
  EXPECT_EQ(choose(), "C:\\WORK\\AB      .TXT        5  12/03/99 10:22 .A");
  // At a root the directory text ends with "\" already.
  file("README", "123", &d);
  script().key(KeyName::tab).key(KeyName::enter);
  EXPECT_EQ(choose("d:\\"), "D:\\README  .           3  12/03/99 10:22 .A");
  EXPECT_EQ(search_text, "D:\\*.*");
  EXPECT_EQ(current_directory(), "C:\\WORK");
}

TEST_F(Chooser, OpeningDotDotClimbsAndADirectoryEnters) {
  std::string climbed, list_after;
  script().key(KeyName::tab).key(KeyName::down).key(KeyName::down).key(KeyName::enter);
  at([&] {
    climbed = search_text;
    list_after = list_row_text(list_row);
  });
  script().key(KeyName::enter);  // WORK, the first entry at the root
  std::string entered;
  at([&] { entered = search_text; }).key(KeyName::escape);
  choose();
  EXPECT_EQ(climbed, "C:\\*.*");
  EXPECT_EQ(list_after, " WORK                                     ");
  EXPECT_EQ(entered, "C:\\WORK\\*.*");
}

TEST_F(Chooser, ADriveWithNoDiskBringsThePromptAndAnnulerLeavesAllAsItWas) {
  const std::vector<std::string> prompt = {
      "╔[■]═════════════ Erreur ════════════════╗", "║                                        ║",
      "║  Le disque sélectionné n'est pas prêt  ║", "║                                        ║",
      "╟────────────────────────────────────────╢", "║     [►Recommencer◄]    [ Annuler ]     ║",
      "╚════════════════════════════════════════╝",
  };
  std::vector<std::string> shown, before, after;
  std::string search_after;
  script().key(KeyName::tab).key(KeyName::down).key(KeyName::down).key(KeyName::down);
  script().key(KeyName::down);  // [A:]
  at([&] { before = list_rows(); }).key(KeyName::enter);
  at([&] { shown = test.rows(8, 14, 20, 61); }).key(KeyName::tab).key(KeyName::enter);
  at([&] {
    after = list_rows();
    search_after = search_text;
  });
  // A disk goes in: "Recommencer" now selects A: and lists it.
  script().key(KeyName::enter);
  at([&] { c.make_folder("FLOPPY/DISK"); }).key(KeyName::enter);
  std::string on_a;
  std::string first_on_a;
  at([&] {
    on_a = search_text;
    first_on_a = list_row_text(list_row);
  }).key(KeyName::escape);
  choose();
  EXPECT_EQ(shown, prompt);
  EXPECT_EQ(after, before);
  EXPECT_EQ(search_after, "C:\\WORK\\*.*");
  EXPECT_EQ(on_a, "A:\\*.*");
  EXPECT_EQ(first_on_a, " DISK                                     ");
  EXPECT_EQ(current_directory(), "C:\\WORK");
}

TEST_F(Chooser, AnnulerEscapeAndTheCloseBoxRestoreTheCallersDriveAndDirectory) {
  folder("INNER", &d);
  machine().dos().change_directory("D:\\INNER");
  const std::vector<std::pair<const char*, std::function<void()>>> exits = {
      {"Annuler", [&] { script().click(annuler_row, button_column); }},
      {"Escape", [&] { script().key(KeyName::escape); }},
      {"close box", [&] { script().click(close_row, close_column); }},
  };
  for (const auto& [what, leave] : exits) {
    retype("d:").key(KeyName::enter);
    leave();
    EXPECT_EQ(choose(), "") << what;
    EXPECT_EQ(machine().dos().get_current_disk(), 2) << what;
    EXPECT_EQ(current_directory(), "C:\\WORK") << what;
    EXPECT_EQ(search_text, "D:\\INNER\\*.*") << what;
  }
}

TEST_F(Chooser, AnnulerWhileEditingThrowsTheTypingAway) {
  std::vector<std::string> rows, panel;
  script().key(KeyName::tab).click(edit_row, edit_column);
  // The option panel is gone while editing, its boxes with it: window rows 10 to 17, columns
  // 47 to 59, are blank.
  at([&] {
    EXPECT_EQ(state(5), 0);
    panel = test.rows(14, 21, 57, 69);
  });
  retype("XYZ").click(annuler_row, button_column);
  at([&] { rows = window(); }).key(KeyName::down).key(KeyName::enter);
  // The list has the focus: Down moved to NOTES.DOC.
  EXPECT_EQ(choose(), "C:\\WORK\\NOTES   .DOC        7  12/03/99 10:22 .A");
  ASSERT_EQ(rows.size(), 19u);
  EXPECT_EQ(rows[2], "│ │ C:\\WORK\\*.*                                            │ │");
  EXPECT_EQ(rows[5], "│ │ AB      .TXT                             ▲ │[►Valider◄]│ │");
  EXPECT_EQ(rows[8], "│ │ SUB                                      ░ │[ Annuler ]│ │");
  EXPECT_EQ(rows[11], "│ │ [D:]                                     ░ │[  Infos  ]│ │");
  EXPECT_EQ(panel, std::vector<std::string>(8, std::string(13, ' ')));
}

TEST_F(Chooser, LongShowsWholeLinesFromTheFirstEntry) {
  std::vector<std::string> rows;
  std::string long_box;
  script().key(KeyName::tab).key(KeyName::down).click(long_row, check_column);
  at([&] {
    rows = list_rows(9, 11);
    long_box = test.rows(long_row, long_row, 59, 66)[0];
  }).key(KeyName::escape);
  choose();
  EXPECT_TRUE(options.long_view);
  EXPECT_EQ(long_box, "[X] Long");
  EXPECT_EQ(rows, (std::vector<std::string>{" AB      .TXT        5  12/03/99 10:22 .A ",
                                            " NOTES   .DOC        7  12/03/99 10:22 .A ",
                                            " ..              [REP]  12/03/99 10:22 .. "}));
  EXPECT_EQ(attribute(list_row, 13), selected);
}

TEST_F(Chooser, TrieSortsFilesAndDirectoriesEachAndTheOptionsLastFromOneOpeningToTheNext) {
  for (const char* name : {"ZED.TXT", "ANT.TXT", "AN.TXT", "MID.TXT"})
    file(std::string("WORK/") + name);
  for (const char* name : {"ZULU", "ALPHA", "MIKE"}) folder(std::string("WORK/") + name);
  std::vector<std::string> sorted;
  script().key(KeyName::tab).click(sorted_row, check_column);
  at([&] { sorted = list_rows(9, 20); }).key(KeyName::escape);
  choose();
  EXPECT_EQ(sorted, (std::vector<std::string>{
                        " AB      .TXT  [C:]                       ",
                        " AN      .TXT  [D:]                       ",
                        " ANT     .TXT                             ",
                        " MID     .TXT                             ",
                        " NOTES   .DOC                             ",
                        " ZED     .TXT                             ",
                        " ..                                       ",
                        " ALPHA                                    ",
                        " MIKE                                     ",
                        " SUB                                      ",
                        " ZULU                                     ",
                        " [A:]                                     ",
                    }));
  // The next opening sorts from the start and shows the box marked.
  std::vector<std::string> again;
  std::string box;
  script().key(KeyName::tab);
  at([&] {
    again = list_rows(9, 20);
    box = test.rows(sorted_row, sorted_row, 59, 66)[0];
  }).key(KeyName::escape);
  choose();
  EXPECT_EQ(again, sorted);
  EXPECT_EQ(box, "[X] Trié");
}

TEST_F(Chooser, ToutListsHiddenAndSystemFilesOnceEach) {
  using namespace platform::dos;
  ASSERT_TRUE(write_dos_attributes(c.write("WORK/HID.TXT", "12"), attribute::hidden));
  ASSERT_TRUE(write_dos_attributes(c.write("WORK/SYS.TXT", "123"), attribute::system));
  ASSERT_TRUE(write_dos_attributes(c.write("WORK/BOTH.TXT", "1234"),
                                   attribute::hidden | attribute::system));
  std::vector<std::string> names;
  std::string total;
  options.sorted = true;
  script().key(KeyName::tab).key(KeyName::space);  // Space on the list steps down
  script().key(KeyName::tab).key(KeyName::tab).key(KeyName::tab).key(KeyName::tab);
  script().key(KeyName::tab).key(KeyName::tab).key(KeyName::space);  // "Tout", by Space
  at([&] {
    for (int row = 9; row <= 15; ++row) names.push_back(list_row_text(row).substr(1, 12));
  });
  script().click(infos_row, button_column);
  at([&] { total = test.rows(13, 13, 18, 63)[0]; }).key(KeyName::enter).key(KeyName::escape);
  choose();
  EXPECT_TRUE(options.all_files);
  EXPECT_EQ(names, (std::vector<std::string>{"AB      .TXT", "BOTH    .TXT", "HID     .TXT",
                                             "NOTES   .DOC", "SYS     .TXT", "..          ",
                                             "SUB         "}));
  // 5 + 7 + 2 + 3 + 4 bytes, each file once.
  EXPECT_EQ(total, "║         pour un total de 21 octets         ║");
}

TEST_F(Chooser, TheInformationBoxCountsFilesBytesAndSubDirectories) {
  std::vector<std::string> box, beside, after;
  script().key(KeyName::tab).click(infos_row, button_column);
  // While the box is up "Infos" is the default button, "Valider" not; afterwards the other way
  // round. Their ends show beside the box.
  at([&] {
    box = test.rows(8, 18, 18, 63);
    beside = {test.rows(valider_row, valider_row, 66, 68)[0],
              test.rows(infos_row, infos_row, 67, 68)[0]};
  }).key(KeyName::enter);
  at([&] {
    after = {test.rows(valider_row, valider_row, 58, 68)[0],
             test.rows(infos_row, infos_row, 58, 68)[0]};
  }).key(KeyName::escape);
  choose();
  EXPECT_EQ(beside, (std::vector<std::string>{"r ]", "◄]"}));
  EXPECT_EQ(after, (std::vector<std::string>{"[►Valider◄]", "[  Infos  ]"}));
  ASSERT_EQ(box.size(), 11u);
  EXPECT_EQ(box[0], "╔[■]════════════ Information ════════════════╗");
  EXPECT_EQ(box[1], "║                                            ║");
  // The free space of the disk varies.
  EXPECT_THAT(box[2], testing::MatchesRegex("║ +C:  [0-9.]+ octets libres +║"));
  EXPECT_EQ(box[4], "║   Le répertoire actif contient 2 fichiers  ║");
  EXPECT_EQ(box[5], "║         pour un total de 12 octets         ║");
  EXPECT_EQ(box[6], "║        ainsi que 2 sous-répertoires        ║");
  EXPECT_EQ(box[9], "║                   [►OK◄]                   ║");
}

TEST(InformationMessage, SingularForZeroAndOnePluralAbove) {
  struct Case {
    const char* drive;
    const char* label;
    std::int32_t free;
    int files;
    std::int64_t total;
    int subdirectories;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"C:", "DATA", 12345678, 3, 1234, 1,
       "|C:DATA  12.345.678 octets libres|--------------------------------|Le r\x82pertoire actif "
       "contient 3 fichiers|pour un total de 1.234 octets|ainsi que 1 sous-r\x82pertoire"},
      {"D:", "", 999, 1, 1, 0,
       "|D:  999 octets libres|---------------------|Le r\x82pertoire actif contient 1 "
       "fichier|pour "
       "un total de 1 octet|ainsi que 0 sous-r\x82pertoire"},
      // A bare mask leaves the drive text empty: the label starts the line.
      {"", "GENEALOGIE1", 0, 0, 0, 2,
       "|GENEALOGIE1  0 octets libres|----------------------------|Le r\x82pertoire actif contient "
       "0 fichier|pour un total de 0 octet|ainsi que 2 sous-r\x82pertoires"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(information_message(c.drive, c.label, c.free, c.files, c.total, c.subdirectories),
              c.expected);
}

TEST_F(Chooser, AfterABareMaskTheInformationBoxStartsWithTheVolumeLabel) {
  test_support::TestMachine labelled{
      {"DOS_DRIVE_C=" + c.path().string(), "DOS_LABEL_C=GENEALOGIE1"}};
  labelled.machine().dos().change_directory("C:\\WORK");
  std::string first_line, files;
  auto& script = labelled.script();
  // A drive typed before is forgotten once a bare mask is applied.
  for (int i = 0; i < 80; ++i) script.key(KeyName::backspace);
  script.type("c:\\work\\").key(KeyName::enter).click(edit_row, edit_column).key(KeyName::end);
  for (int i = 0; i < 80; ++i) script.key(KeyName::backspace);
  script.type("*.DOC").key(KeyName::enter).click(infos_row, button_column);
  script.then([&] {
    first_line = labelled.rows(10, 10, 18, 63)[0];
    files = labelled.rows(12, 12, 18, 63)[0];
  });
  script.key(KeyName::enter).key(KeyName::escape);
  file_chooser(labelled.machine(), search_text, "Fichier", options);
  EXPECT_THAT(first_line, testing::MatchesRegex("║ +GENEALOGIE1  [0-9.]+ octets libres +║"));
  EXPECT_EQ(files, "║   Le répertoire actif contient 1 fichier   ║");
}

namespace {

// Button states of "Valider", "Annuler" and "Infos" (0: not there), and where the cursor blinks.
std::string focus_marks(test_support::TestMachine& test) {
  auto& toolkit = test.machine().toolkit();
  const auto& screen = test.screen();
  std::string marks = "V" + std::to_string(toolkit.button_state(3)) + " A" +
                      std::to_string(toolkit.button_state(4)) + " I" +
                      std::to_string(toolkit.button_state(5));
  if (screen.cursor_visible())
    marks +=
        " @" + std::to_string(screen.cursor_row()) + "," + std::to_string(screen.cursor_column());
  return marks;
}

}  // namespace

TEST_F(Chooser, TabAndShiftTabRunThroughTheControlsInOrder) {
  std::vector<std::string> seen;
  auto record = [&] { seen.push_back(focus_marks(test)); };
  at(record);
  for (int i = 0; i < 8; ++i) script().key(KeyName::tab).then(record);
  for (int i = 0; i < 8; ++i) script().key(KeyName::shift_tab).then(record);
  script().key(KeyName::escape);
  choose();
  const std::vector<std::string> expected = {
      "V1 A1 I0 @6,25",   // editing, the cursor after C:\WORK\*.*
      "V2 A1 I1",         // the list
      "V2 A1 I1",         // "Valider"
      "V1 A2 I1",         // "Annuler"
      "V1 A1 I2",         // "Infos"
      "V1 A1 I1 @18,60",  // "Trié"
      "V1 A1 I1 @19,60",  // "Long"
      "V1 A1 I1 @20,60",  // "Tout"
      "V1 A1 I0 @6,25",   // editing again, the option panel gone
      "V1 A1 I1 @20,60",  // Shift+Tab: "Tout", and "Valider" is not the default
      "V1 A1 I1 @19,60", "V1 A1 I1 @18,60", "V1 A1 I2",       "V1 A2 I1",
      "V2 A1 I1",        "V2 A1 I1",        "V1 A1 I0 @6,25",
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(Chooser, EnterAndSpaceOnACheckBoxToggleItThenTheListHasTheFocus) {
  script().key(KeyName::tab);
  for (int i = 0; i < 4; ++i) script().key(KeyName::tab);  // "Trié"
  script().key(KeyName::enter);
  // Enter first makes "Valider" the default button, whatever has the focus.
  at([&] { EXPECT_EQ(state(3), 2); }).key(KeyName::down);  // Down now moves in the list: NOTES.DOC
  script().key(KeyName::tab).key(KeyName::space);  // Space on "Valider": only the focus moves
  script().key(KeyName::enter);
  EXPECT_EQ(choose(), "C:\\WORK\\NOTES   .DOC        7  12/03/99 10:22 .A");
  EXPECT_TRUE(options.sorted);
}

TEST_F(Chooser, EnterOnInfosShowsTheBoxThenTheListHasTheFocus) {
  std::string after;
  script().key(KeyName::tab);
  for (int i = 0; i < 3; ++i) script().key(KeyName::tab);  // "Infos"
  script().key(KeyName::enter).key(KeyName::enter);        // the box, and its "OK"
  // "Infos" is back to normal, "Valider" the default, and Down moves in the list.
  at([&] { after = focus_marks(test); }).key(KeyName::down).key(KeyName::enter);
  EXPECT_EQ(choose(), "C:\\WORK\\NOTES   .DOC        7  12/03/99 10:22 .A");
  EXPECT_EQ(after, "V2 A1 I1");
}

TEST_F(Chooser, ArrowKeysMoveTheSelectionOnlyWhileTheListHasTheFocus) {
  script().key(KeyName::down);  // while editing
  script().key(KeyName::tab).key(KeyName::tab).key(KeyName::down).key(KeyName::end);  // "Valider"
  script().key(KeyName::shift_tab).key(KeyName::enter);  // the list, still on its first entry
  EXPECT_EQ(choose(), "C:\\WORK\\" + ab_entry);
}

TEST_F(Chooser, KeysTypedAheadOfAPassAreThrownAway) {
  // Three Downs waiting at once: the first moves the selection, the next pass empties the
  // keyboard of the other two.
  script().key(KeyName::tab);
  at([&] {
    for (int i = 0; i < 3; ++i) machine().keyboard().push(platform::Key::named(KeyName::down));
  }).move(1, 1);  // the keys come with a move of the mouse, which asks for nothing
  script().key(KeyName::enter);
  EXPECT_EQ(choose(), "C:\\WORK\\NOTES   .DOC        7  12/03/99 10:22 .A");
}

TEST_F(Chooser, ValiderAndTheListAppliesTheTypingFirstAndOpensOnceBrowsing) {
  retype("*.doc").click(valider_row, button_column);
  std::string applied;
  at([&] { applied = search_text; }).click(list_row + 2, list_column);  // ".." selected, not opened
  script().click(list_row, list_column).click(valider_row, button_column);
  EXPECT_EQ(choose(), "C:\\WORK\\NOTES   .DOC        7  12/03/99 10:22 .A");
  EXPECT_EQ(applied, "C:\\WORK\\*.DOC");
  // A click on the list while editing applies the typing and selects nothing.
  retype(".txt").click(list_row + 2, list_column);
  script().key(KeyName::enter);
  EXPECT_EQ(choose(), "C:\\WORK\\" + ab_entry);
}

TEST_F(Chooser, NoFreeWindowHandleReturnsAtOnceChangingNothing) {
  ASSERT_TRUE(toolkit_tests::open_every_window(machine()));
  const auto before = test.rows(1, 25);
  EXPECT_EQ(choose("d:\\*.txt"), "");
  EXPECT_EQ(search_text, "d:\\*.txt");
  EXPECT_EQ(current_directory(), "C:\\WORK");
  EXPECT_EQ(test.rows(1, 25), before);
}

TEST_F(Chooser, ADoubleClickOpensTheEntryAndTheTimerWrapsAtMidnight) {
  // A quick second click on the selected file chooses it.
  script().key(KeyName::tab).click(list_row, list_column);
  script().advance(test.clock(), 0.2).click(list_row, list_column);
  EXPECT_EQ(choose(), "C:\\WORK\\" + ab_entry);
  // Across midnight the timer starts again from 0: 0.2 s later is no double click, the next
  // click 0.1 s after that is.
  test.clock().set({1999, 11, 5}, 86399.9);
  script().key(KeyName::tab).click(list_row, list_column);
  script().advance(test.clock(), 0.2).click(list_row, list_column);
  std::string between;
  at([&] { between = search_text; });
  script().advance(test.clock(), 0.1).click(list_row, list_column);
  EXPECT_EQ(choose(), "C:\\WORK\\" + ab_entry);
  EXPECT_EQ(between, "C:\\WORK\\*.*");
  // A slow second click only selects.
  script().key(KeyName::tab).click(list_row, list_column);
  script().advance(test.clock(), 0.5).click(list_row, list_column).key(KeyName::escape);
  EXPECT_EQ(choose(), "");
}

TEST_F(Chooser, AScrollBarClickOnTheThumbsOwnPositionMovesTowardItsTarget) {
  // 36 files, "..", [A:], [C:], [D:]: 40 entries.
  for (int i = 1; i <= 36; ++i) file("BIG/F" + std::to_string(100 + i).substr(1) + ".TXT");
  options.sorted = true;
  std::string thumb_before, cell;
  std::uint8_t cell_attribute = 0;
  script().key(KeyName::tab);
  for (int i = 0; i < 12; ++i) script().key(KeyName::down);  // F13: the thumb on position 4
  at([&] { thumb_before = test.rows(9, 20, scroll_column, scroll_column)[4]; });
  script().click(list_row + 4, scroll_column);
  at([&] {
    cell = test.rows(list_row + 1, list_row + 1, 27, 40)[0];
    cell_attribute = attribute(list_row + 1, 27);
  }).key(KeyName::enter);
  EXPECT_EQ(choose("c:\\big\\"), "C:\\BIG\\F14     .TXT        1  12/03/99 10:22 .A");
  EXPECT_EQ(thumb_before, "■");
  EXPECT_EQ(cell, " F14     .TXT ");
  EXPECT_EQ(cell_attribute, selected);
}

TEST_F(Chooser, HomeFromTheLastOfThreeHundredEntries) {
  for (int i = 1; i <= 296; ++i) file("HUGE/F" + std::to_string(1000 + i).substr(1));
  options.sorted = true;
  std::vector<std::string> at_end, at_home;
  script().key(KeyName::tab).key(KeyName::end);
  at([&] { at_end = list_rows(19, 20); }).key(KeyName::home);
  at([&] { at_home = list_rows(9, 10); }).key(KeyName::escape);
  choose("\\huge\\");
  // The grid starts at entry 265 of 300: F296, "..", [A:], [C:] and [D:] end the third column.
  EXPECT_EQ(at_end, (std::vector<std::string>{" F275          F287          [C:]         ",
                                              " F276          F288          [D:]         "}));
  EXPECT_EQ(at_home, (std::vector<std::string>{" F001          F013          F025         ",
                                               " F002          F014          F026         "}));
  EXPECT_EQ(attribute(list_row, 13), selected);
}

TEST_F(Chooser, AFolderOfMoreThan512EntriesListsTheFirst512AndTheDrives) {
  for (int i = 1; i <= 520; ++i) file("MANY/F" + std::to_string(1000 + i).substr(1));
  folder("MANY/LATER");
  std::vector<std::string> last_rows, box;
  script().key(KeyName::tab).key(KeyName::end);
  at([&] { last_rows = test.rows(18, 20, 41, 54); });
  script().click(infos_row, button_column);
  at([&] { box = test.rows(12, 14, 18, 63); }).key(KeyName::enter).key(KeyName::escape);
  choose("c:\\many\\*.*");
  EXPECT_EQ(last_rows,
            (std::vector<std::string>{" [A:]         ", " [C:]         ", " [D:]         "}));
  EXPECT_EQ(box, (std::vector<std::string>{"║  Le répertoire actif contient 512 fichiers ║",
                                           "║         pour un total de 512 octets        ║",
                                           "║         ainsi que 0 sous-répertoire        ║"}));
}

TEST_F(Chooser, ASearchTextOf79CharactersIsAppliedWhole) {
  // A current directory of 64 characters, the drive, a "\" and a 12-character mask.
  const std::string directory =
      "\\AAAAAAAA.AAA\\BBBBBBBB.BBB\\CCCCCCCC.CCC\\DDDDDDDD.DDD\\EEEEEEE.EEE";
  ASSERT_EQ(directory.size(), 64u);
  std::string host = directory.substr(1);
  for (auto& ch : host)
    if (ch == '\\')
      ch = '/';
  file(host + "/FILENAME.TXT", "12");
  file(host + "/OTHER.TXT", "123");
  const std::string search = "C:" + directory + "\\FILENAME.TXT";
  ASSERT_EQ(search.size(), 79u);
  std::string reapplied, field;
  script().key(KeyName::tab).click(edit_row, edit_column).key(KeyName::enter);
  at([&] {
    reapplied = search_text;
    field = edit_text();
  }).key(KeyName::enter);
  EXPECT_EQ(choose(search), "C:" + directory + "\\FILENAME.TXT        2  12/03/99 10:22 .A");
  EXPECT_EQ(reapplied, search);
  // 54 characters show: the end of the text and the cell where typing would go.
  EXPECT_EQ(field, search.substr(26) + " ");
}

TEST_F(Chooser, ADriveThatStopsBeingReadyLeavesTheChooserOnItsRootWithTheDrives) {
  // D:\INNER is listed, then the medium is taken out and an entry opened: "..", whose walk
  // could not read D:, or ONE.TXT, which would come back as D:\ONE.TXT, a file of the root.
  // Listed at the root already, the search text does not change: the list is read again all
  // the same, or its entries, gone with the medium, would stay and do nothing.
  struct Case {
    const char* listed;
    const char* opened;
    int downs;
  };
  for (const Case& opened : {Case{"d:\\inner\\", "..", 1}, Case{"d:\\inner\\", "ONE.TXT", 0},
                             Case{"d:\\", "ROOT.TXT", 0}}) {
    folder("INNER", &d);
    file("INNER/ONE.TXT", "1", &d);
    file("ROOT.TXT", "1", &d);
    std::vector<std::string> after_open, after_apply;
    std::string search_after_open, search_after_apply;
    retype(opened.listed).key(KeyName::enter);
    at([&] { std::filesystem::remove_all(d.path()); });  // the medium is taken out
    for (int i = 0; i < opened.downs; ++i) script().key(KeyName::down);
    script().key(KeyName::enter);
    at([&] {
      after_open = list_rows(9, 12);
      search_after_open = search_text;
    });
    // Applying the typed text meets the prompt; given up, the chooser stays on D:'s root.
    script().click(edit_row, edit_column).key(KeyName::enter).key(KeyName::escape);
    at([&] {
      after_apply = list_rows(9, 12);
      search_after_apply = search_text;
    }).key(KeyName::escape);
    EXPECT_EQ(choose(), "") << opened.opened;
    EXPECT_EQ(after_open, drives_only) << opened.opened;
    EXPECT_EQ(search_after_open, "D:\\*.*") << opened.opened;
    EXPECT_EQ(after_apply, drives_only) << opened.opened;
    EXPECT_EQ(search_after_apply, "D:\\*.*") << opened.opened;
    EXPECT_EQ(current_directory(), "C:\\WORK") << opened.opened;
  }
}

TEST_F(Chooser, ClosingIgnoresACallersDirectoryThatIsGone) {
  folder("INNER", &d);
  machine().dos().change_directory("D:\\INNER");
  machine().dos().change_drive('D');
  at([&] { std::filesystem::remove_all(d.path()); }).key(KeyName::escape);
  EXPECT_EQ(choose(), "");
  EXPECT_EQ(machine().dos().get_current_disk(), 3);
  EXPECT_FALSE(machine().dos().drive_ready(3));
}

TEST_F(Chooser, TheListFollowsTheWindowWhenItIsDragged) {
  std::string moved_title, cell;
  std::uint8_t cell_attribute = 0;
  script().key(KeyName::tab).move(4, 40).press().move(2, 35).release();
  script().key(KeyName::down);
  at([&] {
    moved_title = test.rows(2, 2, 5, 66)[0];
    cell = test.rows(list_row - 1, list_row - 1, 8, 21)[0];
    cell_attribute = attribute(list_row - 1, 8);
  }).key(KeyName::enter);
  EXPECT_EQ(choose(), "C:\\WORK\\NOTES   .DOC        7  12/03/99 10:22 .A");
  EXPECT_EQ(moved_title, "┌[■]────────────────────── Fichier ──────────────────────────┐");
  EXPECT_EQ(cell, " NOTES   .DOC ");
  EXPECT_EQ(cell_attribute, selected);
}
