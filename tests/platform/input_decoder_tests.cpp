// The decoder against the bytes libvterm's keyboard and mouse encoders send, and the few
// forms other terminals send that libvterm does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/input_decoder.hpp"
#include "tests/support/vterm_emulator.hpp"

using namespace platform;
using namespace platform::terminal;
using std::chrono::milliseconds;
using test_support::VtermEmulator;

namespace {

// The decoder is handed the time with each call, so the tests choose their own moments and never
// sleep.
constexpr milliseconds start{1000};

// Everything the bytes decode to, once any wait for more has run out.
std::vector<InputEvent> decode_all(std::string_view bytes) {
  // A fresh decoder holds no button and no unfinished sequence, so the result depends on these
  // bytes alone.
  InputDecoder decoder;
  auto events = decoder.feed(bytes, start);
  auto late = decoder.expire(start + escape_wait);
  events.insert(events.end(), late.begin(), late.end());
  return events;
}

InputEvent key(KeyName name) {
  return Key::named(name);
}
// The character is a CP437 code, not Unicode: an e acute is expected as 0x82.
InputEvent typed(std::uint8_t character) {
  return Key::typed(character);
}

// Row comes before column here and both count from 1, whereas the mouse sequences carry the column
// first. The flags are the buttons held after the event, which is why a plain release has none
// set.
MouseReport mouse(MouseReport::Kind kind, int row, int column, bool left = false,
                  bool right = false, bool middle = false) {
  return MouseReport{kind, row, column, left, right, middle};
}

// Turns events into text for failure messages. Keys and mouse kinds appear as their enum numbers,
// and whatever is not a key, a mouse report or an interrupt is written as "answer".
std::string describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const auto& event : events) {
    if (const auto* k = std::get_if<Key>(&event))
      out += "key(" + std::to_string(static_cast<int>(k->name)) + "," +
             std::to_string(k->character) + ") ";
    else if (const auto* m = std::get_if<MouseReport>(&event))
      out += "mouse(" + std::to_string(static_cast<int>(m->kind)) + "," + std::to_string(m->row) +
             "," + std::to_string(m->column) + "," + std::to_string(m->left) +
             std::to_string(m->right) + std::to_string(m->middle) + ") ";
    else if (std::holds_alternative<Interrupt>(event))
      out += "interrupt ";
    else
      out += "answer ";
  }
  return out;
}

// One row of a table. The earlier bytes come last and default to none, so that most rows can leave
// them out.
struct Case {
  std::string name;
  std::string bytes;
  std::vector<InputEvent> expected;
  // Sent before, as a terminal would (the press before a drag); its events are not looked at.
  std::string earlier = {};
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own decoder, so a button held in one row cannot colour the next. What a
    // row needs to be held already, it must send through its earlier bytes.
    InputDecoder decoder;
    decoder.feed(c.earlier, start);
    // Settles anything the earlier bytes left waiting, so that it cannot join the bytes under
    // test. The later calls use later times, as the clock must not run backwards.
    decoder.expire(start + escape_wait);
    auto events = decoder.feed(c.bytes, start + escape_wait);
    auto late = decoder.expire(start + 2 * escape_wait);
    events.insert(events.end(), late.begin(), late.end());
    EXPECT_EQ(events, c.expected) << describe(events);
  }
}

}  // namespace

