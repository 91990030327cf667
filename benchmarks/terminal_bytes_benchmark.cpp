// What the renderer sends to the terminal, and how long it takes, for the frames a dialog makes:
// one cell changed, the focus moved by one button in the showcase's alert box, and the whole
// screen repainted (after a resize). The bytes per frame are the counter `bytes`.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/machine.hpp"
#include "platform/scripted_input.hpp"
#include "platform/terminal/renderer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "showcase/alert_layout.hpp"
#include "showcase/desktop.hpp"

namespace {

using platform::Screen;
using platform::terminal::Renderer;

constexpr platform::terminal::TerminalSize terminal{25, 80};
const std::string message = "|Message";
const std::vector<std::string> labels = {"Oui", "Non", "Annuler"};

struct Frame {
  Screen screen;
  platform::PointerView pointer;
};

// The alert box of `showcase alert "|Message" Oui Non Annuler` over the desktop, as the terminal
// shows it with the focus on "Oui", then on "Non" after Tab.
std::pair<Frame, Frame> alert_before_and_after_tab() {
  auto owned_script = std::make_unique<platform::ScriptedInput>();
  platform::ScriptedInput& script = *owned_script;
  platform::Machine machine(platform::MachineParts{platform::Environment(), nullptr,
                                                   std::move(owned_script),
                                                   std::make_unique<platform::FakeClock>()});
  std::pair<Frame, Frame> frames;
  auto shown = [&machine] {
    auto& mouse = machine.mouse();
    return Frame{machine.screen(),
                 {mouse.pointer_visible(), mouse.pointer_row(), mouse.pointer_column()}};
  };
  script.then([&] { frames.first = shown(); })
      .key(platform::KeyName::tab)
      .then([&] { frames.second = shown(); })
      .key(platform::KeyName::escape);
  showcase::set_up_desktop(machine);
  machine.toolkit().alert_box(platform::toolkit::LineStyle::centred, message,
                              showcase::alert_corners(message, labels, ""), labels[0], labels[1],
                              labels[2]);
  return frames;
}

const std::pair<Frame, Frame>& alert_frames() {
  static const auto frames = alert_before_and_after_tab();
  return frames;
}

// The bytes of the frame that shows `b` on a terminal that was just given the whole of `a`, or
// of the whole of `a` itself with `repaint`.
std::size_t bytes_of_frame(const Frame& a, const Frame& b, bool repaint) {
  Renderer renderer(platform::terminal::ColourDepth::truecolor);
  const std::string first = renderer.render(a.screen, a.pointer, terminal);
  return repaint ? first.size() : renderer.render(b.screen, b.pointer, terminal).size();
}

// Times frames that go from `a` to `b` and back by turns (each a repaint with `repaint`); the
// counter is the bytes of one such frame as bytes_of_frame counts them.
void render_by_turns(benchmark::State& state, const Frame& a, const Frame& b, bool repaint) {
  Renderer renderer(platform::terminal::ColourDepth::truecolor);
  benchmark::DoNotOptimize(renderer.render(a.screen, a.pointer, terminal));
  bool to_b = true;
  for (auto _ : state) {
    const Frame& next = to_b ? b : a;
    if (repaint)
      renderer.invalidate();
    const std::string sent = renderer.render(next.screen, next.pointer, terminal);
    benchmark::DoNotOptimize(sent.data());
    to_b = !to_b;
  }
  state.counters["bytes"] = static_cast<double>(bytes_of_frame(a, b, repaint));
}

void one_cell_change(benchmark::State& state) {
  const Frame& a = alert_frames().first;
  Frame b = a;
  // A letter of the message, in its own colours.
  const auto at = a.screen.cell(11, 40);
  b.screen.put(11, 40, platform::Cell{'X', at.attribute});
  render_by_turns(state, a, b, false);
}
BENCHMARK(one_cell_change);

void focus_move(benchmark::State& state) {
  render_by_turns(state, alert_frames().first, alert_frames().second, false);
}
BENCHMARK(focus_move);

void full_repaint(benchmark::State& state) {
  render_by_turns(state, alert_frames().first, alert_frames().first, true);
}
BENCHMARK(full_repaint);

}  // namespace

BENCHMARK_MAIN();
