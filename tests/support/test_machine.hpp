#pragma once
// A headless machine driven by a script, with a fake clock, for screen and dialog tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.hpp"
#include "platform/scripted_input.hpp"

namespace test_support {

class TestMachine {
 public:
  // `environment` holds "NAME=value" settings such as "DOS_DRIVE_C=/tmp/x".
  explicit TestMachine(std::vector<std::string> environment = {});

  platform::Machine& machine() { return *machine_; }
  platform::ScriptedInput& script() { return *script_; }
  platform::FakeClock& clock() { return *clock_; }
  platform::Screen& screen() { return machine_->screen(); }

  // Row `row` (1-based) of the screen as UTF-8 text.
  std::string row(int row) const { return machine_->screen().row_text(row); }
  // Rows `first` to `last` as UTF-8 texts, for comparing with literal rows; `left` and `right`
  // cut columns (1-based, inclusive).
  std::vector<std::string> rows(int first, int last, int left = 1, int right = 80) const;

 private:
  platform::ScriptedInput* script_;
  platform::FakeClock* clock_;
  std::unique_ptr<platform::Machine> machine_;
};

}  // namespace test_support
