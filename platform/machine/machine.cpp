#include "platform/machine/machine.hpp"

#include <cstdio>
#include <utility>

#include "platform/dos/dos.hpp"
#include "platform/host_files.hpp"
#include "platform/screenshot/png_writer.hpp"
#include "platform/screenshot/screenshot.hpp"
#include "platform/toolkit/toolkit.hpp"

namespace platform {

namespace {
bool mouse_driver_wanted(const Environment& environment) {
  return environment.get("DOS_MOUSE").value_or("1") != "0";
}

std::string screenshot_path(const Environment& environment) {
  return environment.get("DOS_SCREENSHOT").value_or("");
}

// A dump or a screenshot is the program's by-product: it never takes the place of a file the
// program wrote (the index page named by mistake).
KeptFile written_by(const dos::Dos& dos) {
  return [&dos](const struct stat& status) { return dos.appended_to(status); };
}
}  // namespace

Machine::Machine(MachineParts parts)
    : environment_(std::move(parts.environment)),
      mouse_(mouse_driver_wanted(environment_)),
      display_(parts.display ? std::move(parts.display) : std::make_unique<HeadlessDisplay>()),
      input_(parts.input ? std::move(parts.input) : std::make_unique<NoInput>()),
      clock_(parts.clock ? std::move(parts.clock) : std::make_unique<SystemClock>()),
      dos_(std::make_unique<dos::Dos>(environment_)),
      toolkit_(std::make_unique<toolkit::Toolkit>(*this)) {
  if (!screenshot_path(environment_).empty())
    screenshot_font_ =
        std::make_unique<screenshot::PsfFont>(screenshot::load_console_font(environment_));
}

Machine::~Machine() {
  shutdown();
}

std::optional<Key> Machine::read_key() {
  owner_.check();
  input_->poll(*this);
  std::optional<Key> key = keyboard_.read_key();
  if (!typed_ahead_.empty() && keyboard_.push(typed_ahead_.front()))
    typed_ahead_.pop_front();
  if (keyboard_.empty())
    key_unseen_ = false;
  return key;
}

MouseRegisters Machine::mouse_request(MouseRegisters in) {
  owner_.check();
  // Only the status call reads the mouse; reset, show, hide and set position leave the
  // terminal alone (the index updater makes no other call).
  if (in.ax == mouse_status_function && mouse_.installed()) {
    input_->start_mouse_reporting();
    input_->poll(*this);
  }
  return mouse_.request(in);
}

PointerView Machine::pointer_view() const {
  owner_.check();
  return PointerView{mouse_.pointer_visible(), mouse_.pointer_row(), mouse_.pointer_column()};
}

void Machine::present() {
  owner_.check();
  display_->present(screen_, pointer_view());
  screen_.clear_damage();
}

void Machine::idle() {
  owner_.check();
  present();
  // Nothing the DOS layer keeps may hold a disk while the program waits for the user.
  dos_->let_go_of_folders();
  if (mouse_.installed())
    input_->start_mouse_reporting();
  // A key that came with a mouse poll since the last pass is read on the next one, not slept
  // on.
  if (std::exchange(key_unseen_, false))
    return;
  input_->wait(*this, std::nullopt);
  key_unseen_ = false;
}

void Machine::deliver(const Key& key) {
  key_unseen_ = true;
  // A terminal hands a pasted text over at once, faster than any typist could fill the BIOS
  // buffer: what does not fit waits here in order instead of being dropped.
  if (!typed_ahead_.empty() || !keyboard_.push(key))
    typed_ahead_.push_back(key);
}

void Machine::deliver(const MouseReport& report) {
  mouse_.report(report);
}

void Machine::write_screen_dump() {
  const auto path = environment_.get("DOS_SCREEN_DUMP");
  if (!path || path->empty())
    return;
  // As a screenshot: reported, and the program's own ending goes on.
  try {
    replace_regular_file(*path, screen_.dump_text(), written_by(*dos_));
  } catch (const HostFileError& error) {
    std::fprintf(stderr, "cannot write the screen dump %s\n", error.what());
  }
}

void Machine::write_screenshot() {
  if (!screenshot_font_)
    return;
  // This runs on the way out, from a destructor too, so a picture that cannot be written is
  // reported and the program's own ending goes on.
  try {
    screenshot::write_screenshot(screenshot_path(environment_), screen_, pointer_view(),
                                 *screenshot_font_, written_by(*dos_));
  } catch (const screenshot::ScreenshotError& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
}

void Machine::shutdown(Ending ending) {
  if (shut_down_)
    return;
  owner_.check();
  shut_down_ = true;
  present();
  display_->restore(ending);
  write_screen_dump();
  write_screenshot();
}

}  // namespace platform
