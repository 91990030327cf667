#pragma once
// The real terminal: shows the screen on it and reads its keys and mouse. Raw mode and mouse
// reporting are on from construction until restore(), which every way out reaches (the
// signal guard covers the ways that skip it, and gives the terminal back for a stop: it is
// taken again, and the screen repainted whole, once the program goes on).
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/environment.hpp"
#include "platform/input.hpp"
#include "platform/terminal/input_decoder.hpp"
#include "platform/terminal/renderer.hpp"
#include "platform/terminal/terminal_signals.hpp"
#include "platform/terminal/tty.hpp"

namespace platform::terminal {

class Terminal final : public Display, public InputSource {
 public:
  // The controlling terminal, with the colour depth the environment tells; nullptr when the
  // process has no controlling terminal.
  static std::unique_ptr<Terminal> open_controlling(const Environment& environment);

  Terminal(std::unique_ptr<Tty> tty, ColourDepth depth);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void present(const Screen& screen, PointerView pointer) override;
  // Leaves the screen's content on the terminal, with the cursor on a fresh line below it.
  void restore() override;

  // Ctrl+C throws Interrupted from both. A terminal that has hung up ends the program as the
  // hang-up signal does, or, where that signal is ignored, throws HungUp.
  void poll(InputSink& sink) override;
  void wait(InputSink& sink, std::chrono::milliseconds timeout) override;

 private:
  // Raw mode and mouse reporting.
  void take_terminal();
  // Acts on the resizes and continues the signal guard has seen since the last call.
  void take_signals();
  // `hung_up`: the terminal said it has hung up, so nothing to read means nothing ever will.
  void read_input(InputSink& sink, bool hung_up);
  void take_in(std::string_view bytes, InputSink& sink);
  void deliver(const std::vector<InputEvent>& events, InputSink& sink);
  static InputDecoder::Time now();

  std::unique_ptr<Tty> tty_;
  std::optional<SignalGuard> signals_;
  Renderer renderer_;
  InputDecoder decoder_;
  ScreenPlacement placement_;
};

}  // namespace platform::terminal
