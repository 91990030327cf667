// consumer: asks whether to choose the GEDCOM file, then lets the user pick it with the file
// chooser; prints answer= and file=. On a terminal it runs there; with its standard input
// redirected it runs headless, one key a line from it: enter, tab, shift-tab, escape, space,
// up, down, or "type TEXT".
#include <unistd.h>

#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/machine/machine.hpp"
#include "platform/machine/run_program.hpp"
#include "platform/scripted_input.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/file_chooser/file_chooser.hpp"

namespace {

constexpr int keys_ran_out = 3;
constexpr std::string_view typed_text = "type ";
constexpr int answer_yes = 1;
constexpr platform::toolkit::Corners question_box{10, 25, 14, 56};

// Results wait until the terminal is given back, so they never mix with the screen.
int choose_gedcom_file(platform::Machine& machine, std::ostream& results) {
  platform::toolkit::mouse_initialise(machine);
  machine.toolkit().initialise_tables();
  const int answer = machine.toolkit().alert_box(platform::toolkit::LineStyle::centred,
                                                 "|Choisir le fichier GEDCOM ?", question_box,
                                                 "Oui", "Non", "", "GEDCOM");
  results << "answer=" << answer << '\n';
  if (answer != answer_yes)
    return 1;
  std::string search_text = "*.GED";
  tool_library::FileChooserOptions options;
  const std::string file =
      tool_library::file_chooser(machine, search_text, "Fichier GEDCOM", options);
  results << "file=" << file << '\n';
  return file.empty() ? 1 : 0;
}

// The keys of standard input, or nothing when a line is not one of them.
std::unique_ptr<platform::ScriptedInput> read_keys(std::istream& in) {
  static const std::map<std::string, platform::KeyName> names = {
      {"enter", platform::KeyName::enter},
      {"tab", platform::KeyName::tab},
      {"shift-tab", platform::KeyName::shift_tab},
      {"escape", platform::KeyName::escape},
      {"space", platform::KeyName::space},
      {"up", platform::KeyName::up},
      {"down", platform::KeyName::down}};
  auto keys = std::make_unique<platform::ScriptedInput>();
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(typed_text)) {
      keys->type(line.substr(typed_text.size()));
    } else if (const auto name = names.find(line); name != names.end()) {
      keys->key(name->second);
    } else {
      std::cerr << "consumer: not a key: " << line << '\n';
      return nullptr;
    }
  }
  return keys;
}

}  // namespace

int main() {
  std::ostringstream results;
  const auto body = [&](platform::Machine& machine) {
    return choose_gedcom_file(machine, results);
  };
  int status = 0;
  if (isatty(STDIN_FILENO)) {
    status = platform::run_program(body);
  } else {
    auto keys = read_keys(std::cin);
    if (!keys)
      return 2;
    const auto headless = [&] {
      platform::MachineParts parts;
      parts.environment = platform::Environment::of_process();
      parts.input = std::move(keys);
      return std::make_unique<platform::Machine>(std::move(parts));
    };
    try {
      status = platform::run_program(headless, body);
    } catch (const platform::ScriptExhausted&) {
      std::cerr << "consumer: the keys ran out while a dialog waits\n";
      status = keys_ran_out;
    }
  }
  std::cout << results.str();
  return status;
}
