/*
 * Feeds scripted keys and clicks to a single-line edit field and checks its text, its visible
 * cells and the terminal cursor. Steps are queued on the machine's script first and take effect
 * when run_event_loop reads them, so a check on the state while editing has to be queued between
 * the keys with then. The loop returns at the first reportable event, which is why an edit ends
 * with Enter. The field keeps its text and cursor position between runs, and several tests
 * continue from where the previous run stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::KeyName;
using namespace platform::toolkit;

// A window whose interior starts at screen row 5, column 11; the field sits on window row 2
// from window column 4: screen row 6, columns 14 to 14 + visible - 1.
class EditFields : public ::testing::Test {
 protected:
  // A failed ASSERT here leaves this helper but not the calling test, which then goes on without a
  // field. The visible length is not copied to visible_, so a test that opens a field of another
  // length than 8 must set visible_ itself before it calls shown().
  void open(std::string_view text, int visible, int max_length) {
    ASSERT_TRUE(toolkit().open_window(1, {.interior = {5, 11, 8, 40}}));
    ASSERT_TRUE(toolkit().open_edit_field(1, text, 2, 4, {15, 1}, visible, max_length));
  }
  // The field's cells and one cell on each side.
  std::string shown() const { return test.rows(6, 6, 13, 14 + visible_)[0]; }
  // Runs the event loop with the field focused until Enter, and returns the field's text.
  std::string edit_until_enter() {
    // Enter goes behind whatever the test has queued, so the earlier steps run first in the same
    // loop.
    test.script().key(KeyName::enter);
    EXPECT_EQ(toolkit().run_event_loop(1, true).kind, EventKind::enter);
    return toolkit().edit_field_text(1);
  }
  // Where the terminal cursor stands while the loop waits: the field's cell, 0-based.
  void expect_cursor_on_cell(int cell) {
    // This only queues the check. It has to be called before the step that ends the loop, and
    // failures appear when the loop runs.
    test.script().then([this, cell] {
      EXPECT_TRUE(test.screen().cursor_visible());
      EXPECT_EQ(test.screen().cursor_row(), 6);
      EXPECT_EQ(test.screen().cursor_column(), 14 + cell);
    });
  }
  Toolkit& toolkit() { return test.machine().toolkit(); }
  test_support::TestMachine test;
  int visible_ = 8;
};

TEST_F(EditFields, OpensWithTheTextUpToANulByteAndTheCursorAtItsEnd) {
  // The explicit length 11 carries the NUL and the four letters behind it into the string; built
  // from the literal alone, it would already end at the NUL and the test would prove nothing.
  open(std::string("C:\\*.*\0junk", 11), 8, 64);
  EXPECT_EQ(shown(), " C:\\*.*   ");
  EXPECT_EQ(test.screen().cell(6, 14).attribute, 0x1F);  // the field's own colours, 15 on 1
  expect_cursor_on_cell(6);
  EXPECT_EQ(edit_until_enter(), "C:\\*.*");
  EXPECT_FALSE(test.screen().cursor_visible());  // hidden again once the loop returns
}

TEST_F(EditFields, TypingAndTheCursorKeysEdit) {
  struct Case {
    const char* what;
    const char* initial;
    std::vector<platform::Key> keys;
    const char* text;
  };
  using platform::Key;
  const Key left = Key::named(KeyName::left), right = Key::named(KeyName::right),
            home = Key::named(KeyName::home), end = Key::named(KeyName::end),
            backspace = Key::named(KeyName::backspace), erase = Key::named(KeyName::delete_key),
            space = Key::named(KeyName::space);
  // The cursor starts after the last character of the initial text. For the second Backspace case,
  // ABC becomes AB with the cursor at 2, Left moves it to 1, and the next Backspace takes the A,
  // leaving B.
  const std::vector<Case> cases = {
      {"typing appends", "AB", {Key::typed('C'), Key::typed('d')}, "ABCd"},
      {"Home then typing inserts at the start", "AB", {home, Key::typed('x')}, "xAB"},
      {"Left inserts before the last", "AB", {left, Key::typed('x')}, "AxB"},
      {"Left, Right at the end stays", "AB", {left, right, right, Key::typed('x')}, "ABx"},
      {"Left at the start stays", "AB", {home, left, Key::typed('x')}, "xAB"},
      {"Backspace removes before the cursor", "ABC", {backspace, left, backspace}, "B"},
      {"Backspace at the start does nothing", "ABC", {home, backspace}, "ABC"},
      {"Delete removes under the cursor", "ABC", {home, erase, right, erase}, "B"},
      {"Delete at the end does nothing", "ABC", {erase}, "ABC"},
      {"End after Home appends", "AB", {home, end, Key::typed('x')}, "ABx"},
      {"Space types a blank", "AB", {space, Key::typed('C')}, "AB C"},
      {"code page 437 letters", "", {Key::typed('\x82'), Key::typed('\x85')}, "\x82\x85"},  // éà
  };
  for (const Case& c : cases) {
    // A new machine for each case, so neither text nor unread keys pass from one case to the next.
    test_support::TestMachine fresh;
    Toolkit& tk = fresh.machine().toolkit();
    ASSERT_TRUE(tk.open_window(1, {.interior = {5, 11, 8, 40}}));
    ASSERT_TRUE(tk.open_edit_field(1, c.initial, 2, 4, {0, 7}, 8, 20));
    for (const Key& key : c.keys) {
      // The script takes characters as text and the other keys by name, so the two kinds are
      // queued differently.
      if (key.name == KeyName::character)
        fresh.script().type(std::string(1, static_cast<char>(key.character)));
      else
        fresh.script().key(key.name);
    }
    fresh.script().key(KeyName::enter);
    EXPECT_EQ(tk.run_event_loop(1, true).kind, EventKind::enter) << c.what;
    EXPECT_EQ(tk.edit_field_text(1), c.text) << c.what;
  }
}

TEST_F(EditFields, TheTextScrollsInsideTheVisibleLength) {
  visible_ = 5;
  open("", 5, 20);
  // The cursor stands after the H, at position 8, and needs a cell of its own. With 5 cells the
  // view therefore starts at 8 - 4 = 4, which shows EFGH and a blank.
  test.script().type("ABCDEFGH").then([this] { EXPECT_EQ(shown(), " EFGH  "); });
  expect_cursor_on_cell(4);
  test.script().key(KeyName::home).then([this] { EXPECT_EQ(shown(), " ABCDE "); });
  expect_cursor_on_cell(0);
  // Five steps right from Home put the cursor at position 5, one past the last visible cell, so
  // the view moves by a single character and starts at B.
  test.script()
      .key(KeyName::right)
      .key(KeyName::right)
      .key(KeyName::right)
      .key(KeyName::right)
      .key(KeyName::right)
      .then([this] { EXPECT_EQ(shown(), " BCDEF "); });
  expect_cursor_on_cell(4);
  // Deleting from the end pulls the text back into view.
  test.script()
      .key(KeyName::end)
      .key(KeyName::backspace)
      .key(KeyName::backspace)
      .key(KeyName::backspace)
      .then([this] { EXPECT_EQ(shown(), " BCDE  "); });
  expect_cursor_on_cell(4);
  EXPECT_EQ(edit_until_enter(), "ABCDE");
}

TEST_F(EditFields, TypingStopsAtTheMaximumLength) {
  open("AB", 8, 4);
  // E and F are refused once the text has 4 characters. The x at the start is refused as well: a
  // full field neither overwrites nor pushes out its last character.
  test.script().type("CDEF").key(KeyName::home).type("x");
  EXPECT_EQ(edit_until_enter(), "ABCD");
  test_support::TestMachine other;
  ASSERT_TRUE(other.machine().toolkit().open_window(1, {.interior = {5, 11, 8, 40}}));
  // An initial text longer than the maximum is cut; the maximum is at most 255.
  other.machine().toolkit().open_edit_field(1, "ABCDEF", 2, 4, {0, 7}, 8, 3);
  EXPECT_EQ(other.machine().toolkit().edit_field_text(1), "ABC");
  other.machine().toolkit().open_edit_field(2, std::string(300, 'x'), 3, 4, {0, 7}, 8, 999);
  EXPECT_EQ(other.machine().toolkit().edit_field_text(2).size(), 255u);
}

TEST_F(EditFields, EditingKeysAreReportedOnlyWhenTheFieldHasNoFocus) {
  open("AB", 8, 20);
  // With the focus in the field, Left and Home are used up as cursor movements, and Up is the
  // first key that gets out as an event.
  test.script().key(KeyName::left).key(KeyName::home).key(KeyName::up);
  EXPECT_EQ(toolkit().run_event_loop(0, true).kind, EventKind::up);  // field 0: the first one
  for (KeyName name :
       {KeyName::left, KeyName::right, KeyName::home, KeyName::end, KeyName::space}) {
    test.script().key(name);
    EXPECT_NE(toolkit().run_event_loop(0, false).kind, EventKind::none);
  }
  // Without the focus, z and Backspace are neither reported nor applied: the loop runs on to Page
  // Down and the text is still AB.
  test.script().type("z").key(KeyName::backspace).key(KeyName::page_down);
  EXPECT_EQ(toolkit().run_event_loop(0, false).kind, EventKind::page_down);
  EXPECT_EQ(toolkit().edit_field_text(1), "AB");
}

TEST_F(EditFields, AClickPutsTheCursorWhereItFellAndIsReported) {
  open("ABCDEF", 8, 20);
  // Column 16 is cell 16 - 14 = 2, so the cursor goes between B and C. The click places it
  // although this loop runs without the focus in the field, and the next loop types there.
  test.script().click(6, 16);
  EXPECT_EQ(toolkit().run_event_loop(0, false), (Event{EventKind::edit_field_clicked, 1}));
  test.script().type("x");
  EXPECT_EQ(edit_until_enter(), "ABxCDEF");
  // Past the end of the text the cursor stops at the end.
  test.script().click(6, 21);
  toolkit().run_event_loop(1, true);
  test.script().type("y");
  EXPECT_EQ(edit_until_enter(), "ABxCDEFy");
}

TEST_F(EditFields, DeletingBlanksTheFieldAndOpeningAgainReplacesIt) {
  open("ABC", 8, 20);
  toolkit().delete_edit_field(1);
  EXPECT_EQ(shown(), "          ");
  // A deleted field reads as an empty text, the same as an open field with nothing in it.
  EXPECT_EQ(toolkit().edit_field_text(1), "");
  toolkit().open_edit_field(1, "one", 2, 4, {0, 7}, 8, 20);
  toolkit().open_edit_field(1, "two", 2, 4, {0, 7}, 8, 20);
  EXPECT_EQ(shown(), " two      ");
  EXPECT_EQ(toolkit().edit_field_text(1), "two");
}

}  // namespace
