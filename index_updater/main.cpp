// The index updater: draws its frame, appends the index sections to the site's index page and
// hands over to the product's main program. It reads no command line; its arguments go to the
// main program unchanged.
#include <string>
#include <vector>

#include "index_updater/index_page_writer.hpp"
#include "index_updater/screen_frame.hpp"
#include "platform/machine/program_loader.hpp"
#include "platform/machine/run_program.hpp"

namespace {
constexpr std::string_view main_program = "SYLVANET";
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return platform::run_program([&](platform::Machine& machine) -> int {
    index_updater::set_up_toolkit(machine);
    index_updater::draw_screen_frame(machine);
    index_updater::write_index_page(machine);
    platform::dos::load_program(machine, main_program, arguments);
  });
}
