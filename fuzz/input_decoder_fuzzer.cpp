// Terminal bytes, in pieces read at random moments, through the decoder and on to the keyboard
// and mouse services, as the terminal hands them over. Whatever arrives: no crash, no
// sequence left waiting for ever, and every event one the services take as it is.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"
#include "platform/screen.hpp"
#include "platform/terminal/input_decoder.hpp"
#include "platform/terminal/screen_placement.hpp"

namespace {

using platform::Key;
using platform::KeyName;
using platform::MouseReport;
using platform::terminal::InputDecoder;
using platform::terminal::InputEvent;

// Reads of a terminal are small; a piece this long already crosses the decoder's limit on a
// sequence still arriving.
constexpr std::size_t longest_piece = 200;
constexpr int largest_terminal = 500;

void fail(const char* what) {
  fuzz::fail("input decoder fuzzer", what, "");
}

// A key as INKEY$ gives it: one byte that is not NUL, or NUL and a scan code. A typed character
// is one the code page can show and no control code, which would pass for Enter or Escape.
void check_key(const Key& key) {
  if (key.name > KeyName::alt)
    fail("a key with no name");
  if (key.name == KeyName::alt && (key.character < ' ' || key.character >= 0x7F))
    fail("Alt with a key that is not printable ASCII");
  if (key.name == KeyName::character) {
    const std::uint8_t c = key.character;
    if (c <= ' ' || c == 0x7F || c == 0xFF)
      fail("a typed character that is a control code or a blank");
  }
  const std::string inkey = key.inkey();
  const bool one_byte = inkey.size() == 1 && inkey[0] != '\0';
  const bool extended = inkey.size() == 2 && inkey[0] == '\0' && inkey[1] != '\0';
  if (!one_byte && !extended)
    fail("a key INKEY$ cannot give");
}

void check_mouse(const MouseReport& terminal_report,
                 const platform::terminal::ScreenPlacement& placement,
                 platform::MouseDriver& mouse) {
  const MouseReport report = platform::terminal::to_screen(terminal_report, placement);
  if (report.row < 1 || report.row > platform::screen_rows || report.column < 1 ||
      report.column > platform::screen_columns)
    fail("a mouse report off the screen");
  if (report.kind == MouseReport::Kind::press && !report.left && !report.right && !report.middle)
    fail("a press with no button held");
  mouse.report(report);
  const auto status = mouse.status();
  if (status.cx > platform::mouse_max_x || status.dx > platform::mouse_max_y ||
      status.cx % platform::mouse_cell_pixels != 0 || status.dx % platform::mouse_cell_pixels != 0)
    fail("the mouse driver left its cell grid");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const platform::terminal::TerminalSize terminal{
      input.ConsumeIntegralInRange(1, largest_terminal),
      input.ConsumeIntegralInRange(1, largest_terminal)};
  const auto placement = platform::terminal::place_screen(terminal);

  InputDecoder decoder;
  platform::MouseDriver mouse(true);
  std::size_t bytes_fed = 0, events = 0;
  InputDecoder::Time now{0};

  auto take = [&](const std::vector<InputEvent>& decoded) {
    for (const InputEvent& event : decoded) {
      ++events;
      if (const auto* key = std::get_if<Key>(&event)) {
        check_key(*key);
      } else if (const auto* report = std::get_if<MouseReport>(&event)) {
        check_mouse(*report, placement, mouse);
      }
    }
    // No byte stands for more than one event: a decoder that makes events of nothing loops.
    if (events > bytes_fed)
      fail("more events than bytes");
  };

  // As the terminal reads: whatever came, then whatever waited too long.
  while (input.remaining_bytes() > 0) {
    now += InputDecoder::Time{
        input.ConsumeIntegralInRange<int>(0, 2 * platform::terminal::escape_wait.count())};
    const std::string piece = input.ConsumeRandomLengthString(longest_piece);
    bytes_fed += piece.size();
    take(decoder.feed(piece, now));
    take(decoder.expire(now));
    // A deadline already past would make the terminal's wait return at once, again and again.
    if (const auto deadline = decoder.deadline(); deadline && *deadline <= now)
      fail("a deadline already past after expire");
  }

  // Once nothing more comes, everything waiting is decoded when its deadline comes.
  if (const auto deadline = decoder.deadline()) {
    take(decoder.expire(*deadline));
    if (decoder.deadline())
      fail("bytes still waiting after their deadline");
  }
  return 0;
}
