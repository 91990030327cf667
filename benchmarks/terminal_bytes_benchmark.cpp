// What the renderer sends to the terminal, and how long it takes, for the frames a dialog makes:
// one cell changed, the focus moved by one button in the showcase's alert box, and the whole
// screen repainted (after a resize). Each frame follows the writes that make it on one screen,
// as in the program, so the renderer sees their damage. The bytes per frame are the counter
// `bytes`.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.hpp"
#include "platform/scripted_input.hpp"
#include "platform/terminal/renderer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "showcase/desktop.hpp"
#include "tool_library/alert_layout.hpp"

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

// Two frames and the cells the program writes to go from one to the other.
struct Change {
  Frame a, b;
  platform::Damage written;
};

// Keeps the damage of the last frame the machine showed, before the machine clears it.
class DamageRecorder final : public platform::Display {
 public:
  explicit DamageRecorder(platform::Damage& last) : last_(last) {}
  void present(const Screen& screen, platform::PointerView) override { last_ = screen.damage(); }
  void restore(platform::Ending) override {}

 private:
  platform::Damage& last_;
};

// The alert box of `showcase alert "|Message" Oui Non Annuler` over the desktop, as the terminal
// shows it with the focus on "Oui", then on "Non" after Tab.
Change alert_tab() {
  auto owned_script = std::make_unique<platform::ScriptedInput>();
  platform::ScriptedInput& script = *owned_script;
  platform::Damage last_shown;
  platform::Machine machine(
      platform::MachineParts{platform::Environment(), std::make_unique<DamageRecorder>(last_shown),
                             std::move(owned_script), std::make_unique<platform::FakeClock>()});
  Change tab;
  auto shown = [&machine] {
    auto& mouse = machine.mouse();
    return Frame{machine.screen(),
                 {mouse.pointer_visible(), mouse.pointer_row(), mouse.pointer_column()}};
  };
  script.then([&] { tab.a = shown(); })
      .key(platform::KeyName::tab)
      .then([&] {
        tab.b = shown();
        tab.written = last_shown;
      })
      .key(platform::KeyName::escape);
  showcase::set_up_desktop(machine);
  machine.toolkit().alert_box(platform::toolkit::LineStyle::centred, message,
                              tool_library::alert_corners(message, labels, ""), labels[0],
                              labels[1], labels[2]);
  return tab;
}

const Change& alert_tab_change() {
  static const Change change = alert_tab();
  return change;
}

// Frames on one screen that go from `a` to `b` and back by turns, each time writing the cells
// of the change as the program wrote them, or repainting the whole with `repaint`. The first is
// the whole of `a`, as the terminal was just given it.
class ByTurns {
 public:
  ByTurns(const Change& change, bool repaint)
      : change_(change), repaint_(repaint), screen_(change.a.screen) {
    next();
  }
  // The bytes of the next frame.
  std::string next() {
    const Frame& shown = to_b_ ? change_.b : change_.a;
    if (first_)
      first_ = false;
    else if (repaint_)
      renderer_.invalidate();
    else
      change_.written.for_each(
          [&](int row, int column) { screen_.put(row, column, shown.screen.cell(row, column)); });
    std::string sent = renderer_.render(screen_, shown.pointer, terminal);
    screen_.clear_damage();
    to_b_ = !to_b_;
    return sent;
  }

 private:
  const Change& change_;
  bool repaint_;
  Screen screen_;
  Renderer renderer_{platform::terminal::ColourDepth::truecolor};
  bool first_ = true;
  bool to_b_ = false;
};

// Times the frames of ByTurns; the counter is the bytes of the first after the whole screen.
void render_by_turns(benchmark::State& state, const Change& change, bool repaint) {
  ByTurns frames(change, repaint);
  for (auto _ : state) {
    const std::string sent = frames.next();
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["bytes"] = static_cast<double>(ByTurns(change, repaint).next().size());
}

void one_cell_change(benchmark::State& state) {
  Change change{alert_tab_change().a, alert_tab_change().a, {}};
  // A letter of the message, in its own colours.
  const auto at = change.a.screen.cell(11, 40);
  change.b.screen.put(11, 40, platform::Cell{'X', at.attribute});
  change.written.add(11, 40);
  render_by_turns(state, change, false);
}
BENCHMARK(one_cell_change);

void focus_move(benchmark::State& state) {
  render_by_turns(state, alert_tab_change(), false);
}
BENCHMARK(focus_move);

void full_repaint(benchmark::State& state) {
  const Frame& a = alert_tab_change().a;
  render_by_turns(state, Change{a, a, {}}, true);
}
BENCHMARK(full_repaint);

}  // namespace

BENCHMARK_MAIN();
