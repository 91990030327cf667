#include <gtest/gtest.h>

#include "showcase/entries.hpp"
#include "tests/showcase/entry_run.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using showcase_tests::EntryRun;

EntryRun run(const std::vector<std::string>& arguments) {
  test_support::TestMachine test;
  return showcase_tests::run_entry(test.machine(), showcase::run_normalise_date, arguments);
}

}  // namespace

TEST(NormaliseDateEntry, PrintsTheDateAndTheRewrittenText) {
  const EntryRun quoted = run({"12 Jan 1850"});
  EXPECT_EQ(quoted.status, 0);
  EXPECT_EQ(quoted.output, "date=12/01/1850\ntext=12/01/ 1850\n");
  EXPECT_EQ(run({"12", "Jan", "1850"}).output, quoted.output);
  EXPECT_EQ(run({}).output, "date=??/??/????\ntext=\n");
}

TEST(NormaliseDateEntry, AUtf8ArgumentIsReadAsCodePage437) {
  // "Fév" is three characters in code page 437, so "1850" still starts at position 8, and the
  // é comes back as it was typed.
  EXPECT_EQ(run({"5 F\xC3\xA9v 1850"}).output, "date=??/05/1850\ntext=5 F\xC3\xA9v 1850\n");
  EXPECT_EQ(run({"1 Ao\xC3\xBBt 1850"}).output, "date=??/01/1850\ntext=1 Ao\xC3\xBBt 1850\n");
}