TEST(InputDecoder, KeysAsLibvtermSendsThem) {
  VtermEmulator vt(25, 80);
  // The emulator makes the bytes, so the table follows what libvterm really sends. Two rows expect
  // less than was pressed: Ctrl is dropped from the arrow, and the euro sign gives no event at
  // all.
  std::vector<Case> cases = {
      {"enter", vt.key(VTERM_KEY_ENTER), {key(KeyName::enter)}},
      {"tab", vt.key(VTERM_KEY_TAB), {key(KeyName::tab)}},
      {"shift+tab (CSI Z)", vt.key(VTERM_KEY_TAB, VTERM_MOD_SHIFT), {key(KeyName::shift_tab)}},
      {"backspace (DEL)", vt.key(VTERM_KEY_BACKSPACE), {key(KeyName::backspace)}},
      {"escape", vt.key(VTERM_KEY_ESCAPE), {key(KeyName::escape)}},
      {"up", vt.key(VTERM_KEY_UP), {key(KeyName::up)}},
      {"down", vt.key(VTERM_KEY_DOWN), {key(KeyName::down)}},
      {"left", vt.key(VTERM_KEY_LEFT), {key(KeyName::left)}},
      {"right", vt.key(VTERM_KEY_RIGHT), {key(KeyName::right)}},
      {"home (CSI H)", vt.key(VTERM_KEY_HOME), {key(KeyName::home)}},
      {"end (CSI F)", vt.key(VTERM_KEY_END), {key(KeyName::end)}},
      {"page up", vt.key(VTERM_KEY_PAGEUP), {key(KeyName::page_up)}},
      {"page down", vt.key(VTERM_KEY_PAGEDOWN), {key(KeyName::page_down)}},
      {"insert", vt.key(VTERM_KEY_INS), {key(KeyName::insert)}},
      {"delete", vt.key(VTERM_KEY_DEL), {key(KeyName::delete_key)}},
      {"ctrl+up keeps the arrow", vt.key(VTERM_KEY_UP, VTERM_MOD_CTRL), {key(KeyName::up)}},
      {"space", vt.character(' '), {key(KeyName::space)}},
      {"letter", vt.character('a'), {typed('a')}},
      {"digit", vt.character('7'), {typed('7')}},
      {"e acute into CP437", vt.character(U'\u00e9'), {typed(0x82)}},  // é
      {"a grave into CP437", vt.character(U'\u00e0'), {typed(0x85)}},  // à
      {"o circumflex", vt.character(U'\u00f4'), {typed(0x93)}},        // ô
      {"pound sign", vt.character(U'\u00a3'), {typed(0x9C)}},          // £
      {"euro sign has no CP437 code", vt.character(U'\u20ac'), {}},    // €
      {"ctrl+c", vt.character('c', VTERM_MOD_CTRL), {Interrupt{}}},
  };
  expect_cases(cases);

  // Application cursor mode: the SS3 forms.
  vt.feed("\x1b[?1h");
  // The same keys now arrive as ESC O and a letter instead of ESC [ and a letter, and must give
  // the same events as before.
  expect_cases({
      {"up (SS3)", vt.key(VTERM_KEY_UP), {key(KeyName::up)}},
      {"down (SS3)", vt.key(VTERM_KEY_DOWN), {key(KeyName::down)}},
      {"left (SS3)", vt.key(VTERM_KEY_LEFT), {key(KeyName::left)}},
      {"right (SS3)", vt.key(VTERM_KEY_RIGHT), {key(KeyName::right)}},
      {"home (SS3 H)", vt.key(VTERM_KEY_HOME), {key(KeyName::home)}},
      {"end (SS3 F)", vt.key(VTERM_KEY_END), {key(KeyName::end)}},
  });
}

TEST(InputDecoder, FormsOtherTerminalsSend) {
  // Ignored input must be dropped exactly to its end, so such rows finish with a letter that has
  // to come through. The row holding a NUL passes its length, since a plain literal would stop
  // there.
  expect_cases({
      {"home CSI 1~ (screen, tmux)", "\x1b[1~", {key(KeyName::home)}},
      {"end CSI 4~", "\x1b[4~", {key(KeyName::end)}},
      {"home CSI 7~ (rxvt)", "\x1b[7~", {key(KeyName::home)}},
      {"end CSI 8~", "\x1b[8~", {key(KeyName::end)}},
      {"backspace as BS", "\b", {key(KeyName::backspace)}},
      {"line feed as enter", "\n", {key(KeyName::enter)}},
      {"unknown sequence ignored", "\x1b[15~x", {typed('x')}},
      {"other control characters ignored", std::string("\x01\x00z", 3), {typed('z')}},
      {"invalid UTF-8 dropped", "\xff\x80q", {typed('q')}},
      {"escape twice", "\x1b\x1b", {key(KeyName::escape), key(KeyName::escape)}},
      {"escape before a control key", "\x1b\r", {key(KeyName::escape), key(KeyName::enter)}},
      {"several in one read",
       "ab\x1b[A\r",
       {typed('a'), typed('b'), key(KeyName::up), key(KeyName::enter)}},
  });
}

