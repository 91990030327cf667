// `showcase file-chooser` in tmux, a real terminal, on a real folder: browsed by keys and by the
// terminal's SGR mouse reports, a file chosen, and what the showcase prints.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/showcase_in_tmux.hpp"

using test_support::sgr_report;
using test_support::wait_until;

namespace {

// Screen places, 1-based, while the window stands where it opens.
constexpr int edit_row = 6;
constexpr int scroll_column = 55, up_arrow_row = 9;
constexpr int sorted_row = 18, check_column = 60;
constexpr int title_row = 4;

class FileChooserInTmux : public test_support::ShowcaseInTmux {
 protected:
  void SetUp() override {
    ShowcaseInTmux::SetUp();
    if (IsSkipped())
      return;
    // C:\WORK: F01.TXT to F14.TXT and SUB, which holds INNER.DOC: with "..", [A:] and [C:],
    // 18 entries, so the scroll bar's thumb moves.
    for (int i = 1; i <= 14; ++i)
      folder_.write("C/WORK/F" + std::to_string(100 + i).substr(1) + ".TXT", "x");
    folder_.write("C/WORK/SUB/INNER.DOC", "inner");
    start("file-chooser",
          "cd " + file("C/WORK") + " && DOS_DRIVE_C=" + file("C") + " COLORTERM=truecolor");
    ASSERT_TRUE(wait_until([&] { return edit_shows("C:\\WORK\\*.*"); }))
        << "the chooser never showed";
  }

  bool edit_shows(const std::string& text) const {
    return session_->rows().at(edit_row - 1).find("│ " + text + " ") != std::string::npos;
  }
  bool row_has(int row, const std::string& text) const {
    return session_->rows().at(static_cast<std::size_t>(row - 1)).find(text) != std::string::npos;
  }
  // The list cell drawn reversed (light grey on black): the selected entry, in the short view.
  std::string selected() const {
    const std::string screen = session_->capture_with_attributes();
    static const std::regex reversed("\x1b\\[38;2;170;170;170m\x1b\\[48;2;0;0;0m( [^\x1b]{12} )");
    std::smatch match;
    return std::regex_search(screen, match, reversed) ? match[1].str() : std::string();
  }
  // Sends a key, or a click, until the condition holds: the chooser throws away keys typed
  // ahead of its next pass, so a key sent while it was busy may count for nothing.
  void until(const std::function<void()>& act, const std::function<bool()>& condition,
             const std::string& what) const {
    for (int attempt = 0; attempt < 3; ++attempt) {
      act();
      if (wait_until(condition, std::chrono::milliseconds{2000}))
        return;
    }
    FAIL() << what << "\n" << session_->capture_with_attributes();
  }
  void key_until(const std::string& key, const std::function<bool()>& condition,
                 const std::string& what) const {
    until([&] { session_->send_keys({key}); }, condition, what);
  }
  // Two clicks a tenth of a second apart: a double click.
  void double_click(int row, int column) const {
    click(row, column);
    std::this_thread::sleep_for(std::chrono::milliseconds{100});
    click(row, column);
  }
};

const char* const inner_chosen_prefix = "result=C:\\\\WORK\\\\SUB\\\\INNER   .DOC        5  ";

}  // namespace

TEST_F(FileChooserInTmux, BrowsedByKeys) {
  key_until(
      "Tab", [&] { return selected().size() == 14; }, "Tab gives the list the focus");
  session_->send_keys({"Tab"});  // "Valider"
  key_until(
      "Tab", [&] { return row_has(12, "[►Annuler◄]"); }, "Tab to Annuler");
  key_until(
      "Tab", [&] { return row_has(15, "[► Infos ◄]"); }, "Tab to Infos");
  key_until(
      "Tab", [&] { return session_->format("#{cursor_x},#{cursor_y}") == "59,17"; }, "Tab to Trié");
  key_until(
      "Space", [&] { return row_has(sorted_row, "[X] Trié"); }, "Space marks Trié");
  ASSERT_TRUE(wait_until([&] { return selected() == " F01     .TXT "; }));
  key_until(
      "End", [&] { return selected() == " [C:]         "; }, "End");
  key_until(
      "Up", [&] { return selected() == " [A:]         "; }, "Up");
  key_until(
      "Up", [&] { return selected() == " SUB          "; }, "Up");
  key_until(
      "Enter", [&] { return edit_shows("C:\\WORK\\SUB\\*.*"); }, "Enter opens SUB");
  ASSERT_TRUE(wait_until([&] { return selected() == " INNER   .DOC "; }));
  session_->send_keys({"Enter"});
  ASSERT_TRUE(ended());
  const std::string out = printed();
  EXPECT_EQ(out.substr(0, std::string(inner_chosen_prefix).size()), inner_chosen_prefix) << out;
  EXPECT_NE(
      out.find("\nfile=C:\\\\WORK\\\\SUB\\\\INNER.DOC\nsearch_text=C:\\\\WORK\\\\SUB\\\\*.*\n"),
      std::string::npos)
      << out;
  // The host file that DOS name stands for, whatever the terminal did on the way.
  EXPECT_NE(out.find("\nhost_path=" + (folder_.path() / "C/WORK/SUB/INNER.DOC").string() + "\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(status(), "0\n");
}

TEST_F(FileChooserInTmux, BrowsedByTheMouse) {
  // A click on the list while editing applies the text and shows the option panel.
  until([&] { click(10, 20); }, [&] { return row_has(sorted_row, "[ ] Trié"); }, "the panel");
  until([&] { click(sorted_row, check_column); }, [&] { return row_has(sorted_row, "[X] Trié"); },
        "a click marks Trié");
  ASSERT_TRUE(wait_until([&] { return selected() == " F01     .TXT "; }));
  // The track's last position sends the selection to the last entry, the thumb with it.
  until([&] { click(up_arrow_row + 10, scroll_column); },
        [&] { return selected() == " [C:]         "; }, "the track");
  EXPECT_TRUE(row_has(19, "■"));
  until([&] { click(up_arrow_row, scroll_column); }, [&] { return selected() == " [A:]         "; },
        "the up arrow");
  until([&] { click(up_arrow_row, scroll_column); }, [&] { return selected() == " SUB          "; },
        "the up arrow again");
  // SUB: entry 16, the fourth of the second column.
  until([&] { double_click(12, 28); }, [&] { return edit_shows("C:\\WORK\\SUB\\*.*"); },
        "a double click opens SUB");
  // Dragged two rows down by its title, the window answers at its new place.
  // Each report on its own, as a hand moves: the driver would take a press and a release that
  // came together as a press where the pointer ended.
  for (const auto& report :
       {sgr_report(0, title_row, 40, 'M'), sgr_report(32, title_row + 2, 40, 'M'),
        sgr_report(0, title_row + 2, 40, 'm')}) {
    session_->send_keys({report}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds{100});
  }
  ASSERT_TRUE(wait_until([&] { return row_has(title_row + 2, "┌[■]"); }));
  until([&] { double_click(11, 16); }, [&] { return has_ended(); },
        "a double click on INNER.DOC chooses it");
  const std::string out = printed();
  EXPECT_EQ(out.substr(0, std::string(inner_chosen_prefix).size()), inner_chosen_prefix) << out;
  EXPECT_NE(out.find("\nfile=C:\\\\WORK\\\\SUB\\\\INNER.DOC\n"), std::string::npos) << out;
}

TEST_F(FileChooserInTmux, EscapeCancels) {
  session_->send_keys({"Escape"});
  expect_end("result=\nfile=\nsearch_text=C:\\\\WORK\\\\*.*\nhost_path=\n", 1);
}
