#pragma once
// The hand-back: loading a program in place of the running one (DOS exec, then our end).
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Machine;
}

namespace platform::dos {

inline constexpr std::string_view default_program_extension = ".EXE";

// Starts the program `name` (".EXE" added unless it has an extension), looked up as written
// relative to the DOS current drive and directory, case-insensitively and never on PATH. Files
// still open are closed and the terminal restored, then the host program replaces this process
// with `arguments` (the caller's own, without the program name) and the machine's environment,
// both unchanged. Never returns: a failure is a RuntimeError ("File not found", "Path/File
// access error", "Too many files", "Bad file mode") or a ProgramTermination (exit 8 for no
// memory; the R6005, R6006 and R6007 reports with exit 255).
[[noreturn]] void load_program(Machine& machine, std::string_view name,
                               const std::vector<std::string>& arguments);

}  // namespace platform::dos
