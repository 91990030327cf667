// Random DOS paths through the DOS services, over drives whose host folders sit beside a folder
// no drive maps: changing directory, selecting drives, looking paths up, searching, reading
// attributes; and random texts typed into the file chooser, then random moves and openings in
// its list. No call may crash, no path may lead to a host entry outside the folder of the drive
// it names, and the chooser ends on Escape with the caller's drive and directory as they were.
#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "platform/dos/dos.hpp"
#include "platform/dos/dos_path.hpp"
#include "platform/errors.hpp"
#include "platform/machine/machine.hpp"
#include "platform/scripted_input.hpp"
#include "tool_library/entry_line.hpp"
#include "tool_library/file_chooser/file_chooser.hpp"

namespace {

namespace fs = std::filesystem;
using platform::dos::Dos;
using platform::dos::DosError;

constexpr std::size_t longest_path = 160;  // past what DOS takes, to reach that limit too
constexpr int most_calls = 8;
constexpr int most_found = 40;
constexpr std::size_t longest_found_name = 12;  // 8.3
// "C:" and the longest current directory DOS keeps.
constexpr std::size_t longest_directory_text = 2 + platform::dos::max_directory_length;
constexpr int drive_c = 2, drive_e = 4;
// The chooser's edit field takes 64 characters; more are typed to reach that limit.
constexpr std::size_t longest_typed_text = 80;
constexpr int most_moves = 16;
// Enough to leave a disk error prompt and then the chooser.
constexpr int closing_escapes = 4;
constexpr int clearing_backspaces = 70;
constexpr platform::KeyName moves[] = {
    platform::KeyName::down,      platform::KeyName::up,   platform::KeyName::page_down,
    platform::KeyName::page_up,   platform::KeyName::home, platform::KeyName::end,
    platform::KeyName::enter,     platform::KeyName::tab,  platform::KeyName::shift_tab,
    platform::KeyName::space,     platform::KeyName::left, platform::KeyName::right,
    platform::KeyName::backspace,
};

[[noreturn]] void fail(const char* what, const std::string& detail) {
  fuzz::fail("DOS path fuzzer", what, detail);
}

// C: and E: over folders with awkward host names, D: over a folder that is not there (a drive
// with no disk), and beside them a folder that no drive maps, which links in C: point to.
class Drives {
 public:
  Drives() : parent_(scratch_.path()) {
    file("outside/SECRET.TXT");
    file("drive_c2/SECRET.TXT");  // a sibling whose name starts like C:'s folder
    for (const char* name :
         {"INDEX.HTM", "README", "a.b.c", ".hidden", "site/patro/LETTREA.HTM",
          "Long Folder Name/inner file.html", "UPPER/lower/x", "back\\slash", "with:colon",
          "dots...", "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHHHH/Z"})
      file(std::string("drive_c/") + name);
    file("drive_e/DATA/REPORT.TXT");
    // Links that stay inside C:'s folder, and links that lead out of it (to the unmapped
    // folder, by relative and absolute paths, directly or through another link).
    link("site/patro", "drive_c/inner");
    link("../..", "drive_c/site/patro/top");
    link("../outside", "drive_c/escape");
    link("../outside/SECRET.TXT", "drive_c/LEAK.TXT");
    link((parent_ / "outside").string(), "drive_c/FAR");
    link("../escape", "drive_c/site/via");
    link("../drive_c2", "drive_c/SIBLING");
    roots_[drive_c] = parent_ / "drive_c";
    roots_[drive_e] = parent_ / "drive_e";
    environment_ = {"DOS_DRIVE_C=" + roots_[drive_c].string(),
                    "DOS_DRIVE_D=" + (parent_ / "no disk").string(),
                    "DOS_DRIVE_E=" + roots_[drive_e].string()};
  }
  platform::Environment environment() const { return platform::Environment(environment_); }

  // The host entry lies inside the folder of `drive`, by its name and by what it really is.
  void check_inside(int drive, const fs::path& host, const std::string& dos_text) const {
    const auto& root = roots_.at(drive);
    if (root.empty())
      fail("a host path on a drive that has no folder", dos_text);
    const auto named = host.lexically_normal().lexically_relative(root);
    std::error_code failed;
    const auto real = fs::weakly_canonical(host, failed).lexically_relative(root);
    if (named.empty() || *named.begin() == ".." || failed || real.empty() || *real.begin() == "..")
      fail("a path outside its drive's folder", dos_text + " -> " + host.string());
  }

 private:
  void link(const std::string& target, const std::string& relative) const {
    fs::create_symlink(target, parent_ / relative);
  }
  void file(const std::string& relative) {
    const fs::path path = parent_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << relative;
  }

