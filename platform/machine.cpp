/*
 * Joins input, screen, mouse and DOS services: during poll or wait the input source calls back
 * into deliver, which fills the keyboard and mouse that read_key and mouse_request then ask.
 */
#include "platform/machine.hpp"

#include <fstream>

#include "platform/dos/dos.hpp"
#include "platform/toolkit/toolkit.hpp"

namespace platform {

namespace {
bool mouse_driver_wanted(const Environment& environment) {
  // An unset variable counts as "1"; only the exact text "0" leaves the driver out.
  return environment.get("DOS_MOUSE").value_or("1") != "0";
}
}  // namespace

// The mouse and DOS read environment_, not the moved-from part, so it must be built before them.
Machine::Machine(MachineParts parts)
    : environment_(std::move(parts.environment)),
      mouse_(mouse_driver_wanted(environment_)),
      display_(parts.display ? std::move(parts.display) : std::make_unique<HeadlessDisplay>()),
      input_(parts.input ? std::move(parts.input) : std::make_unique<NoInput>()),
      clock_(parts.clock ? std::move(parts.clock) : std::make_unique<SystemClock>()),
      dos_(std::make_unique<dos::Dos>(environment_)),
      toolkit_(std::make_unique<toolkit::Toolkit>(*this)) {}

Machine::~Machine() { shutdown(); }

std::optional<Key> Machine::read_key() {
  input_->poll(*this);
  return keyboard_.read_key();
}

MouseRegisters Machine::mouse_request(MouseRegisters in) {
  input_->poll(*this);
  return mouse_.request(in);
}

void Machine::present() {
  display_->present(screen_, PointerView{mouse_.pointer_visible(), mouse_.pointer_row(),
                                         mouse_.pointer_column()});
}

void Machine::idle() {
  present();
  input_->wait(*this, idle_timeout);
}

void Machine::deliver(const Key& key) { keyboard_.push(key); }

void Machine::deliver(const MouseReport& report) { mouse_.report(report); }

void Machine::write_screen_dump() {
  const auto path = environment_.get("DOS_SCREEN_DUMP");
  if (!path || path->empty()) return;
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out << screen_.dump_text();
}

void Machine::shutdown() {
  if (shut_down_) return;
  // Set before the work, so the destructor's call after an explicit shutdown does nothing.
  shut_down_ = true;
  // The last frame must be drawn before the display is given back.
  present();
  display_->restore();
  write_screen_dump();
}

}  // namespace platform
