/*
 * Builds a machine from scripted input and a fake clock, and reads its screen back as text.
 */
#include "tests/support/test_machine.hpp"

#include "platform/cp437.hpp"

namespace test_support {

TestMachine::TestMachine(std::vector<std::string> environment) {
  auto script = std::make_unique<platform::ScriptedInput>();
  auto clock = std::make_unique<platform::FakeClock>();
  // Taken before the moves below hand ownership to the machine; these plain pointers are valid
  // only as long as machine_ keeps the parts.
  script_ = script.get();
  clock_ = clock.get();
  platform::MachineParts parts;
  parts.environment = platform::Environment(std::move(environment));
  parts.input = std::move(script);
  parts.clock = std::move(clock);
  machine_ = std::make_unique<platform::Machine>(std::move(parts));
}

std::vector<std::string> TestMachine::rows(int first, int last, int left, int right) const {
  std::vector<std::string> out;
  const auto& screen = machine_->screen();
  for (int r = first; r <= last; ++r) {
    std::string line;
    // One cell can add several bytes, so a line's size is not its column count.
    for (int c = left; c <= right; ++c) line += platform::cp437_glyph_utf8(screen.cell(r, c).character);
    out.push_back(line);
  }
  return out;
}

}  // namespace test_support