  fuzz::ScratchFolder scratch_{"dos-path-fuzz"};
  fs::path parent_;
  std::map<int, fs::path> roots_;
  std::vector<std::string> environment_;
};

const Drives& drives() {
  static const Drives fixture;
  return fixture;
}

// The drive a path addresses: the one it names, else the current one.
int drive_of(const std::string& text, const Dos& dos) {
  if (text.size() >= 2 && text[1] == ':') {
    const char letter = static_cast<char>(text[0] & ~0x20);
    return letter - 'A';
  }
  return dos.get_current_disk();
}

void check_found(const platform::dos::FindData& found, const std::string& pattern) {
  if (found.name.empty() || found.name.size() > longest_found_name)
    fail("a found name that is no 8.3 name", pattern + " -> " + found.name);
  for (char c : found.name)
    if (c == '\\' || c == '/' || c == ':' || c == '\0' || (c >= 'a' && c <= 'z'))
      fail("a found name with a character DOS names cannot hold", pattern + " -> " + found.name);
}

void check_current_directories(const Dos& dos) {
  for (int drive : {drive_c, drive_e}) {
    const std::string text = dos.get_current_directory(drive + 1);
    if (text.size() > longest_directory_text || text.substr(1, 2) != ":\\")
      fail("a current directory DOS could not hold", text);
    const std::string here = text.substr(0, 2) + ".";
    const auto found = dos.host_path(here);
    if (!found)
      fail("the current directory cannot be found", text);
    drives().check_inside(drive, found->path, text);
  }
}

// The characters a terminal can type: printable code page 437 codes and the space.
std::string typeable(std::string text) {
  std::erase_if(text, [](char c) {
    const auto code = static_cast<std::uint8_t>(c);
    return code < ' ' || code == 0x7F || code == 0xFF;
  });
  return text;
}

// The chosen file lies in its drive's folder: the result is the directory, then the entry line
// whose first 12 characters, blanks removed, are the file's name.
void check_chosen(const Dos& dos, const std::string& result) {
  const auto line_length = static_cast<std::size_t>(tool_library::entry_line_length);
  if (result.size() <= line_length)
    fail("a chosen file with no directory", result);
  const std::string directory = result.substr(0, result.size() - line_length);
  std::string name = result.substr(directory.size(), 12);
  std::erase(name, ' ');
  const auto found = dos.host_path(directory + name);
  if (!found)
    fail("a chosen file that cannot be found", result);
  drives().check_inside(drive_of(directory, dos), found->path, result);
}

// The chooser with a typed text, then moves and openings in its list, then Escape.
void choose_a_file(platform::Machine& machine, platform::ScriptedInput& script,
                   FuzzedDataProvider& input) {
  Dos& dos = machine.dos();
  const int drive_before = dos.get_current_disk();
  const bool readable = dos.drive_ready(drive_before);
  const std::string directory_before = readable ? dos.get_current_directory() : "";

  tool_library::FileChooserOptions options{input.ConsumeBool(), input.ConsumeBool(),
                                           input.ConsumeBool()};
  std::string search_text = typeable(input.ConsumeRandomLengthString(longest_typed_text));
  if (input.ConsumeBool())
    for (int n = 0; n < clearing_backspaces; ++n) script.key(platform::KeyName::backspace);
  script.type(typeable(input.ConsumeRandomLengthString(longest_typed_text)));
  script.key(platform::KeyName::enter).then([&] { check_current_directories(dos); });
  const int count = input.ConsumeIntegralInRange(0, most_moves);
  for (int n = 0; n < count; ++n)
    script.key(input.PickValueInArray(moves)).then([&] { check_current_directories(dos); });
  for (int n = 0; n < closing_escapes; ++n) script.key(platform::KeyName::escape);

  std::string result;
  try {
    result = tool_library::file_chooser(machine, search_text, "Fichier", options);
  } catch (const platform::ScriptExhausted&) {
    fail("the chooser did not end on Escape", search_text);
  } catch (const platform::RuntimeError&) {
    return;  // the program ends with the run-time report
  }
  if (!result.empty())
    check_chosen(dos, result);
  if (dos.get_current_disk() != drive_before ||
      (readable && dos.get_current_directory() != directory_before))
    fail("the caller's drive and directory were not given back", directory_before);
}

// One DOS call with a random path; true when it was the chooser, which ends the input (an
// error inside it leaves the rest of its script behind).
bool call_once(platform::Machine& machine, platform::ScriptedInput& script,
               FuzzedDataProvider& input) {
  Dos& dos = machine.dos();
  const int call = input.ConsumeIntegralInRange(0, 6);
  if (call == 6) {
    choose_a_file(machine, script, input);
    return true;
  }
  const std::string text = input.ConsumeRandomLengthString(longest_path);
  switch (call) {
    case 0:
      dos.change_directory(text);
      break;
    case 1: {
      const auto found = dos.host_path(text);
      if (found)
        drives().check_inside(drive_of(text, dos), found->path, text);
      break;
    }
    case 2: {
      platform::dos::FindData found;
      const auto mask = input.ConsumeIntegral<std::uint8_t>();
      auto error = dos.find_first(text, mask, found);
      for (int n = 0; error == DosError::none && n < most_found; ++n) {
        check_found(found, text);
        error = dos.find_next(found);
      }
      break;
    }
    case 3:
      dos.select_disk(input.ConsumeIntegralInRange(-1, 30));
      break;
    case 4:
      dos.get_file_attributes(text);
      break;
    case 5:
      // The run-time's drive statement: any letter, a bad one is its error.
      if (!text.empty())
        dos.change_drive(text[0]);
      break;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto owned_script = std::make_unique<platform::ScriptedInput>();
  platform::ScriptedInput& script = *owned_script;
  platform::Machine machine(platform::MachineParts{drives().environment(), nullptr,
                                                   std::move(owned_script),
                                                   std::make_unique<platform::FakeClock>()});
  for (int n = 0; n < most_calls && input.remaining_bytes() > 0; ++n) {
    // Errors that end the program with the run-time report are a way out, not a fault; any
    // other exception escapes and is a finding.
    try {
      if (call_once(machine, script, input))
        break;
    } catch (const platform::RuntimeError&) {
    }
  }
  check_current_directories(machine.dos());
  return 0;
}