TEST(InputDecoder, EscapeWithAPrintableKeyAtOnceIsAltNotEscape) {
  // In the row with a digit the literal is split after the escape, because C++ would otherwise
  // read the 1 and the a as more hex digits of it.
  expect_cases({
      {"alt+x", "\x1bx", {Key::alt('x')}},
      {"alt+shift+q", "\x1bQ", {Key::alt('Q')}},
      {"alt+space", "\x1b ", {Key::alt(' ')}},
      {"alt+digit then a letter",
       "\x1b"
       "1a",
       {Key::alt('1'), typed('a')}},
  });
  // Escape, then a key typed after the wait: two keys.
  InputDecoder decoder;
  decoder.feed("\x1b", start);
  // Once the wait has run out the Escape has been given as a key, so the x that follows at the
  // same moment is typed and does not become Alt+x.
  EXPECT_EQ(decoder.expire(start + escape_wait), std::vector<InputEvent>{key(KeyName::escape)});
  EXPECT_EQ(decoder.feed("x", start + escape_wait), std::vector<InputEvent>{typed('x')});
  // As INKEY$ gives them: NUL and the key's scan code, shifted or not.
  const std::vector<std::pair<char, int>> scan_codes = {
      {'q', 16}, {'a', 30}, {'M', 50}, {'1', 120}, {'0', 129}, {'=', 131}, {')', 129}, {'/', 53}};
  // Shift makes no difference: '0' and ')' both give 129. The expected string is built from a list
  // of characters so that its leading NUL counts, making two characters.
  for (const auto& [character, scan_code] : scan_codes)
    EXPECT_EQ(Key::alt(static_cast<std::uint8_t>(character)).inkey(),
              std::string({'\0', static_cast<char>(scan_code)}))
        << character;
}

