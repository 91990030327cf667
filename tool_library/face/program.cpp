/*
 * Runs a body that writes into a buffer, prints the buffer when the body ends, and turns an Error
 * into a message and an exit status. Other exceptions pass through, and the buffered results are
 * then not printed.
 */
#include "sylvanet/tools/program.hpp"

#include <iostream>
#include <sstream>

#include "sylvanet/tools/errors.hpp"

namespace sylvanet::tools {

int run_program(std::string_view name, const std::function<int(std::ostream& results)>& body) {
  std::ostringstream results;
  int status = 0;
  try {
    status = body(results);
  } catch (const Error& error) {
    // What the body wrote before failing is still shown, flushed ahead of the message.
    std::cout << results.str() << std::flush;
    std::cerr << name << ": " << error.what() << '\n';
    if (const auto* run_time = dynamic_cast<const RunTimeError*>(&error);
        run_time && !run_time->file().empty())
      std::cerr << run_time->file() << '\n';
    return error.exit_status();
  }
  std::cout << results.str() << std::flush;
  return status;
}

}  // namespace sylvanet::tools
