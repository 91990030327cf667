// A small program on the real terminal for the end-to-end tests:
//   terminal_probe draw READY        the test screen; its pid in READY once shown; q ends it
//   terminal_probe keys READY LOG    the same, with every key read written to LOG
//   terminal_probe error READY       the test screen, then a run-time error (Disk full)
//   terminal_probe stdin-flags       prints whether standard input is non-blocking
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/machine/run_program.hpp"

namespace {

using platform::KeyName;

// Positions are 1-based, row before column. Each colour is set just before the text it is for, and
// present comes last, once the whole picture is in place.
void draw_test_screen(platform::Machine& machine) {
  platform::Screen& screen = machine.screen();
  screen.set_palette(8, 40);
  screen.set_palette(6, 25);
  screen.set_palette(9, 49);
  screen.set_palette(1, 8);
  screen.set_border(49);
  screen.set_colour(7, 1);
  screen.clear();
  const std::string gap_23(23, ' '), gap_29(29, ' ');
  screen.set_colour(25, 7);
  screen.locate(1, 1);
  // The bar fills 80 columns: 2 + 23 + 30 + 23 + 2, the accented letter being a single byte. The
  // bottom bar does the same with 29 blanks on each side of its 18 characters.
  screen.print("\xB2 " + gap_23 + "Mise \x85 jour de la page d'Index" + gap_23 + " \xB2");  // ▓ à
  screen.set_colour(15, 6);
  screen.locate(4, 10);
  screen.print("\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");  // ╔══════════╗
  screen.locate(5, 10);
  screen.print("\xBA \x82\x85\x93\x87 \xB0\xB1\xB2\xDB\xBA");  // ║ éàôç ░▒▓█║
  screen.locate(6, 10);
  screen.print("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");  // ╚══════════╝
  screen.set_colour(8, 3);
  screen.locate(8, 10);
  // Some of these bytes lie in the control range, 0x1B being ESC: sent raw, a terminal would act
  // on it instead of drawing it.
  screen.print("\xDA\xC4\xC2\xC4\xBF \x01\x02\x03\x04\x05\x06 \x18\x19\x1A\x1B \xE1\xE3\xF1");
  screen.set_colour(0, 7);
  screen.locate(25, 1);
  screen.print("\xB2 " + gap_29 + "GEDCOM => SYLVANET" + gap_29 + " \xB2");
  machine.present();
}

void announce(const std::string& ready_file) {
  // The temporary stream closes at the end of the statement, so the pid is on file when this
  // returns. A watcher may still see the file empty for a moment before that.
  std::ofstream(ready_file) << ::getpid() << '\n';
}

// Only character and alt keys carry a value, logged as a decimal number; the others are told by
// name alone.
std::string key_text(const platform::Key& key) {
  switch (key.name) {
    case KeyName::character:
      return "character " + std::to_string(key.character);
    case KeyName::enter:
      return "enter";
    case KeyName::tab:
      return "tab";
    case KeyName::shift_tab:
      return "shift_tab";
    case KeyName::escape:
      return "escape";
    case KeyName::backspace:
      return "backspace";
    case KeyName::up:
      return "up";
    case KeyName::down:
      return "down";
    case KeyName::left:
      return "left";
    case KeyName::right:
      return "right";
    case KeyName::home:
      return "home";
    case KeyName::end:
      return "end";
    case KeyName::page_up:
      return "page_up";
    case KeyName::page_down:
      return "page_down";
    case KeyName::insert:
      return "insert";
    case KeyName::delete_key:
      return "delete";
    case KeyName::space:
      return "space";
    case KeyName::alt:
      return "alt " + std::to_string(key.character);
  }
  // Reached only by a value outside the cases. With no default above, a compiler can warn when a
  // new key name is left out.
  return "?";
}

int run_until_q(platform::Machine& machine, const std::string& log_file) {
  for (;;) {
    machine.idle();
    // Takes every waiting key before idling again. Each log line is appended and its file closed
    // before the next key is read, so a test can follow the log while this runs.
    while (auto key = machine.read_key()) {
      if (!log_file.empty())
        std::ofstream(log_file, std::ios::app) << key_text(*key) << '\n';
      // Compared after logging, so the q that ends the run is the log's last line.
      if (*key == platform::Key::typed('q'))
        return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Answered before the argument count is checked, as it takes no READY, and without starting a
  // machine, so the flags are seen as they were inherited.
  if (args.size() == 1 && args[0] == "stdin-flags") {
    // The flag belongs to the open file description, which processes sharing this input have in
    // common: what an earlier program left set shows here.
    std::cout << "nonblocking " << ((::fcntl(0, F_GETFL) & O_NONBLOCK) ? 1 : 0) << '\n';
    return 0;
  }
  if (args.size() < 2) {
    std::cerr << "usage: terminal_probe draw|keys|error READY [LOG] | stdin-flags\n";
    return 2;
  }
  const std::string& mode = args[0];
  // READY is written only after the screen is presented, and the error is thrown after both, from
  // inside the callback, so that it leaves through run_program.
  return platform::run_program([&](platform::Machine& machine) {
    draw_test_screen(machine);
    announce(args[1]);
    if (mode == "error")
      throw platform::RuntimeError(platform::ErrorKind::disk_full);
    // LOG is looked up only in keys mode; the empty name turns logging off.
    return run_until_q(machine, mode == "keys" ? args.at(2) : std::string());
  });
}
