#include "platform/machine/program_loader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/descriptor.hpp"
#include "platform/dos/dos.hpp"
#include "platform/dos/host_errors.hpp"
#include "platform/errors.hpp"
#include "platform/letter_case.hpp"
#include "platform/machine/machine.hpp"
#include "platform/padding.hpp"

namespace platform::dos {

namespace {

constexpr std::string_view executable_signature = "MZ";
constexpr std::array<std::string_view, 3> image_endings = {".COM", ".EXE", "."};
constexpr std::array<std::string_view, 11> device_names = {
    "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
constexpr int no_memory_exit_status = 8;
constexpr int exec_refused_exit_status = 255;

// The last name of a path, after its drive and folders.
std::string_view last_name(std::string_view path) {
  const auto cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string with_default_extension(std::string_view name) {
  std::string program = upper_case(name);
  if (last_name(program).find('.') == std::string_view::npos)
    program += default_program_extension;
  return program;
}

// DOS devices answer to their names whatever the extension: NUL.EXE is the NUL device.
bool names_device(std::string_view program) {
  std::string_view base = last_name(program);
  base = base.substr(0, base.find('.'));
  base = without_trailing_spaces(base);
  return std::find(device_names.begin(), device_names.end(), base) != device_names.end();
}

bool image_name(std::string_view program) {
  return std::any_of(image_endings.begin(), image_endings.end(),
                     [&](std::string_view ending) { return program.ends_with(ending); });
}

// The program's file, opened once for every check the loader makes of it. Opening does not
// wait for a pipe's other end, nor make a terminal ours.
constexpr int program_open_flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// -1 with errno set when the host refuses, for want of descriptors too: what the file is then
// decides the error first, as it would have had the host opened it.
int open_program(const HostLocation& found) {
  try {
    return open_in_drive(found.root, found.path.native(), program_open_flags);
  } catch (const RuntimeError&) {
    errno = EMFILE;
    return -1;
  }
}

// Steps 1 and 2 of the loader: the file is found, opened and its header read. Gives the host
// path of the program.
std::filesystem::path checked_program(Dos& dos, const std::string& program) {
  if (names_device(program))
    throw RuntimeError(ErrorKind::bad_file_mode);
  const auto found = dos.host_path(program);
  switch (found.error()) {
    case DosError::none:
      break;
    case DosError::drive_not_ready:
      throw RuntimeError(ErrorKind::disk_not_ready);
    default:
      throw RuntimeError(ErrorKind::file_not_found);
  }
  const Descriptor file(open_program(*found));
  const int open_error = errno;
  struct stat status;
  if ((file.get() >= 0 ? fstat(file.get(), &status) : stat(found->path.c_str(), &status)) != 0)
    throw RuntimeError(ErrorKind::file_not_found);
  // DOS cannot open a directory as a file; anything else that is not a plain file (a pipe, a
  // device) is a device to DOS.
  if (S_ISDIR(status.st_mode))
    throw RuntimeError(ErrorKind::path_file_access_error);
  if (!S_ISREG(status.st_mode))
    throw RuntimeError(ErrorKind::bad_file_mode);
  // The header is read through a file handle of the program's own.
  if (dos.open_file_count() >= max_open_files)
    throw RuntimeError(ErrorKind::too_many_files);
  if (file.get() < 0)
    throw RuntimeError(open_error == ENOENT || open_error == EXDEV ? ErrorKind::file_not_found
                                                                   : file_error_kind(open_error));
  std::array<char, executable_signature.size()> header{};
  const auto got = read(file.get(), header.data(), header.size());
  if (got < 0)
    throw RuntimeError(file_error_kind(errno));
  if (std::string_view(header.data(), static_cast<std::size_t>(got)) != executable_signature &&
      !image_name(program))
    throw RuntimeError(ErrorKind::bad_file_mode);
  return found->path;
}

[[noreturn]] void exec_report(std::string_view code, std::string_view reason) {
  throw ProgramTermination("run-time error " + std::string(code) + "\n- " + std::string(reason),
                           exec_refused_exit_status);
}

// The host's refusal `error` of the exec, in the words the DOS loader used for its own.
[[noreturn]] void exec_refused(int error) {
  switch (error) {
    case ENOMEM:
      throw ProgramTermination("", no_memory_exit_status);
    case EACCES:
    case EPERM:
      throw RuntimeError(ErrorKind::path_file_access_error);
    case EMFILE:
    case ENFILE:
      throw RuntimeError(ErrorKind::too_many_files);
    case ENOEXEC:
    case ELIBBAD:
    case EINVAL:
    case ENOENT:  // the interpreter the file names is missing
      exec_report("R6006", "bad format on exec");
    case E2BIG:
      exec_report("R6007", "bad environment on exec");
    default:
      exec_report("R6005", "not enough memory on exec");
  }
}

}  // namespace

void load_program(Machine& machine, std::string_view name,
                  const std::vector<std::string>& arguments) {
  Dos& dos = machine.dos();
  const std::string program = with_default_extension(name);
  const auto host_program = naming_file([&] { return checked_program(dos, program); },
                                        [&] { return dos.file_description(program); });

  dos.close_all_files();
  // DOS keeps the current directory across the exec; a host program starts in the host's
  // current folder, so that is moved to the DOS one first.
  if (const auto here = dos.current_host_folder()) {
    [[maybe_unused]] const int ignored = chdir(here->c_str());
  }
  machine.shutdown(Ending::hand_back);

  std::vector<std::string> argument_texts = {host_program.string()};
  argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : argument_texts) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = machine.environment().entries();
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  execve(host_program.c_str(), argv.data(), envp.data());
  const int error = errno;
  // The host's refusals name the program's file, as those of the checks before do.
  try {
    exec_refused(error);
  } catch (const RuntimeError& refusal) {
    throw RuntimeError(refusal.kind(), dos.file_description(program));
  }
}

}  // namespace platform::dos
