#include "platform/machine/run_program.hpp"

#include <cstdio>
#include <new>
#include <string>

#include "platform/errors.hpp"

namespace platform {

namespace {
// The terminal given back first (when the machine was made at all), then the report.
int end_program(const std::unique_ptr<Machine>& machine, const std::string& report, int status) {
  if (machine)
    machine->shutdown();
  if (!report.empty())
    std::fprintf(stderr, "%s\n", report.c_str());
  return status;
}
}  // namespace

int run_program(const std::function<int(Machine&)>& body) {
  return run_program([] { return open_process_machine(); }, body);
}

int run_program(const std::function<std::unique_ptr<Machine>()>& open_machine,
                const std::function<int(Machine&)>& body) {
  std::unique_ptr<Machine> machine;
  try {
    machine = open_machine();
    const int status = body(*machine);
    machine->shutdown();
    return status;
  } catch (const RuntimeError& error) {
    // The file it met, when it names one, on a line of its own.
    const std::string report =
        error.file().empty() ? error.what() : std::string(error.what()) + '\n' + error.file();
    return end_program(machine, report, error.exit_status());
  } catch (const std::bad_alloc&) {
    // The host's memory is the machine's: running out of it is the run-time's own error.
    const RuntimeError error(ErrorKind::out_of_memory);
    return end_program(machine, error.what(), error.exit_status());
  } catch (const ProgramTermination& end) {
    return end_program(machine, end.what(), end.exit_status());
  } catch (const Interrupted&) {
    return end_program(machine, "", Interrupted::exit_status);
  } catch (const HungUp&) {
    return end_program(machine, "", HungUp::exit_status);
  }
}

}  // namespace platform
