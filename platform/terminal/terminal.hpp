#pragma once
// The real terminal: shows the screen on it and reads its keys and mouse. From construction
// until restore(), which every way out reaches (the signal guard covers the ways that skip
// it), echo is off; raw mode starts when the program first reads input and mouse reporting
// when it first wants the mouse, so a program that only draws leaves what was typed for the
// next one. For a stop the guard gives the terminal back; once the program goes on, it is
// taken again as it was and the screen repainted whole.
// Keys are handed over one at a time, as the program takes them; those it never takes are
// given back to the terminal at the end, for the next program, where the terminal allows it.
#include <chrono>
#include <deque>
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
  static std::unique_ptr<Terminal> open_controlling(const Environment& environment,
                                                    TerminalScreen screen);

  Terminal(std::unique_ptr<Tty> tty, ColourDepth depth,
           TerminalScreen screen = TerminalScreen::main);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void present(const Screen& screen, PointerView pointer) override;
  // On the main screen its content stays: for a hand-back exactly, the cursor where DOS had
  // it; at the program's own end with the cursor on a fresh line below it. The alternate
  // screen is left, the shell's screen back as it was.
  void restore(Ending ending) override;

  // Ctrl+C throws Interrupted from both. A terminal that has hung up ends the program as the
  // hang-up signal does, or, where that signal is ignored, throws HungUp.
  void poll(InputSink& sink) override;
  void wait(InputSink& sink, std::optional<std::chrono::milliseconds> timeout) override;
  void start_mouse_reporting() override;
  void drop_unfinished_key() override;

  // Once at start: writes one glyph and asks where the cursor went, waiting a moment for the
  // answer. A terminal that is not UTF-8, or draws ambiguous characters two cells wide, is
  // drawn with stand-ins (see glyph_stand_ins); no answer in time leaves UTF-8. An answer that
  // comes later is awaited (a while longer) before the terminal is given back, never left for
  // the next program. `locale` as glyph_encoding takes it.
  void ask_how_glyphs_show(std::optional<std::string_view> locale);

 private:
  // What the terminal sent, decoded one byte at a time so that each key keeps the bytes it came
  // in (to give back), and a key the sink does not want now is kept in order.
  struct HeldKey {
    InputEvent event;  // a key, or Ctrl+C
    std::string bytes;
  };

  // Raw mode, from the first read on.
  bool ready_to_read();
  // Mouse reporting off, and what the terminal sent before it took that in read: the mouse
  // reports dropped, the keys kept to give back.
  void drain_mouse_reports();
  // Reads and decodes (keys kept) until `done` says so or `until` passes.
  template <typename Done>
  void read_until(Done done, std::chrono::steady_clock::time_point until);
  // Every byte read and not used, back into the terminal's input, in order.
  void give_back_unused();
  std::string farewell(Ending ending) const;
  // Acts on the resizes and continues the signal guard has seen since the last call.
  void take_signals();
  // After a stop: the settings, the screen and the mouse reporting the program had.
  void take_again();
  // `hung_up`: the terminal said it has hung up, so nothing to read means nothing ever will.
  void read_input(InputSink& sink, bool hung_up);
  // Decodes what was read and not yet decoded, then hands over what the sink takes.
  void take_in(InputSink& sink);
  void deliver_held(InputSink& sink);
  void deliver(std::vector<InputEvent> events, InputSink& sink);
  void answered(const TerminalAnswer& answer);
  static InputDecoder::Time now();

  std::unique_ptr<Tty> tty_;
  std::optional<SignalGuard> signals_;
  Renderer renderer_;
  InputDecoder decoder_;
  ScreenPlacement placement_;
  TerminalScreen screen_;
  bool mouse_reporting_ = false;
  std::string unread_;        // read, not yet decoded
  std::string undelivered_;   // decoded into no event yet
  std::deque<HeldKey> held_;  // decoded, not yet taken
  std::optional<std::string> locale_;
  // The start's question, while its answer has not come.
  std::optional<std::chrono::steady_clock::time_point> question_asked_;
  bool answers_questions_ = false;  // it answered one: it will answer the next
  bool status_answered_ = false;
  // The DOS cursor's terminal cell (1-based) at the last frame.
  int cursor_row_ = 1;
  int cursor_column_ = 1;
};

}  // namespace platform::terminal
