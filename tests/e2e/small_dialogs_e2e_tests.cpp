// The output device chooser and the quit confirmation through the showcase in tmux, a real
// terminal: answered by keys and by clicks sent as the terminal's SGR mouse sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/showcase_in_tmux.hpp"
#include "tests/support/small_dialog_boxes.hpp"

using test_support::wait_until;

namespace {

using dialog_tests::box_top_row;
using dialog_tests::button_row;
using dialog_tests::device_box;
using dialog_tests::line_feed_box;
using dialog_tests::quit_box;
namespace device_cells = dialog_tests::device_cells;
namespace line_feed_cells = dialog_tests::line_feed_cells;
namespace quit_cells = dialog_tests::quit_cells;

class SmallDialogsInTmux : public test_support::ShowcaseInTmux {
 protected:
  // Whether the rows from the box's top row come to show `rows`.
  bool pane_shows(const std::vector<std::string>& rows) const {
    return wait_until([&] {
      const auto shown = session_->rows();
      return shown.size() == 25 &&
             std::equal(rows.begin(), rows.end(), shown.begin() + box_top_row - 1);
    });
  }
  bool box_shows(const std::vector<std::string>& box) const {
    return pane_shows(dialog_tests::on_desktop(box));
  }

  // The screen cell (1-based) where `text` shows first; {0, 0} when the pane does not show it.
  std::pair<int, int> cell_of(const std::string& text) const {
    const auto rows = session_->rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const auto at = rows[row].find(text);
      if (at == std::string::npos)
        continue;
      // Columns count characters, not the bytes of their UTF-8.
      const auto column = std::count_if(rows[row].begin(), rows[row].begin() + at,
                                        [](char c) { return (c & 0xC0) != 0x80; });
      return {static_cast<int>(row) + 1, static_cast<int>(column) + 1};
    }
    return {0, 0};
  }
};

}  // namespace

TEST_F(SmallDialogsInTmux, OutputDeviceByKeysPrinterWithoutLineFeeds) {
  start("output-device 'C:\\LISTES\\' NOMS.TXT --title Liste");
  ASSERT_TRUE(box_shows(device_box));
  session_->send_keys({"Enter"});
  ASSERT_TRUE(box_shows(line_feed_box));
  session_->send_keys({"Tab", "Enter"});
  expect_end("result=-1\ndevice=LPT1:\nline_ending=\\r\n", 0);
}

TEST_F(SmallDialogsInTmux, OutputDeviceByClicks) {
  struct Case {
    const char* clicked;
    std::vector<int> columns;  // a cell of each button clicked, on the buttons' row
    const char* printed;
    int status;
  };
  const std::vector<Case> cases = {
      {"Fichier",
       {device_cells::fichier},
       "result=-1\ndevice=C:\\\\LISTES\\\\NOMS.TXT\nline_ending=\\r\\n\n",
       0},
      {"Imprimante, Oui",
       {device_cells::imprimante, line_feed_cells::oui},
       "result=-1\ndevice=LPT1:\nline_ending=\\r\\n\n",
       0},
      {"Annuler", {device_cells::annuler}, "result=0\ndevice=\nline_ending=\\r\\n\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    start("output-device 'C:\\LISTES\\' NOMS.TXT --title Liste");
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      ASSERT_TRUE(box_shows(i == 0 ? device_box : line_feed_box));
      click(button_row, c.columns[i]);
    }
    expect_end(c.printed, c.status);
  }
}

TEST_F(SmallDialogsInTmux, QuitConfirmedByEnter) {
  start("quit-confirmation");
  ASSERT_TRUE(box_shows(quit_box));
  session_->send_keys({"Enter"});
  expect_end("result=-1\n", 0);
  // The desktop is gone with the box; the shell may have taken the last row.
  for (const std::string& row : session_->rows())
    EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
}

TEST_F(SmallDialogsInTmux, QuitRefusedByKeysOrClicks) {
  struct Case {
    const char* how;
    std::function<void()> answer;
  };
  const std::vector<Case> cases = {
      {"Tab, Enter",
       [this] {
         session_->send_keys({"Tab", "Enter"});
       }},
      {"click Si", [this] { click(button_row, quit_cells::si); }},
      {"click the close box", [this] { click(box_top_row, quit_cells::close_box); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    start("quit-confirmation");
    ASSERT_TRUE(box_shows(quit_box));
    c.answer();
    expect_end("result=0\n", 1);
    // The box and the desktop were on the alternate screen: the shell's own (blank) is back.
    for (const std::string& row : session_->rows())
      EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
  }
}

TEST_F(SmallDialogsInTmux, TheMenusQuitButtonAsksFirst) {
  start("");
  ASSERT_TRUE(wait_until([&] { return cell_of("[ Quit ]").first != 0; }));
  const auto [quit_row, quit_column] = cell_of("[ Quit ]");
  // The menu once the terminal has all of it: two reads a moment apart agree.
  std::vector<std::string> menu = session_->rows();
  ASSERT_TRUE(wait_until([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
    const auto again = session_->rows();
    return std::exchange(menu, again) == again;
  }));
  click(quit_row, quit_column + 2);
  ASSERT_TRUE(box_shows(quit_box));
  click(button_row, quit_cells::si);
  // Refused: the menu as it was.
  EXPECT_TRUE(wait_until([&] { return session_->rows() == menu; }));
  session_->send_keys({"Escape"});
  ASSERT_TRUE(box_shows(quit_box));
  session_->send_keys({"Enter"});
  expect_end("", 0);
  for (const std::string& row : session_->rows())
    EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
}
