#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_library/date_normaliser.hpp"

using tool_library::normalise_date;

namespace {

struct Case {
  std::string text;
  std::string date;
  std::string rewritten;  // the caller's text after the call
};

void check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    std::string text = c.text;
    const std::string date = normalise_date(text);
    EXPECT_EQ(date, c.date) << '"' << c.text << '"';
    EXPECT_EQ(text, c.rewritten) << '"' << c.text << '"';
    EXPECT_EQ(date.size(), 10u);
  }
}

}  // namespace

TEST(NormaliseDate, TheTableOfExamples) {
  check({
      {"12 Jan 1850", "12/01/1850", "12/01/ 1850"},
      {"1 Jan 1850", "01/01/1850", "01/01/ 1850"},
      {"5 Fev 1850", "05/02/1850", "05/02/ 1850"},
      {"5 Feb 1850", "05/02/1850", "05/02/ 1850"},
      {"12 JAN 1850", "??/12/1850", "12 JAN 1850"},
      {"7/4/1850", "07/04/1850", "7/4/1850"},
      {"1850", "??/??/1850", "1850"},
      {"04/1850", "??/04/1850", "04/1850"},
      {"12/05", "??/12/0005", "12/05"},
      {"12/01/50", "12/01/0050", "12/01/50"},
      {"31/04/1850", "??/04/1850", "31/04/1850"},
      {"29/02/1851", "29/02/1851", "29/02/1851"},
      {"30/02/1850", "??/02/1850", "30/02/1850"},
      {"15/13/1850", "??/??/1850", "15/13/1850"},
      {"15/06/0000", "??/??/????", "15/06/0000"},
      {"123/456/1850", "??/??/1850", "123/456/1850"},
      {"", "??/??/????", ""},
      {"le temps jadis", "??/??/????", "le temps jadis"},
      {"1 2 3 4 1850", "03/04/1850", "1 2 3 4 1850"},
      {"123 Jan 1850", "??/12/1850", "123 Jan 1850"},
  });
}

TEST(NormaliseDate, EveryMonthNameInBothForms) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Jan", "01"}, {"Feb", "02"}, {"Fev", "02"}, {"Mar", "03"}, {"Avr", "04"}, {"Apr", "04"},
      {"Mai", "05"}, {"May", "05"}, {"Jun", "06"}, {"Jui", "06"}, {"Jul", "07"}, {"Aou", "08"},
      {"Aug", "08"}, {"Sep", "09"}, {"Oct", "10"}, {"Nov", "11"}, {"Dec", "12"},
  };
  std::vector<Case> cases;
  for (const auto& [name, number] : names) {
    cases.push_back({"15 " + name + " 1850", "15/" + number + "/1850", "15/" + number + "/ 1850"});
    cases.push_back({"8 " + name + " 1850", "08/" + number + "/1850", "08/" + number + "/ 1850"});
  }
  check(cases);
}

TEST(NormaliseDate, NamesAreMatchedOnlyExactlyAndOnlyRightAfterTheDay) {
  check({
      {"12 jan 1850", "??/12/1850", "12 jan 1850"},
      {"12 F\x82v 1850", "??/12/1850", "12 F\x82v 1850"},  // é: not "Fev"
      {"Jan 1850", "??/??/1850", "Jan 1850"},
      {"12-Jan-1850", "12/01/1850", "12/01/-1850"},
      {"8-Jan-1850", "08/01/1850", "08/01/-1850"},
      // Two digits before it: the name stands at positions 3 to 5 but is no one-digit day's,
      // so the text is read from its digits alone, as an unrecognised name would be.
      {"12Jan1850", "??/12/1850", "12Jan1850"},
      {"12 Janvier 1850", "12/01/1850", "12/01/vier 1850"},
  });
}

TEST(NormaliseDate, DigitsAreReadFromTheRight) {
  check({
      {"  7 / 4 / 1850  ", "07/04/1850", "  7 / 4 / 1850  "},
      {"1850.", "??/??/1850", "1850."},
      {"18501", "??/??/1850", "18501"},  // the year field keeps its leading four digits
      {"1/1/1", "01/01/0001", "1/1/1"},
      {" 9/ 11/ 1799", "09/11/1799", " 9/ 11/ 1799"},  // as the calendar converter writes it
      {"x9y11z1799", "09/11/1799", "x9y11z1799"},
      {std::string(500, '9'), "??/??/9999", std::string(500, '9')},
  });
}

TEST(NormaliseDate, MonthLengthsWithoutLeapYears) {
  check({
      {"31/01/1850", "31/01/1850", "31/01/1850"},
      {"32/01/1850", "??/01/1850", "32/01/1850"},
      {"29/02/1900", "29/02/1900", "29/02/1900"},
      {"31/06/1850", "??/06/1850", "31/06/1850"},
      {"30/09/1850", "30/09/1850", "30/09/1850"},
      {"31/11/1850", "??/11/1850", "31/11/1850"},
      {"31/12/1850", "31/12/1850", "31/12/1850"},
      {"00/05/1850", "??/05/1850", "00/05/1850"},
      {"15/00/1850", "??/??/1850", "15/00/1850"},
  });
}
