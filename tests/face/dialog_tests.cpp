// The face's dialogs on a scripted set-up: UTF-8 shown and answered through the alert and the
// input box, the alert placed for its caller, the answers as values, and every dialog that
// cannot be shown an error where the entry points would answer as for a cancel.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sylvanet/tools/tools.hpp"
#include "tests/support/dialog_screen.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/face/machine_loan.hpp"

namespace {

using sylvanet::tools::AlertOptions;
using sylvanet::tools::CannotShow;
using sylvanet::tools::Key;
using sylvanet::tools::MachineSetup;
using sylvanet::tools::Tools;

// Runs the dialogs without a user: keys and callbacks are queued on a script first, then the
// dialog call works through them until it has its answer. The callbacks copy screen rows while a
// dialog stands, since nothing can be read from it after the call returns, and a script that has
// finished shows that the dialogs took the whole queue. The tests of refusals queue nothing. One
// of them borrows a prepared machine, so that its cells and open windows can be compared before
// and after.
const MachineSetup scripted{.kind = MachineSetup::scripted, .settings = {{}}};

// Rows `first` to `last` of what the face shows.
std::vector<std::string> rows(const Tools& tools, int first, int last) {
  // The named copy gives both iterators below the same vector to point into.
  const std::vector<std::string> all = tools.screen_rows();
  // Rows count from 1 and `last` is included: 9 to 15 runs from begin() + 8 up to, but not
  // including, begin() + 15, which is seven rows. Callers must keep 1 <= first <= last <= 25.
  return {all.begin() + first - 1, all.begin() + last};
}

TEST(FaceDialogs, AccentsAndBoxCharactersComeThroughAnAlertAndAnInputBox) {
  Tools tools(scripted);
  // These are 19 characters but more bytes in UTF-8, so a box measured in bytes would put its
  // right border in the wrong column.
  const std::string text =
      "\u00c9l\u00e8ve \u2554\u2550\u2557 \u00e0 l'\u00e9cole";  // Élève ╔═╗ à l'école
  // The callbacks hold these by reference, so they must outlive both dialog calls.
  std::vector<std::string> alert_rows, input_rows;
  // One script serves two dialogs in turn. The alert takes everything up to the first Enter, the
  // input box the rest. Each capture stands before the keys that would change the picture, so the
  // alert is caught with its first button still marked.
  tools.script()
      .then([&] { alert_rows = rows(tools, 9, 15); })
      .key(Key::tab)
      .key(Key::enter)
      .then([&] { input_rows = rows(tools, 8, 16); })
      .type(" \u00e7a \u2502")  // " ça │"
      .then([&] { input_rows.push_back(rows(tools, 12, 12).front()); })
      .key(Key::enter);

  // Tab moved the mark from "Oui" to "Non", and buttons count from 0, hence 1. The leading bar in
  // the message is not drawn, as the expected rows show.
  EXPECT_EQ(tools.alert("|" + text, {.buttons = {"Oui", "Non"}, .title = "Fen\u00eatre"}), 1u);
  const std::vector<std::string> alert_box = {
      "                          ╔[■]════ Fenêtre ════════╗                            ",
      "                          ║                        ║                            ",
      "                          ║   Élève ╔═╗ à l'école  ║                            ",
      "                          ║                        ║                            ",
      "                          ╟────────────────────────╢                            ",
      "                          ║   [►Oui◄]   [ Non ]    ║                            ",
      "                          ╚════════════════════════╝                            ",
  };
  EXPECT_EQ(alert_rows, alert_box);

  // The typed characters land after the text already in the field, so the answer is the two
  // joined.
  EXPECT_EQ(tools.input_box("|Nom :", {.text = text, .title = "Qui ?"}), text + " \u00e7a \u2502");
  const std::vector<std::string> input_box = {
      "                ╔[■]═══════════════ Qui ? ═══════════════════╗                  ",
      "                ║                                            ║                  ",
      "                ║                    Nom :                   ║                  ",
      "                ║ ┌────────────────────────────────────────┐ ║                  ",
      "                ║ │Élève ╔═╗ à l'école                     │ ║                  ",
      "                ║ └────────────────────────────────────────┘ ║                  ",
      "                ╟────────────────────────────────────────────╢                  ",
      "                ║         [►OK◄]         [ Annuler ]         ║                  ",
      "                ╚════════════════════════════════════════════╝                  ",
      // The field once typed into.
      "                ║ │Élève ╔═╗ à l'école ça │                │ ║                  ",
  };
  // Ten rows: the nine of the box as it opened, then row 12 again, read after the typing.
  EXPECT_EQ(input_rows, input_box);
  EXPECT_TRUE(tools.script().finished());
}

TEST(FaceDialogs, AnswersAreValues) {
  using sylvanet::tools::LineEnding;
  using sylvanet::tools::OutputDevice;
  Tools tools(scripted);
  // A reference, so that the keys reach the script these dialogs read. Each group of keys is
  // queued just before the call that uses it.
  auto& script = tools.script();
  const AlertOptions three{.buttons = {"Un", "Deux", "Trois"}};
  script.key(Key::enter);
  EXPECT_EQ(tools.alert("|Message", three), 0u);
  // Shift-Tab from the first button wraps round to the last, index 2 of three.
  script.key(Key::shift_tab).key(Key::enter);
  EXPECT_EQ(tools.alert("|Message", three), 2u);
  // Escape gives an empty optional, which stays distinct from 0, the first button.
  script.key(Key::escape);
  EXPECT_EQ(tools.alert("|Message", three), std::nullopt);

  script.key(Key::enter);
  EXPECT_TRUE(tools.confirm_quit());
  script.key(Key::tab).key(Key::enter);
  EXPECT_FALSE(tools.confirm_quit());

  const std::string path = "C:\\LISTES\\NOMS.TXT";
  // The printer takes two answers: the first Enter picks the device, the second the line ending.
  script.key(Key::enter).key(Key::enter);
  EXPECT_EQ(tools.choose_output_device(path),
            (OutputDevice{true, "LPT1:", LineEnding::carriage_return_line_feed}));
  // Here the Tab falls in the second question, so only the line ending changes.
  script.key(Key::enter).key(Key::tab).key(Key::enter);
  EXPECT_EQ(tools.choose_output_device(path),
            (OutputDevice{true, "LPT1:", LineEnding::carriage_return}));
  // Choosing the file asks no second question: two keys are enough, and the ending is carriage
  // return and line feed.
  script.key(Key::tab).key(Key::enter);
  EXPECT_EQ(tools.choose_output_device(path),
            (OutputDevice{false, path, LineEnding::carriage_return_line_feed}));
  // Escape at the second question drops the whole choice, including the printer already picked.
  script.key(Key::enter).key(Key::escape);
  EXPECT_EQ(tools.choose_output_device(path), std::nullopt);

  script.key(Key::escape);
  EXPECT_EQ(tools.input_box("Nom :"), std::nullopt);
  EXPECT_TRUE(script.finished());
}

TEST(FaceDialogs, AnAlertStandsWhereItsCornersSayOrIsCentredFromItsText) {
  Tools tools(scripted);
  std::vector<std::string> placed, centred;
  tools.script()
      .then([&] { placed = rows(tools, 10, 11); })
      .key(Key::enter)
      .then([&] { centred = rows(tools, 10, 11); })
      .key(Key::enter);
  // Corners give the interior, with the frame one cell outside: interior row 11 and column 21 put
  // the top left corner on row 10, column 20. Columns 21 to 60 leave 40 for the text.
  tools.alert("Ligne", {.alignment = sylvanet::tools::Alignment::left,
                        .corners = sylvanet::tools::Corners{11, 21, 15, 60}});
  tools.alert("Ligne");
  // Each pair of literals joins into one 80-column row, so a comma belongs only after the second
  // of a pair.
  EXPECT_EQ(placed, (std::vector<std::string>{
                        "                   ╔[■]═════════════════════════════════════╗"
                        "                   ",
                        "                   ║Ligne                                   ║"
                        "                   ",
                    }));
  // The interior is 24 columns wide and "Ligne" takes 5. The 19 left over split into 10 before and
  // 9 after, the odd one going to the left.
  EXPECT_EQ(centred, (std::vector<std::string>{
                         "                          ╔[■]═════════════════════╗"
                         "                            ",
                         "                          ║          Ligne         ║"
                         "                            ",
                     }));
}

TEST(FaceDialogs, WhatNoDialogCouldTakeIsRefusedBeforeAnythingShows) {
  Tools tools(scripted);
  // A bad argument is a std::invalid_argument, a different type from the CannotShow of a dialog
  // that has no place to go.
  EXPECT_THROW(tools.alert("M", {.buttons = {"1", "2", "3", "4"}}), std::invalid_argument);
  EXPECT_THROW(tools.alert("M", {.buttons = {"Oui", ""}}), std::invalid_argument);
  EXPECT_THROW(tools.input_box("M", {.max_length = 0}), std::invalid_argument);
  EXPECT_THROW(tools.input_box("M", {.max_length = 256}), std::invalid_argument);
  EXPECT_EQ(tools.screen_rows(), std::vector<std::string>(25, std::string(80, ' ')));
}

// A dialog that cannot be shown throws, with nothing drawn; the same dialog cancelled answers
// empty. The entry points answer both alike.
TEST(FaceDialogs, ADialogThatCannotBeShownIsAnErrorNotACancel) {
  using Reason = CannotShow::Reason;
  struct Case {
    const char* what;
    std::vector<std::string> settings;
    int windows_open;  // before the dialog
    // Takes the Tools as a parameter because each case builds its own, on its own machine.
    std::function<void(Tools&)> dialog;
    Reason reason;
  };
  // Ten open windows use up every handle. Seven leave three, which the converter finds too few.
  const std::vector<Case> cases = {
      {"an alert, every window in use",
       {},
       10,
       [](Tools& t) { t.alert("M"); },
       Reason::no_free_window},
      {"an alert off the screen",
       {},
       0,
       [](Tools& t) {
         // With the interior starting on row 1, the frame would need row 0.
         t.alert("M", {.corners = sylvanet::tools::Corners{1, 21, 5, 60}});
       },
       Reason::off_the_screen},
      {"an alert with no row for its buttons",
       {},
       0,
       [](Tools& t) {
         // Top and bottom are the same row, which leaves a single interior row.
         t.alert("M", {.corners = sylvanet::tools::Corners{11, 21, 11, 60}});
       },
       Reason::too_small},
      {"an alert whose buttons are wider than the screen",
       {},
       0,
       [](Tools& t) { t.alert("M", {.buttons = {std::string(71, 'x')}}); },
       Reason::buttons_too_wide},
      {"the input box", {}, 10, [](Tools& t) { t.input_box("M"); }, Reason::no_free_window},
      {"the file chooser", {}, 10, [](Tools& t) { t.choose_file(); }, Reason::no_free_window},
      {"the quit confirmation", {}, 10, [](Tools& t) { t.confirm_quit(); }, Reason::no_free_window},
      {"the output device chooser",
       {},
       10,
       [](Tools& t) { t.choose_output_device("A"); },
       Reason::no_free_window},
      {"the converter without a mouse",
       {"DOS_MOUSE=0"},
       0,
       [](Tools& t) { t.republican_calendar(); },
       Reason::no_mouse},
      {"the converter with three handles free",
       {},
       7,
       [](Tools& t) { t.republican_calendar(); },
       Reason::no_free_window},
      {"the disk error prompt with no window to show in",
       {"DOS_DRIVE_A=/nowhere/at/all"},
       0,
       [](Tools& t) { t.select_drive("A"); },
       Reason::no_free_window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the Tools that borrows its machine, so it is destroyed after it.
    test_support::TestMachine test(c.settings);
    auto& toolkit = test.machine().toolkit();
    // Each window lies one row and one column further on than the last: handle 1 starts at row 3,
    // column 3, and handle 10 at row 12, column 12, still well on the screen.
    for (int handle = 1; handle <= c.windows_open; ++handle)
      ASSERT_TRUE(toolkit.open_window(
          handle, {.interior = {2 + handle, 2 + handle, 3 + handle, 8 + handle}}));
    // Comes after the windows, whose drawing would otherwise overwrite it. Over a pattern, even a
    // dialog that painted blanks would leave a difference.
    dialog_tests::fill_pattern(test.screen());
    const auto before = dialog_tests::cells_of(test.screen());
    Tools tools(sylvanet::tools::detail::MachineLoan{test.machine()});
    // An empty script: a dialog that showed and waited would fail the test another way.
    try {
      c.dialog(tools);
      // Reached only if nothing was thrown. An exception of another type passes the handler below
      // and fails the test through GoogleTest.
      ADD_FAILURE() << "no error";
    } catch (const CannotShow& failure) {
      EXPECT_EQ(failure.reason(), c.reason) << failure.what();
      EXPECT_EQ(failure.exit_status(), CannotShow::status);
    }
    EXPECT_EQ(dialog_tests::cells_of(test.screen()), before);
    // Catches a handle taken and not given back, which the cells alone might not betray.
    EXPECT_EQ(toolkit.windows_open(), c.windows_open);
  }
}

TEST(FaceDialogs, TheReasonIsSaid) {
  Tools tools(scripted);
  try {
    // A label gains a bracket and a space on either side, as in "[ Non ]", so 71 characters take
    // 75 columns, one more than the 74 in the message.
    tools.alert("M", {.buttons = {std::string(71, 'x')}});
    ADD_FAILURE() << "no error";
  } catch (const CannotShow& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "the alert box's buttons do not fit on the screen: their labels take more than 74 "
              "columns");
  }
}

}  // namespace
