/*
 * Turns the argument list into one action and its exit status: the menu, a help or version text,
 * or one dialog run on the terminal or from a script. run_command_line takes an optional `--script
 * FILE`, reads the next argument as an option or a dialog name, and hands the remaining ones to
 * run_entry. That checks them against the entry's rule, runs the dialog while its results gather
 * in memory, and prints them afterwards. Requested texts and results go through print, which can
 * replace the status when the write fails; complaints go to standard error.
 */
#include "showcase/command_line.hpp"

#include <functional>
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/machine/run_program.hpp"
#include "platform/outside_text.hpp"
#include "showcase/entries.hpp"
#include "showcase/menu.hpp"
#include "showcase/scripted_run.hpp"
#include "showcase/standard_output.hpp"
#include "showcase/wrapped_text.hpp"

namespace showcase {

namespace {
constexpr std::string_view script_option = "--script";
constexpr std::string_view title_option = "--title";
constexpr std::string_view version_option = "--version";

constexpr std::size_t help_width = 80;

void print_wrapped(std::ostream& out, std::string_view text) {
  for (const std::string& line : wrapped_lines(text, help_width)) out << line << '\n';
}

bool is_help(std::string_view argument) {
  return argument == "--help" || argument == "-h";
}

void print_entry_usage(std::ostream& out, const Entry& entry) {
  out << "usage: showcase " << entry.name;
  if (*entry.usage)
    out << ' ' << entry.usage;
  out << '\n';
}

void print_usage(std::ostream& out) {
  out << "usage: showcase [NAME [ARGS]]\n"
         "       showcase --script FILE NAME [ARGS]\n"
         "       showcase [NAME] --help\n"
         "       showcase --version\n"
         "Without NAME, a menu of the tool library's dialogs; with NAME, that dialog\n"
         "alone, its results printed as name=value lines once the terminal is given back.\n"
         "Dialogs:\n";
  for (const Entry& entry : entries()) {
    out << "  " << entry.name;
    if (*entry.usage)
      out << ' ' << entry.usage;
    out << '\n';
  }
  std::ostringstream statuses;
  statuses << "Exit status: " << gave_result << " a result, " << cancelled << " cancelled, "
           << usage_error << " usage, " << script_failed << " script failed, " << cannot_be_shown
           << " cannot be shown, " << no_terminal << " no terminal, " << output_unwritten
           << " output not written; a run-time error its own number.";
  print_wrapped(out, statuses.str());
}

// Writes to standard error only, so a caller that reads name=value lines from standard output
// finds no usage text among them.
int usage_failure(const std::string& complaint) {
  std::cerr << "showcase: " << platform::escaped_outside_text(complaint) << '\n';
  print_usage(std::cerr);
  return usage_error;
}

// "--help" or "-h" in the place of an argument (not as the text of --title).
bool asks_for_help(const std::vector<std::string>& arguments) {
  // The text after `--title` is skipped, so `alert Hi --title --help` asks for a box with that
  // title, not for the help.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == title_option)
      ++i;
    else if (is_help(arguments[i]))
      return true;
  }
  return false;
}

std::unique_ptr<platform::Machine> open_on_alternate_screen() {
  return platform::open_process_machine(platform::TerminalScreen::alternate);
}

// What `write` puts into a text, written to standard output: `status`, or the status of an
// output not written when the run had done its part (a result or a cancel) and it fails.
int print(const StandardOutput& out, const std::function<void(std::ostream&)>& write,
          std::string_view what, int status = gave_result) {
  std::ostringstream text;
  write(text);
  const bool written = out.write(text.str(), what);
  // A failed write turns 0 or 1 into 9, but a status such as 3 stays, since it already reports an
  // earlier failure.
  return written || (status != gave_result && status != cancelled) ? status : output_unwritten;
}

int run_entry(const StandardOutput& standard_output, const Entry& entry,
              const std::vector<std::string>& arguments, const std::string& script) {
  // Checked before a machine is opened or a script run, so a wrong argument count is reported
  // without touching the screen.
  if (!fits_rule(entry, arguments)) {
    print_entry_usage(std::cerr, entry);
    return usage_error;
  }
  // Printed once the terminal is given back, so results never mix with the screen.
  std::ostringstream results;
  Output out(results);
  // The session is local to this call, so the tools it holds are destroyed while the machine they
  // work on still exists.
  auto run = [&](platform::Machine& machine) {
    Session session;
    return entry.run(machine, session, arguments, out);
  };
  int status = script.empty() ? platform::run_program(open_on_alternate_screen, run)
                              : run_scripted(script, entry, arguments, out);
  status = print(
      standard_output, [&](std::ostream& text) { text << results.str(); }, "the results", status);
  // An entry can refuse arguments that passed fits_rule: `directory-listing *.* x` has an allowed
  // count, but its mask is not a number.
  if (status == usage_error)
    print_entry_usage(std::cerr, entry);
  return status;
}
}  // namespace

int run_command_line(const std::vector<std::string>& arguments) {
  const StandardOutput standard_output;
  std::size_t first = 0;
  std::string script;
  if (!arguments.empty() && arguments[0] == script_option) {
    // The option, FILE and NAME make three, so arguments[2] exists once `first` is 2.
    if (arguments.size() < 3)
      return usage_failure("--script needs a FILE and a NAME");
    script = arguments[1];
    first = 2;
  }
  // True only when there are no arguments at all, since `--script` has made sure of a NAME.
  if (first == arguments.size())
    return platform::run_program(open_on_alternate_screen, run_menu);
  const std::string& name = arguments[first];
  if (is_help(name))
    return print(standard_output, print_usage, "the help");
  if (name == version_option)
    return print(
        standard_output,
        [](std::ostream& text) { text << "showcase " << SHOWCASE_VERSION << '\n'; }, "the version");
  if (name.starts_with('-'))
    return usage_failure("unknown option '" + name + "'");
  const Entry* entry = find_entry(name);
  if (!entry)
    return usage_failure("unknown dialog '" + name + "'");
  // For `--script FILE alert Hi`, `first` is 2, so `rest` starts at index 3 and holds just `Hi`.
  const std::vector<std::string> rest(arguments.begin() + static_cast<long>(first) + 1,
                                      arguments.end());
  // Comes before run_entry, so the help is shown even when the other arguments break the entry's
  // rule, and no script is run.
  if (asks_for_help(rest))
    return print(
        standard_output,
        [&](std::ostream& text) {
          print_entry_usage(text, *entry);
          print_wrapped(text, entry->summary);
        },
        "the help");
  return run_entry(standard_output, *entry, rest, script);
}

}  // namespace showcase
