/*
 * Builds the exceptions that callers of the library see, and translates the platform's own
 * exceptions into them. Each kind derived from Error carries an exit status, which run_program
 * hands back as the program's. WrongThread is a std::logic_error instead, so a handler for Error
 * does not catch it.
 */
#include "sylvanet/tools/errors.hpp"

#include "platform/errors.hpp"
#include "platform/scripted_input.hpp"
#include "tool_library/face/state.hpp"

namespace sylvanet::tools {

Error::Error(const std::string& message, int exit_status)
    : std::runtime_error(message), exit_status_(exit_status) {}

CannotShow::CannotShow(Reason reason, const std::string& message)
    : Error(message, status), reason_(reason) {}

RunTimeError::RunTimeError(const std::string& message, int number, std::string file)
    : Error(message, number), file_(std::move(file)) {}

NoInput::NoInput(const std::string& message) : Error(message, status) {}

WrongThread::WrongThread()
    : std::logic_error("a Tools object is called from another thread than the one that made it") {}

namespace detail {

// Call it only from inside a catch block: the bare throw raises the current exception again to
// sort it by type, and with none in flight it ends the program. Handlers are tried from the top,
// so a derived type must stay above its base. An exception that matches none leaves unchanged.
void rethrow_as_library_error() {
  try {
    throw;
  } catch (const platform::RuntimeError& error) {
    throw RunTimeError(error.what(), error.exit_status(), error.file());
  } catch (const platform::ScriptExhausted&) {
    throw NoInput("the script's steps ran out while a dialog waits for input");
  } catch (const platform::Interrupted& interrupted) {
    throw Interrupted(interrupted.what(), platform::Interrupted::exit_status);
  } catch (const platform::HungUp& hung_up) {
    throw Interrupted(hung_up.what(), platform::HungUp::exit_status);
  } catch (const platform::ProgramTermination& end) {
    // Waiting with no terminal is the one end of a program that input could have prevented.
    if (end.exit_status() == platform::NoInput::no_terminal_status)
      throw NoInput(end.what());
    throw Error(end.what(), end.exit_status());
  }
}

}  // namespace detail

}  // namespace sylvanet::tools
