/*
 * Checks three text helpers against tables of input and expected output: capitalising the words of
 * a name, replacing characters from a set, and writing a date day first. Names are single-byte
 * strings with accented letters as hex escapes, and only unaccented letters are expected to change
 * case. The date helper gets its day from a clock passed in, so no row depends on the real date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index_updater/name_text.hpp"
#include "index_updater/todays_date.hpp"
#include "platform/clock.hpp"

using namespace index_updater;

TEST(ProperCaseName, Table) {
  // A hex escape takes in every hex digit after it, so a letter from a to f may not directly
  // follow one here; l, L and G can.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"JEAN-PIERRE DE LA FONTAINE", "Jean-Pierre De La Fontaine"},
      {"d'artagnan", "D'Artagnan"},
      {"saint-jean (la ville)", "Saint-Jean (La Ville)"},
      {"", ""},
      {"\x82lise", "\x82lise"},                // a small é stays small
      {"\x90LISE", "\x90lise"},                // É stays, the rest goes small
      {"ren\x90 MAR\x90", "Ren\x90 Mar\x90"},  // accented capitals inside keep their case too
      {"a--b", "A--B"},
      {"x  y", "X  Y"},
      {"  jean  ", "  Jean  "},
      {"jean-", "Jean-"},
      {"3E R\x90GIMENT", "3e R\x90giment"},
      {"a!b&c", "A!b&c"},  // only the name separators start a word
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(proper_case_name(name), expected) << name;
}

TEST(ProperCaseName, EverySeparatorStartsAWord) {
  // Fifteen separators, the backslash being escaped. The space is covered by the table above.
  for (char separator : std::string("_/:\\;,.-()'[]{}")) {
    const std::string name = std::string("ab") + separator + "cd";
    EXPECT_EQ(proper_case_name(name), std::string("Ab") + separator + "Cd") << separator;
  }
}

TEST(ReplaceCharacters, Table) {
  struct Case {
    std::string text, set, replacement, expected;
  };
  // The set is a list of single characters, not a substring: with ".," both the dot and the comma
  // become "_".
  const std::vector<Case> cases = {
      {"a.b,c", ".,", "_", "a_b_c"},
      {"a.b", ".", "xyz", "axb"},  // the replacement's first character only
      {"a.b", ".", "", "a.b"},     // an empty replacement replaces nothing
      {"abc", "", "x", "abc"},     // an empty set changes nothing
      {"", ".", "x", ""},
      {"(1850)", "()", " ", " 1850 "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(replace_characters(c.text, c.set, c.replacement), c.expected) << c.text;
}

TEST(TodaysDate, DayMonthYearWithLeadingZeros) {
  const std::vector<std::pair<platform::Date, std::string>> cases = {
      {{1999, 11, 5}, "05/11/1999"},
      {{2024, 1, 31}, "31/01/2024"},
      {{1980, 12, 1}, "01/12/1980"},
      {{2099, 12, 31}, "31/12/2099"},
  };
  for (const auto& [date, expected] : cases) {
    platform::FakeClock clock(date);
    EXPECT_EQ(todays_date(clock), expected);
  }
}
