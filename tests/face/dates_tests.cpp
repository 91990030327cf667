// The date routines as values, and the Republican calendar converter through the face: the
// date it picked, and its windows closed once the result is read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sylvanet/tools/tools.hpp"

namespace {

using sylvanet::tools::Date;
using sylvanet::tools::RepublicanDate;

TEST(FaceDates, ADateTextReadAsItsParts) {
  struct Case {
    std::string text;
    std::optional<int> day, month, year;
    std::string date_text;
  };
  const std::vector<Case> cases = {
      {"12 Jan 1850", 12, 1, 1850, "12/01/1850"},
      {"7/4/1850", 7, 4, 1850, "07/04/1850"},
      {"1850", std::nullopt, std::nullopt, 1850, "??/??/1850"},
      {"31/04/1850", std::nullopt, 4, 1850, "??/04/1850"},
      {"15/06/0000", std::nullopt, std::nullopt, std::nullopt, "??/??/????"},
      // The month names are matched byte for byte: "Fév" is not "Fev".
      {"5 F\u00e9v 1850", std::nullopt, 5, 1850, "??/05/1850"},
      {"", std::nullopt, std::nullopt, std::nullopt, "??/??/????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = sylvanet::tools::normalise_date(c.text);
    EXPECT_EQ(date.day, c.day);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.text, c.date_text);
  }
  EXPECT_EQ(sylvanet::tools::normalise_date("12 Jan 1850").date(), (Date{1850, 1, 12}));
  EXPECT_EQ(sylvanet::tools::normalise_date("04/1850").date(), std::nullopt);
}

TEST(FaceDates, RepublicanDatesInTheGregorianCalendar) {
  struct Case {
    RepublicanDate republican;
    Date gregorian;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{8, 2, 18}, {1799, 11, 9}, "18 Brumaire AN VIII"},
      {{1, 1, 1}, {1792, 9, 22}, "1 Vend\u00e9miaire AN I"},
      {{11, 13, 6}, {1803, 9, 23}, "6 Jours Compl. AN XI"},
      {{3, 13, 5}, {1795, 9, 21}, "5 Jours Compl. AN III"},
      {{12, 7, 1}, {1804, 3, 22}, "1 Germinal AN XII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(sylvanet::tools::is_offered(c.republican));
    EXPECT_EQ(sylvanet::tools::to_gregorian(c.republican), c.gregorian);
    EXPECT_EQ(sylvanet::tools::republican_text(c.republican), c.text);
  }
}

TEST(FaceDates, ADateTheConverterDoesNotOfferIsAnIllegalFunctionCall) {
  for (const RepublicanDate& date :
       {RepublicanDate{4, 13, 1}, RepublicanDate{15, 1, 1}, RepublicanDate{1, 1, 31},
        RepublicanDate{3, 13, 7}, RepublicanDate{1, 0, 1}}) {
    SCOPED_TRACE(std::to_string(date.year) + " " + std::to_string(date.month) + " " +
                 std::to_string(date.day));
    EXPECT_FALSE(sylvanet::tools::is_offered(date));
    try {
      sylvanet::tools::to_gregorian(date);
      ADD_FAILURE() << "converted";
    } catch (const sylvanet::tools::RunTimeError& error) {
      EXPECT_EQ(std::string(error.what()), "Illegal function call");
      EXPECT_EQ(error.exit_status(), 5);
    }
  }
}

TEST(FaceDates, TheConverterAnswersTheDatePickedAndClosesItsWindowsOnceRead) {
  using sylvanet::tools::MachineSetup;
  sylvanet::tools::Tools tools({.kind = MachineSetup::scripted, .settings = {{}}});
  std::vector<std::string> result_row;  // row 7, in the result window
  // Year VIII on row 12, Brumaire on row 6, day 18 in the third day row's last cell.
  tools.script()
      .click(12, 8)
      .click(6, 27)
      .click(10, 72)
      .then([&] { result_row = {tools.screen_rows()[6]}; })
      .key(sylvanet::tools::Key::enter);
  const auto conversion = tools.republican_calendar();
  ASSERT_TRUE(conversion);
  EXPECT_EQ(conversion->republican, (RepublicanDate{8, 2, 18}));
  EXPECT_EQ(conversion->gregorian, (Date{1799, 11, 9}));
  EXPECT_EQ(conversion->republican_text, " 18 Brumaire AN VIII");
  EXPECT_EQ(conversion->gregorian_text, "09/11/1799");
  EXPECT_NE(result_row.at(0).find(" 18 Brumaire AN VIII = 09/11/1799"), std::string::npos)
      << result_row.at(0);
  EXPECT_EQ(tools.screen_rows(), std::vector<std::string>(25, std::string(80, ' ')));
  EXPECT_TRUE(tools.script().finished());
}

// Where the mouse has sent nothing yet, Escape leaves at any stage: a cancel, not a failure,
// the converter's windows gone.
TEST(FaceDates, EscapeLeavesTheConverterWhereNoMouseReportHasCome) {
  using sylvanet::tools::MachineSetup;
  sylvanet::tools::Tools tools({.kind = MachineSetup::scripted, .settings = {{}}});
  const std::vector<std::string> before = tools.screen_rows();
  tools.script().key(sylvanet::tools::Key::escape);
  EXPECT_EQ(tools.republican_calendar(), std::nullopt);
  EXPECT_EQ(tools.screen_rows(), before);
  EXPECT_TRUE(tools.script().finished());
}

}  // namespace
