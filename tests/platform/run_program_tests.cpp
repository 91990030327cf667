// How each way a program can end reaches the shell: what it says on its error output and its
// exit status, whether the end comes from its body or from setting up its machine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/machine/run_program.hpp"

namespace {

using platform::ErrorKind;

struct Ending {
  const char* name;
  std::function<void()> thrown;
  std::string said;
  int status;
};

const std::vector<Ending> endings = {
    {"RunTimeError", [] { throw platform::RuntimeError(ErrorKind::disk_full); }, "Disk full\n", 61},
    {"HostMemoryRunsOut", [] { throw std::bad_alloc(); }, "Out of memory\n", 7},
    {"Interrupted", [] { throw platform::Interrupted(); }, "", 130},
    {"HungUp", [] { throw platform::HungUp(); }, "", 129},
    {"Termination", [] { throw platform::ProgramTermination("", 8); }, "", 8},
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

class ProgramEnd : public testing::TestWithParam<Ending> {};

int run_capturing(const std::function<std::unique_ptr<platform::Machine>()>& open_machine,
                  const std::function<int(platform::Machine&)>& body, std::string& said) {
  testing::internal::CaptureStderr();
  const int status = platform::run_program(open_machine, body);
  said = testing::internal::GetCapturedStderr();
  return status;
}

std::unique_ptr<platform::Machine> headless_machine() {
  return std::make_unique<platform::Machine>(platform::MachineParts{});
}

TEST_P(ProgramEnd, FromTheBody) {
  std::string said;
  const int status = run_capturing(
      headless_machine,
      [](platform::Machine&) -> int {
        GetParam().thrown();
        return 0;
      },
      said);
  EXPECT_EQ(said, GetParam().said);
  EXPECT_EQ(status, GetParam().status);
}

// No descriptor to spare for the terminal, or no memory for the machine: the body never runs.
TEST_P(ProgramEnd, FromSettingUpTheMachine) {
  bool ran = false;
  std::string said;
  const int status = run_capturing(
      []() -> std::unique_ptr<platform::Machine> {
        GetParam().thrown();
        return nullptr;
      },
      [&](platform::Machine&) {
        ran = true;
        return 0;
      },
      said);
  EXPECT_FALSE(ran);
  EXPECT_EQ(said, GetParam().said);
  EXPECT_EQ(status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgramEnd, testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
