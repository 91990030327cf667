/*
 * Runs one entry on a machine whose input is a replayed script and whose clock is a fake one. The
 * script file is read first; then open_machine builds the input and the clock, and the body given
 * to run_program queues the steps before the entry starts. An unreadable file returns
 * script_failed, while a bad line, a failed picture or a script that runs dry throws
 * ProgramTermination with that status.
 */
#include "showcase/scripted_run.hpp"

#include <iostream>
#include <optional>

#include "platform/errors.hpp"
#include "platform/host_files.hpp"
#include "platform/machine/run_program.hpp"
#include "platform/outside_text.hpp"
#include "platform/screenshot/png_writer.hpp"
#include "platform/screenshot/screenshot.hpp"
#include "showcase/script.hpp"

namespace showcase {

namespace {
// The script as the machine's input. Running dry ends the program with a message instead of
// the test harness's exception, which nothing would catch.
class ScriptReplay final : public platform::InputSource {
 public:
  platform::ScriptedInput& steps() { return steps_; }
  void poll(platform::InputSink& sink) override { steps_.poll(sink); }
  void wait(platform::InputSink& sink, std::optional<std::chrono::milliseconds> timeout) override {
    try {
      steps_.wait(sink, timeout);
    } catch (const platform::ScriptExhausted&) {
      throw platform::ProgramTermination(
          "showcase: the script ended while the dialog still waits for input", script_failed);
    }
  }

 private:
  platform::ScriptedInput steps_;
};

}  // namespace

int run_scripted(const std::string& script_path, const Entry& entry,
                 const std::vector<std::string>& arguments, Output& out) {
  std::string script;
  try {
    script = platform::read_regular_file(script_path);
  } catch (const platform::HostFileError& error) {
    std::cerr << "showcase: cannot read the script " << error.what() << '\n';
    return script_failed;
  }
  // Borrowed pointers, set when open_machine is called and used in the body below, so the machine
  // must be opened first. The objects themselves belong to the machine's parts.
  ScriptReplay* replay = nullptr;
  platform::FakeClock* clock = nullptr;
  auto open_machine = [&] {
    platform::MachineParts parts;
    parts.environment = platform::Environment::of_process();
    auto input = std::make_unique<ScriptReplay>();
    auto fake_clock = std::make_unique<platform::FakeClock>();
    // Taken before the moves below, which leave both unique_ptrs empty.
    replay = input.get();
    clock = fake_clock.get();
    parts.input = std::move(input);
    parts.clock = std::move(fake_clock);
    return std::make_unique<platform::Machine>(std::move(parts));
  };

  return platform::run_program(open_machine, [&](platform::Machine& machine) {
    // Read at the first shot, so a script without one needs no font.
    std::optional<platform::screenshot::PsfFont> font;
    const Shoot shoot = [&](const std::string& path) {
      if (!font)
        font = platform::screenshot::load_console_font(machine.environment());
      try {
        platform::screenshot::write_screenshot(path, machine.screen(), machine.pointer_view(),
                                               *font);
      } catch (const platform::screenshot::ScreenshotError& error) {
        throw platform::ProgramTermination(error.what(), script_failed);
      }
    };
    try {
      // All steps must be queued before entry.run, or the first wait would find none and end the
      // program.
      read_script(script, replay->steps(), *clock, shoot);
    } catch (const ScriptError& error) {
      throw platform::ProgramTermination(
          "showcase: " + platform::escaped_outside_text(script_path) + ": " + error.what(),
          script_failed);
    }
    Session session;
    const int status = entry.run(machine, session, arguments, out);
    // Leftover steps only bring a warning; the status stays the one the entry returned.
    if (!replay->steps().finished())
      std::cerr << "showcase: the dialog ended before the script did\n";
    return status;
  });
}

}  // namespace showcase