TEST(InputDecoder, EmptiedKeyboardDropsWhatStillWaitsForItsSequence) {
  InputDecoder decoder;
  // The letter is given at once, while the Escape is held back because it may open a sequence.
  EXPECT_EQ(decoder.feed("a\x1b", start), std::vector<InputEvent>{typed('a')});
  decoder.discard_unfinished();
  EXPECT_TRUE(decoder.expire(start + escape_wait).empty()) << "the lone Escape is gone";
  EXPECT_EQ(decoder.feed("b", start + escape_wait), std::vector<InputEvent>{typed('b')});
  // A sequence cut by the emptying goes whole, however it ends.
  decoder.feed("\x1b[", start);
  decoder.discard_unfinished();
  // The A is the final byte of the dropped sequence and is swallowed with it; only the c after it
  // is typed. Forgetting the sequence outright would have typed the A as well.
  EXPECT_EQ(decoder.feed("Ac", start), std::vector<InputEvent>{typed('c')});
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(InputDecoder, AnswersToTheProgramsQuestionsAreNoKeys) {
  using A = TerminalAnswer;
  // A cursor answer carries row and column. A device attributes answer carries the first number
  // and a flag that is true for the list containing 22 and false for those without it. Keys on
  // either side of an answer keep their order.
  expect_cases({
      {"where the cursor is", "\x1b[1;4R", {A{A::Kind::cursor_position, 1, 4}}},
      {"fine", "\x1b[0n", {A{}}},
      {"a VT420 with colours", "\x1b[?64;1;2;6;22;28c", {A{A::Kind::attributes, 0, 0, 64, true}}},
      {"a VT420 without", "\x1b[?64;1;2;6;28c", {A{A::Kind::attributes, 0, 0, 64, false}}},
      {"a VT100", "\x1b[?1;2c", {A{A::Kind::attributes, 0, 0, 1, false}}},
      {"an answer between keys",
       "a\x1b[12;80Rb",
       {typed('a'), A{A::Kind::cursor_position, 12, 80}, typed('b')}},
  });
}

TEST(InputDecoder, LoneEscapeWaitsThenCountsAsTheEscapeKey) {
  InputDecoder decoder;
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_TRUE(decoder.feed("\x1b", start).empty());
  // The deadline is the time of the last byte plus the wait, and it is inclusive: one millisecond
  // earlier nothing is given, at the deadline itself the Escape key is.
  EXPECT_EQ(decoder.deadline(), start + escape_wait);
  EXPECT_TRUE(decoder.expire(start + escape_wait - milliseconds{1}).empty());
  EXPECT_EQ(decoder.expire(start + escape_wait), std::vector<InputEvent>{key(KeyName::escape)});
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(InputDecoder, SequenceSplitAcrossReadsWithinTheWaitStillDecodes) {
  VtermEmulator vt(25, 80);
  // Mode 1003 reports motion even with no button held, and 1006 selects the SGR form of the
  // reports.
  vt.feed("\x1b[?1003h\x1b[?1006h");
  std::string press = vt.mouse_move(4, 9);
  // The press is reported where the pointer was last moved, so the string holds two whole
  // sequences, a motion and then a press.
  press += vt.mouse_button(1, true);
  const std::string arrow = vt.key(VTERM_KEY_PAGEDOWN);
  // Cut every sequence at every byte: the pieces arrive 30 ms apart, each within the wait.
  for (const std::string& bytes : {arrow, press, std::string("\xc3\xa9")}) {
    // The cut runs from 1 to one less than the size, so neither piece is empty. For the two UTF-8
    // bytes of an e acute it falls between the lead byte and the one that completes it.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + describe(decode_all(bytes)));
      InputDecoder decoder;
      auto events = decoder.feed(bytes.substr(0, cut), start);
      auto more = decoder.expire(start + milliseconds{30});
      events.insert(events.end(), more.begin(), more.end());
      more = decoder.feed(bytes.substr(cut), start + milliseconds{30});
      events.insert(events.end(), more.begin(), more.end());
      // The uncut bytes serve as the reference. An Escape given too early, or a tail taken for
      // typed text, would make the lists differ.
      EXPECT_EQ(events, decode_all(bytes));
    }
  }
  // Each piece restarts the wait: ESC, then [ 30 ms later, then A 30 ms after that.
  InputDecoder decoder;
  decoder.feed("\x1b", start);
  decoder.feed("[", start + milliseconds{30});
  EXPECT_TRUE(decoder.expire(start + milliseconds{60}).empty());
  EXPECT_EQ(decoder.feed("A", start + milliseconds{60}), std::vector<InputEvent>{key(KeyName::up)});
}

TEST(InputDecoder, RestOfASequenceAfterTheWaitIsTypedText) {
  InputDecoder decoder;
  decoder.feed("\x1b[", start);
  // When the wait runs out, what was held is given as separate keys, Escape and then the bracket.
  // Nothing of the sequence is remembered, so the A that comes 5 ms later is an ordinary letter.
  EXPECT_EQ(decoder.expire(start + escape_wait),
            (std::vector<InputEvent>{key(KeyName::escape), typed('[')}));
  EXPECT_EQ(decoder.feed("A", start + escape_wait + milliseconds{5}),
            std::vector<InputEvent>{typed('A')});
}

TEST(InputDecoder, RunawaySequenceIsDroppedAndInputGoesOn) {
  InputDecoder decoder;
  const auto events = decoder.feed("\x1b[" + std::string(200, '1') + "x", start);
  // With no deadline left, nothing of the 200 digits is still pending, so the y cannot be taken
  // for their continuation. What the long feed itself returned is only printed on failure, not
  // checked.
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_EQ(decoder.feed("y", start), std::vector<InputEvent>{typed('y')}) << describe(events);
}

TEST(InputDecoder, SgrMouseFromLibvterm) {
  VtermEmulator vt(25, 80);
  vt.feed("\x1b[?1003h\x1b[?1006h");
  using K = MouseReport::Kind;
  // The rows of a braced list are evaluated in order, and the emulator carries its pointer and
  // buttons from one to the next, so they cannot be reordered freely. libvterm counts cells from
  // 0: its (4, 9) is row 5, column 10. Its buttons 1, 2 and 3 are left, middle and right, sent as
  // 0, 1 and 2.
  expect_cases({
      {"motion with no button (1003)", vt.mouse_move(4, 9), {mouse(K::motion, 5, 10)}},
      {"left press", vt.mouse_button(1, true), {mouse(K::press, 5, 10, true)}},
      {"drag", vt.mouse_move(6, 12), {mouse(K::motion, 7, 13, true)}, "\x1b[<0;10;5M"},
      {"left release", vt.mouse_button(1, false), {mouse(K::release, 7, 13)}},
      {"right press", vt.mouse_button(3, true), {mouse(K::press, 7, 13, false, true)}},
      {"right release", vt.mouse_button(3, false), {mouse(K::release, 7, 13)}},
      {"middle press", vt.mouse_button(2, true), {mouse(K::press, 7, 13, false, false, true)}},
      {"middle release", vt.mouse_button(2, false), {mouse(K::release, 7, 13)}},
      {"wheel ignored", vt.mouse_button(4, true), {}},
      {"far corner", vt.mouse_move(24, 79), {mouse(K::motion, 25, 80)}},
  });
  // Beyond the screen (a wider terminal, or a drag outside the window): passed on as it came,
  // the terminal clamps it to the screen.
  expect_cases({{"beyond the screen", "\x1b[<35;300;120M", {mouse(K::motion, 120, 300)}}});
}

TEST(InputDecoder, HeldButtonsAcrossReports) {
  InputDecoder decoder;
  using K = MouseReport::Kind;
  // One decoder takes all the steps, since what it remembers of the buttons is being tested. The
  // reports are complete sequences, so they can share one time.
  auto feed = [&decoder](std::string_view bytes) { return decoder.feed(bytes, start); };
  EXPECT_EQ(feed("\x1b[<0;5;3M"), std::vector<InputEvent>{mouse(K::press, 3, 5, true)});
  // Right pressed while left is held: both held.
  EXPECT_EQ(feed("\x1b[<2;5;3M"), std::vector<InputEvent>{mouse(K::press, 3, 5, true, true)});
  // The small m at the end marks a release. It names button 2, so the right button goes up and the
  // left stays held.
  EXPECT_EQ(feed("\x1b[<2;5;3m"), std::vector<InputEvent>{mouse(K::release, 3, 5, true)});
  // Left let go outside the window, pressed again: the missed release counts first.
  EXPECT_EQ(feed("\x1b[<0;6;3M"),
            (std::vector<InputEvent>{mouse(K::release, 3, 6), mouse(K::press, 3, 6, true)}));
  // A motion report without the button: it is up.
  EXPECT_EQ(feed("\x1b[<35;7;3M"), std::vector<InputEvent>{mouse(K::motion, 3, 7)});
  // The motion before this already cleared the left button, so the press comes alone, with no
  // release in front of it.
  EXPECT_EQ(feed("\x1b[<0;7;3M"), std::vector<InputEvent>{mouse(K::press, 3, 7, true)});
}

TEST(InputDecoder, MotionReportsLetButtonsGoButNeverPressThem) {
  using K = MouseReport::Kind;
  // A full click, press and release, after which no button is held although the left was the last
  // one used.
  const std::string left_click = "\x1b[<0;5;3M\x1b[<0;5;3m";
  // A motion's code is 32 plus the button, so 32 is left, 34 right and 35 none. A button stays
  // held only if it was held before and the motion names it: after a left press, 34 leaves none.
  // The X10 form adds another 32 to each value, so "@&#" (64, 38, 35) reads as code 32, column 6,
  // row 3.
  expect_cases({
      {"rxvt-unicode: motion naming the last button (32), none held",
       "\x1b[<32;6;3M",
       {mouse(K::motion, 3, 6)},
       left_click},
      {"xterm: motion with no button (35)", "\x1b[<35;6;3M", {mouse(K::motion, 3, 6)}, left_click},
      {"X10 form: motion naming the left button after its release",
       "\x1b[M@&#",
       {mouse(K::motion, 3, 6)},
       "\x1b[M %#\x1b[M#%#"},
      {"X10 form: motion with no button", "\x1b[MC&#", {mouse(K::motion, 3, 6)}},
      {"a real drag stays held",
       "\x1b[<32;6;3M\x1b[<32;7;3M",
       {mouse(K::motion, 3, 6, true), mouse(K::motion, 3, 7, true)},
       "\x1b[<0;5;3M"},
      {"a drag of the right button",
       "\x1b[<34;6;3M",
       {mouse(K::motion, 3, 6, false, true)},
       "\x1b[<2;5;3M"},
      {"motion naming another button than the one held lets it go",
       "\x1b[<34;6;3M",
       {mouse(K::motion, 3, 6)},
       "\x1b[<0;5;3M"},
      {"a motion then a press: one press",
       "\x1b[<32;6;3M\x1b[<0;6;3M",
       {mouse(K::motion, 3, 6), mouse(K::press, 3, 6, true)}},
  });
}

TEST(InputDecoder, X10MouseFromLibvterm) {
  VtermEmulator vt(25, 80);
  using K = MouseReport::Kind;
  vt.feed("\x1b[?1002h");  // drags, in the X10 form (no 1006)
  // The move is still needed, as it places the pointer at row 3, column 4 for the press in the
  // first row.
  vt.mouse_move(2, 3);     // no button held: not reported in this mode
  // The drag row needs its earlier press, since a motion alone cannot make a button held. An X10
  // release does not say which button went up, so none counts as held after it.
  expect_cases({
      {"press", vt.mouse_button(1, true), {mouse(K::press, 3, 4, true)}},
      {"drag", vt.mouse_move(3, 3), {mouse(K::motion, 4, 4, true)}, "\x1b[M #$"},
      {"release names no button", vt.mouse_button(1, false), {mouse(K::release, 4, 4)}},
      {"right press", vt.mouse_button(3, true), {mouse(K::press, 4, 4, false, true)}},
      {"right release", vt.mouse_button(3, false), {mouse(K::release, 4, 4)}},
  });
  vt.mouse_move(24, 79);
  // The earlier rows left all buttons up, so moving to the corner sent nothing and the press is
  // the only report. Column 80 and row 25 travel as the bytes 112 and 57, each 32 more than its
  // value.
  expect_cases({{"far corner", vt.mouse_button(1, true), {mouse(K::press, 25, 80, true)}}});
}
