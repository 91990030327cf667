/*
 * Drives the republican date converter with scripted mouse and key input on a headless machine,
 * then checks the screens it draws, the dates it returns and the windows it leaves open. A test
 * first queues clicks, moves, keys and checks on a Converter; run() then starts the dialog, which
 * consumes the script as it waits for input. A check queued between two clicks therefore sees the
 * screen as it stands at that stage. Clicks have to be queued in the order year, month, day,
 * because each choice opens the next window. Screen rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/republican_calendar.hpp"
#include "tool_library/republican_calendar_dialog.hpp"

using namespace tool_library;
using platform::toolkit::Corners;

namespace {

// Row comes before column, as in the script's own click and move.
struct Cell {
  int row, column;
};

// Where the converter shows a year, a month and a day on the screen.
Cell year_cell(int year) {
  // Row 3 holds the frame and row 4 is empty, so year 1 is on row 5 and year 8 on row 12. Column 8
  // lies inside the year window's interior, columns 3 to 14.
  return {year + 4, 8};
}
Cell month_cell(int month) {
  // Months start on row 5 too: Brumaire (2) is on row 6, and 13 gives row 17, the line of the
  // complementary days.
  return {month + 4, 27};
}
Cell day_cell(int day) {
  // Six days share a grid row; grid rows are two screen rows apart because of the ruled lines, and
  // cells are five columns apart. Day 18 gives 17 / 6 = 2, so row 10, and 17 % 6 = 5, so column
  // 72.
  return {6 + (day - 1) / 6 * 2, 47 + (day - 1) % 6 * 5};
}

constexpr int brumaire = 2, vendemiaire = 1;

// A headless machine with its mouse driver reset and the pointer shown, as the program's
// start-up leaves it.
class Converter {
 public:
  // The environment is handed over as the machine is built, before the mouse driver is reset on
  // it, so an entry such as DOS_MOUSE=0 is already in place at the reset.
  explicit Converter(std::vector<std::string> environment = {}) : test_(std::move(environment)) {
    platform::toolkit::mouse_initialise(test_.machine());
  }

  // Only queues the click: nothing reaches the converter before run(). Returning the object lets a
  // whole scenario be written as one chain.
  Converter& click(Cell cell) {
    test_.script().click(cell.row, cell.column);
    return *this;
  }
  // The check is stored and called during run(), so what it captures by reference must still exist
  // at that point.
  Converter& then(std::function<void()> check) {
    test_.script().then(std::move(check));
    return *this;
  }
  // The three clicks that pick a date.
  Converter& pick(int year, int month, Cell day) {
    // The day is passed as a cell and not as a number, so that a test can also press beside the
    // day cells.
    return click(year_cell(year)).click(month_cell(month)).click(day);
  }

  // Returns no value when the dialog ends without a date: on Escape where no mouse reports, or
  // when too few window handles are free.
  std::optional<RepublicanConversion> run() { return republican_calendar_converter(machine()); }

  platform::Machine& machine() { return test_.machine(); }
  platform::ScriptedInput& script() { return test_.script(); }
  platform::toolkit::Toolkit& toolkit() { return machine().toolkit(); }
  int windows_open() { return toolkit().windows_open(); }
  std::vector<std::string> rows(int first, int last) const { return test_.rows(first, last); }
  // The column bounds are inclusive like the row bounds: columns 10 to 71 give 62 characters.
  std::vector<std::string> rows(int first, int last, int left, int right) const {
    return test_.rows(first, last, left, right);
  }
  const platform::Screen& screen() { return machine().screen(); }

 private:
  test_support::TestMachine test_;
};

const std::string blank_row(80, ' ');

}  // namespace

// Compares the whole screen twice: the three lists while the day stage waits, then the same rows
// with the result window laid over them after the converter has returned.
TEST(RepublicanCalendarConverter, TheFourWindowsSideBySideAndTheResultOverThem) {
  Converter converter;
  const std::vector<std::string> three_windows = {
      blank_row,
      blank_row,
      " ┌─── ANS ────┐  ┌────── MOIS ──────┐  ┌─────────────── JOURS ────────────────┐ ",
      " │            │  │                  │  │                                      │ ",
      " │    AN I    │  │    Vendémiaire   │  │    ┌────┬────┬────┬────┬────┬────┐   │ ",
      " │    AN II   │  │     Brumaire     │  │    │ 01 │ 02 │ 03 │ 04 │ 05 │ 06 │   │ ",
      " │   AN III   │  │     Frimaire     │  │    ├────┼────┼────┼────┼────┼────┤   │ ",
      " │    AN IV   │  │      Nivôse      │  │    │ 07 │ 08 │ 09 │ 10 │ 11 │ 12 │   │ ",
      " │    AN V    │  │     Pluviôse     │  │    ├────┼────┼────┼────┼────┼────┤   │ ",
      " │    AN VI   │  │      Ventôse     │  │    │ 13 │ 14 │ 15 │ 16 │ 17 │ 18 │   │ ",
      " │   AN VII   │  │     Germinal     │  │    ├────┼────┼────┼────┼────┼────┤   │ ",
      " │   AN VIII  │  │      Floréal     │  │    │ 19 │ 20 │ 21 │ 22 │ 23 │ 24 │   │ ",
      " │    AN IX   │  │     Prairial     │  │    ├────┼────┼────┼────┼────┼────┤   │ ",
      " │    AN X    │  │     Messidor     │  │    │ 25 │ 26 │ 27 │ 28 │ 29 │ 30 │   │ ",
      " │    AN XI   │  │     Thermidor    │  │    └────┴────┴────┴────┴────┴────┘   │ ",
      " │   AN XII   │  │     Fructidor    │  │                                      │ ",
      " │   AN XIII  │  │                  │  └──────────────────────────────────────┘ ",
      " │   AN XIV   │  │                  │                                           ",
      " │            │  │                  │                                           ",
      " └────────────┘  └──────────────────┘                                           ",
      blank_row,
      blank_row,
      blank_row,
      blank_row,
      blank_row,
  };
  // Set inside the queued check and tested after the run; without it, a check that was never
  // called would go unnoticed.
  bool day_stage_seen = false;
  converter.click(year_cell(8))
      .click(month_cell(brumaire))
      .then([&] {
        // The month click has already been taken here, so the day grid is open and waiting.
        EXPECT_EQ(converter.rows(1, 25), three_windows);
        day_stage_seen = true;
      })
      .click(day_cell(18));
  const auto result = converter.run();
  ASSERT_TRUE(result);
  EXPECT_TRUE(day_stage_seen);
  EXPECT_EQ(result->republican_date, " 18 Brumaire AN VIII");
  EXPECT_EQ(result->gregorian_date, "09/11/1799");

  // Only screen rows 5 to 10 differ, at indexes 4 to 9 because row 1 is index 0. The result
  // window's frame covers columns 9 to 72 and hides what the lists show there.
  std::vector<std::string> four_windows = three_windows;
  // clang-format off
  four_windows[4] =  " │    AN┌─────────────────────── Date Convertie ───────────────────────┐──┐   │ ";
  four_windows[5] =  " │    AN│                                                              │6 │   │ ";
  four_windows[6] =  " │   AN │                18 Brumaire AN VIII = 09/11/1799              │──┤   │ ";
  four_windows[7] =  " │    AN│                                                              │2 │   │ ";
  four_windows[8] =  " │    AN│                                                              │──┤   │ ";
  four_windows[9] =  " │    AN└──────────────────────────────────────────────────────────────┘8 │   │ ";
  // clang-format on
  EXPECT_EQ(converter.rows(1, 25), four_windows);

  // The result window is left open and current, over the other three.
  EXPECT_EQ(converter.windows_open(), 4);
  // The corners are first row, first column, last row, last column of the interior, which lies one
  // cell inside the frame on rows 5 and 10.
  EXPECT_EQ(converter.toolkit().interior(converter.toolkit().current_window()),
            (Corners{6, 10, 9, 71}));

  struct Colour {
    int row, column, foreground, background;
  };
  // One sample cell for each kind of element, with the colours it must have once the result window
  // is up.
  const std::vector<Colour> colours = {
      {3, 2, 0, 7},    // a frame
      {3, 7, 15, 7},   // a title, in the highlight colour
      {12, 7, 0, 7},   // a year name
      {14, 61, 0, 7},  // the grid
      {5, 9, 9, 8},    // the result window's frame
      {5, 34, 15, 8},  // and title
      {7, 26, 9, 8},   // the result line
  };
  for (const auto& c : colours)
    EXPECT_EQ(converter.screen().cell(c.row, c.column).attribute,
              platform::text_attribute(c.foreground, c.background))
        << c.row << ',' << c.column;
}

// A press wrongly accepted would open the next window, so the number of open windows, checked
// after each batch and before the valid click, shows that the whole batch counted for nothing.
TEST(RepublicanCalendarConverter, EachStageIgnoresPressesOutsideItsZonesAndEveryKey) {
  Converter converter;
  // The year stage: the empty first line, the row below the last year, the frame, the other
  // windows' columns, the right button on a year, keys.
  for (const Cell cell : {Cell{4, 8}, Cell{19, 8}, Cell{12, 2}, Cell{12, 15}, Cell{12, 16},
                          Cell{12, 27}, Cell{10, 72}})
    converter.click(cell);
  // The pointer rests on year 8, a valid choice, so the button alone makes this press one to
  // ignore.
  converter.script()
      .move(12, 8)
      .press(platform::MouseButton::right)
      .release(platform::MouseButton::right);
  // The mouse has reported by now, so even Escape must not leave the dialog.
  converter.script().key(platform::KeyName::enter).key(platform::KeyName::escape).type("8");
  // One window means that the year list is still the current stage; the click that follows is the
  // first one to be accepted.
  converter.then([&] { EXPECT_EQ(converter.windows_open(), 1); }).click(year_cell(8));

  // The month stage, in a year without complementary days: row 17, the empty first line, the
  // frame, the year list, a day.
  for (const Cell cell : {Cell{17, 27}, Cell{4, 27}, Cell{18, 27}, Cell{6, 18}, Cell{6, 37},
                          Cell{6, 8}, Cell{10, 72}})
    converter.click(cell);
  converter
      .then([&] {
        // The second window is the month list. A third would mean that one of the presses above
        // had been taken for a month.
        EXPECT_EQ(converter.windows_open(), 2);
        EXPECT_TRUE(converter.machine().keyboard().empty()) << "emptied as the stage began";
      })
      .click(month_cell(brumaire));

  // The day stage: off the day rows and in the first cell's columns, or on no cell at all.
  for (const Cell cell : {Cell{5, 47}, Cell{7, 47}, Cell{15, 49}, Cell{16, 75}, Cell{7, 45},
                          Cell{9, 50}, Cell{4, 20}, Cell{20, 1}})
    converter.click(cell);
  converter.then([&] { EXPECT_EQ(converter.windows_open(), 3); }).click(day_cell(18));

  // The dialog still reaches a date after all the ignored input, so none of it left a stage stuck
  // or skipped ahead.
  const auto result = converter.run();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->republican_date, " 18 Brumaire AN VIII");
}

TEST(RepublicanCalendarConverter, TheMonthListOffersTheComplementaryDaysInYearsIIIVIIAndXIOnly) {
  const std::string without =
      " │   AN XIII  │  │                  │                                           ";
  const std::string with =
      " │   AN XIII  │  │   Jours Compl.   │                                           ";
  // Every year gets its own Converter, because a run ends with its four windows still open on the
  // machine.
  for (int year = 1; year <= republican_year_count; ++year) {
    Converter converter;
    const bool offered = year == 3 || year == 7 || year == 11;
    // The check captures the loop's variables by reference, which is sound because run() is called
    // within the same turn of the loop.
    converter.click(year_cell(year)).then([&] {
      // Row 16 is the same for all years; row 17 is the one that varies. The right half is blank
      // because the day window is not open yet.
      EXPECT_EQ(converter.rows(16, 17),
                (std::vector<std::string>{
                    " │   AN XII   │  │     Fructidor    │" + std::string(43, ' '),
                    offered ? with : without,
                }))
          << republican_year_name(year);
    });
    // Row 17 picks the complementary days where they are offered and nothing elsewhere.
    converter.click(month_cell(13)).then([&] {
      // Where row 17 is offered, the press opens the day window, the third; elsewhere the month
      // stage goes on with two windows.
      EXPECT_EQ(converter.windows_open(), offered ? 3 : 2) << year;
    });
    // Where row 17 was ignored the month stage is still waiting, so a month has to be picked
    // before the day click can mean a day.
    if (!offered)
      converter.click(month_cell(brumaire));
    converter.click(day_cell(1));
    const auto result = converter.run();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->republican_date,
              republican_date_text(1, offered ? complementary_days_month : brumaire, year));
  }
}

TEST(RepublicanCalendarConverter, TheComplementaryDaysHaveASingleGridRow) {
  Converter converter;
  converter.click(year_cell(11)).click(month_cell(13)).then([&] {
    // The window keeps the height it has for a full month, rows 3 to 17; only the grid is shorter,
    // its lower edge being on row 7.
    EXPECT_EQ(converter.rows(3, 17, 40, 79), (std::vector<std::string>{
                                                 "┌─────────────── JOURS ────────────────┐",
                                                 "│                                      │",
                                                 "│    ┌────┬────┬────┬────┬────┬────┐   │",
                                                 "│    │ 01 │ 02 │ 03 │ 04 │ 05 │ 06 │   │",
                                                 "│    └────┴────┴────┴────┴────┴────┘   │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "│                                      │",
                                                 "└──────────────────────────────────────┘",
                                             }));
  });
  // The sixth day is the last cell of that single row, at row 6, column 72.
  converter.click(day_cell(6));
  const auto result = converter.run();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->republican_date, " 6 Jours Compl. AN XI");
  EXPECT_EQ(result->gregorian_date, "23/09/1803");
}

// Pins down how a press turns into a day, on the cells, on their borders and away from the grid.
TEST(RepublicanCalendarConverter, APressPicksADayByItsRowAndColumn) {
  // The month must be one that year 11 offers, since all cases are picked in that year.
  struct Case {
    int month;
    Cell press;
    int day;
  };
  constexpr int compl_days = complementary_days_month;
  // On a day row, the cell's place counted from 0 is added to the row's first day: row 10 starts
  // at 13 and column 61 is in the fourth cell, so 13 + 3 = 16. On another row that place is itself
  // the day: row 16, column 66 is in the fifth cell and gives 4. Cells start at columns 46, 51,
  // 56, 61, 66 and 71.
  const std::vector<Case> cases = {
      // On the cells.
      {brumaire, {6, 46}, 1},
      {brumaire, {6, 49}, 1},
      {brumaire, {6, 74}, 6},
      {brumaire, {14, 46}, 25},
      {brumaire, {14, 71}, 30},
      {brumaire, {10, 61}, 16},
      // The border at column 60 belongs to the third cell.
      {brumaire, {6, 60}, 3},
      {brumaire, {8, 60}, 9},
      {brumaire, {10, 60}, 15},
      {brumaire, {12, 60}, 21},
      {brumaire, {14, 60}, 27},
      // A day row off its cells gives the row's first day, however far off.
      {brumaire, {8, 45}, 7},
      {brumaire, {8, 65}, 7},
      {brumaire, {8, 75}, 7},
      {brumaire, {12, 20}, 19},
      // Any other row counts by the column alone.
      {brumaire, {7, 52}, 1},
      {brumaire, {16, 66}, 4},
      {brumaire, {2, 71}, 5},
      // The complementary days: only row 6 is a day row.
      {compl_days, {6, 47}, 1},
      {compl_days, {6, 60}, 3},
      {compl_days, {6, 72}, 6},
      {compl_days, {8, 52}, 1},
      {compl_days, {10, 62}, 3},
      {compl_days, {14, 72}, 5},
  };
  for (const auto& c : cases) {
    Converter converter;
    // Year 11 has both Brumaire and the complementary days in its month list, so one year serves
    // the whole table.
    converter.pick(11, c.month, c.press);
    const auto result = converter.run();
    // Stops the test at a case that gave no date, because the next line reads the result.
    ASSERT_TRUE(result) << c.press.row << ',' << c.press.column;
    EXPECT_EQ(result->republican_date, republican_date_text(c.day, c.month, 11))
        << c.press.row << ',' << c.press.column;
  }
}

// Off row 6 the day is the cell's place counted from 0, and the first cell gives 0, which is no
// day, so the stage keeps waiting. In a full month the four cells below would be days 7, 13, 19
// and 25.
TEST(RepublicanCalendarConverter, ComplementaryDaysIgnoreTheFirstColumnsOffRowSix) {
  Converter converter;
  converter.click(year_cell(3)).click(month_cell(13));
  for (const Cell cell : {Cell{8, 47}, Cell{10, 46}, Cell{12, 49}, Cell{14, 48}})
    converter.click(cell);
  // Three windows show that the day stage is still open after the four presses.
  converter.then([&] { EXPECT_EQ(converter.windows_open(), 3); }).click(day_cell(5));
  const auto result = converter.run();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->republican_date, " 5 Jours Compl. AN III");
  EXPECT_EQ(result->gregorian_date, "21/09/1795");
}

// As a new stage begins the pointer is put back on row 1, column 1, away from the lists, so a
// button still down from the previous stage does not pick at once.
TEST(RepublicanCalendarConverter, AButtonHeldAcrossStagesPicksNothingUntilThePointerMoves) {
  Converter converter;
  auto& script = converter.script();
  const Cell year = year_cell(8), month = month_cell(brumaire), day = day_cell(18);
  script.move(year.row, year.column).press();  // held from here on
  script.then([&] {
    // The press has picked the year and opened the month list, but has not gone on to pick a
    // month.
    EXPECT_EQ(converter.windows_open(), 2);
    EXPECT_EQ(converter.machine().mouse().pointer_row(), 1);
    EXPECT_EQ(converter.machine().mouse().pointer_column(), 1);
  });
  // Moving with the button down counts as a press at the new place: this picks Brumaire without a
  // new click.
  script.move(month.row, month.column);
  script.then([&] { EXPECT_EQ(converter.windows_open(), 3); });
  // The same held button picks the day and ends the dialog; the script never releases it.
  script.move(day.row, day.column);
  const auto result = converter.run();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->republican_date, " 18 Brumaire AN VIII");
}

TEST(RepublicanCalendarConverter, ADoubleClickOnAMonthDoesNotAlsoPickADay) {
  // Brumaire's row is the day grid's first day row, so a second press there would pick day 1
  // if the pointer followed it; the driver keeps it on row 1, column 1 instead.
  Converter converter;
  // The Brumaire line is row 6, column 27, left of the grid. A press on a day row away from its
  // cells gives that row's first day, here day 1, which is why the repeated click matters.
  converter.click(year_cell(8))
      .click(month_cell(brumaire))
      .click(month_cell(brumaire))
      .then([&] { EXPECT_EQ(converter.windows_open(), 3); })
      .click(day_cell(18));
  const auto result = converter.run();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->republican_date, " 18 Brumaire AN VIII");
}

// The line is centred in the 62 columns of the interior, an odd spare column going to the left: a
// line of 31 characters leaves 31, so 16 blanks come first and the line starts at column 10 + 16 =
// 26.
TEST(RepublicanCalendarConverter, TheResultLineBeginsWithABlankAndHoldsOneEqualsSign) {
  struct Case {
    int year, month, day;
    std::string line;  // as UTF-8
    // The screen column of the line's own leading blank, not of its first digit.
    int column;
  };
  const std::vector<Case> cases = {
      {3, brumaire, 5, " 5 Brumaire AN III = 26/10/1794", 26},
      {13, vendemiaire, 30, " 30 Vendémiaire AN XIII = 22/10/1804", 23},
      {11, complementary_days_month, 6, " 6 Jours Compl. AN XI = 23/09/1803", 24},
      {2, 4, 12, " 12 Nivôse AN II = 01/01/1794", 27},
  };
  for (const auto& c : cases) {
    Converter converter;
    converter.pick(c.year, c.month, day_cell(c.day));
    ASSERT_TRUE(converter.run());
    // The result window's interior, columns 10 to 71 of row 7.
    const std::string interior = converter.rows(7, 7, 10, 71)[0];
    // Column 10 is the first of the interior, so the difference is the number of blanks before the
    // line. Both strings are UTF-8, so comparing by bytes works although é and ô take two each.
    const std::string expected = std::string(c.column - 10, ' ') + c.line;
    EXPECT_EQ(interior.substr(0, expected.size()), expected);
    // Nothing but blanks may follow the line up to the right edge of the interior.
    EXPECT_EQ(interior.find_first_not_of(' ', expected.size()), std::string::npos) << interior;
    // The first and the last match are the same place only when the sign occurs once.
    EXPECT_EQ(interior.find(" = "), interior.rfind(" = ")) << interior;
  }
}

// The handle each window receives also shows the order in which they open: years, months, days,
// result.
TEST(RepublicanCalendarConverter, TakesTheLowestFreeHandleJustBeforeEachWindow) {
  Converter converter;
  auto& toolkit = converter.toolkit();
  // These small windows stand on row 23. After two of them are closed, handles 2, 4 and 7 to 10
  // are free, so the four windows must take 2, 4, 7 and 8.
  for (int handle = 1; handle <= 6; ++handle)
    ASSERT_TRUE(
        toolkit.open_window(handle, {.interior = {23, 1 + handle * 10, 23, 6 + handle * 10}}));
  toolkit.close_window(2);
  toolkit.close_window(4);
  converter.pick(8, brumaire, day_cell(18));
  ASSERT_TRUE(converter.run());
  EXPECT_EQ(toolkit.interior(2), (Corners{4, 3, 19, 14}));
  EXPECT_EQ(toolkit.interior(4), (Corners{4, 19, 19, 36}));
  EXPECT_EQ(toolkit.interior(7), (Corners{4, 41, 16, 78}));
  EXPECT_EQ(toolkit.interior(8), (Corners{6, 10, 9, 71}));
  EXPECT_EQ(toolkit.current_window(), 8);
}

// Of ten handles, 6 in use leave exactly the four needed, 7 leave three and 10 leave none.
TEST(RepublicanCalendarConverter, NeedsFourFreeHandles) {
  for (const int already_open : {6, 7, 10}) {
    Converter converter;
    auto& toolkit = converter.toolkit();
    // Windows are eight columns apart so that ten fit side by side: the tenth has its interior on
    // columns 74 to 78.
    for (int handle = 1; handle <= already_open; ++handle)
      ASSERT_TRUE(toolkit.open_window(
          handle, {.interior = {23, 2 + (handle - 1) * 8, 23, 6 + (handle - 1) * 8}}));
    const std::vector<std::string> before = converter.rows(1, 25);
    // Decides both whether clicks are queued and what is expected, so the refused cases run with
    // no input at all.
    const bool fits = already_open <= 6;
    if (fits)
      converter.pick(8, brumaire, day_cell(18));
    // With too few handles nothing opens and nothing is waited for: the script is empty.
    EXPECT_EQ(converter.run().has_value(), fits) << already_open;
    EXPECT_EQ(converter.windows_open(), already_open + (fits ? 4 : 0));
    if (!fits) {
      // The refusal has to come before the first window is drawn, not after some of the four have
      // opened.
      EXPECT_EQ(converter.rows(1, 25), before);
    }
  }
}

// No driver, or a terminal that never reports the mouse: a line says a mouse is needed and
// Escape leaves, whatever stage it is in, closing what the dialog opened. Other keys still
// count for nothing.
TEST(RepublicanCalendarConverter, WhereNoMouseReportsEscapeLeavesAndALineSaysWhy) {
  // Fills the whole 80-column row, so the comparison also covers the blanks on both sides.
  const std::string notice =
      "           Ce convertisseur se manie à la souris : Échap pour quitter           ";
  for (const char* mouse : {"DOS_MOUSE=0", "DOS_MOUSE=1"}) {
    SCOPED_TRACE(mouse);
    Converter converter({mouse});
    // Queued ahead of the check, so the check sees the screen after these keys have been ignored.
    converter.script().key(platform::KeyName::enter).type("8");
    converter.then([&] {
      EXPECT_EQ(converter.windows_open(), 1);
      EXPECT_EQ(converter.rows(23, 23), std::vector<std::string>{notice});
    });
    converter.script().key(platform::KeyName::escape);
    // Leaving by Escape gives no date, and what follows confirms that the year window and the line
    // on row 23 are gone too.
    EXPECT_FALSE(converter.run());
    EXPECT_EQ(converter.windows_open(), 0);
    EXPECT_EQ(converter.rows(1, 25), std::vector<std::string>(25, blank_row));
  }
}

// Once the mouse has reported, the stages are its alone: the line goes, Escape counts for
// nothing.
TEST(RepublicanCalendarConverter, OnceTheMouseReportsTheLineGoesAndEscapeIsIgnored) {
  Converter converter;
  // The move lands on nothing that can be picked: a mere report from the mouse is enough to change
  // how Escape is treated.
  converter.script().move(20, 1).key(platform::KeyName::escape);
  converter.then([&] {
    EXPECT_EQ(converter.rows(23, 23), std::vector<std::string>{blank_row});
    EXPECT_EQ(converter.windows_open(), 1);
  });
  // These clicks find the year stage still waiting, which shows that the Escape before them did
  // not close the dialog.
  converter.pick(8, brumaire, day_cell(18));
  const auto result = converter.run();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->gregorian_date, "09/11/1799");
}
