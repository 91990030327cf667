/*
 * Table tests for two choices behind the terminal's colours: how many colours to use, judged from
 * TERM and COLORTERM, and which xterm palette entry lies nearest to an RGB colour. Both tests walk
 * their rows with a trace naming the inputs.
 */
#include <gtest/gtest.h>

#include "platform/terminal/colour_depth.hpp"
#include "platform/terminal/xterm_colours.hpp"

using namespace platform;
using namespace platform::terminal;

TEST(ColourDepth, FromTermAndColorterm) {
  struct Case {
    std::optional<std::string_view> term, colorterm;
    ColourDepth expected;
    bool in_gnu_screen = false;
  };
  // A COLORTERM of truecolor or 24bit wins whatever its letter case. Another value, such as "yes",
  // does not raise the depth to truecolor.
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColourDepth::truecolor},
      {"xterm-256color", "24bit", ColourDepth::truecolor},
      {"tmux-256color", "TrueColor", ColourDepth::truecolor},
      {"xterm-direct", std::nullopt, ColourDepth::truecolor},
      {"xterm-256color", std::nullopt, ColourDepth::xterm256},
      {"screen", "", ColourDepth::xterm256},
      {"xterm", "yes", ColourDepth::xterm256},
      {std::nullopt, std::nullopt, ColourDepth::xterm256},
      {"xterm-16color", std::nullopt, ColourDepth::ansi16},
      // GNU screen cuts colours to what its outer terminal's entry says; its own TERM tells.
      {"screen", std::nullopt, ColourDepth::ansi16, true},
      {"screen.xterm-256color", std::nullopt, ColourDepth::xterm256, true},
      {"screen", "truecolor", ColourDepth::truecolor, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term.value_or("-")) + " / " +
                 std::string(c.colorterm.value_or("-")));
    EXPECT_EQ(colour_depth(c.term, c.colorterm, c.in_gnu_screen), c.expected);
  }
}

TEST(XtermColours, NearestFromTheCubeOrTheGreyRamp) {
  struct Case {
    Rgb colour;
    int expected;
  };
  // The cube's levels are 0, 95, 135, 175, 215 and 255, and the greys are 8 + 10n from entry 232.
  // For 170,170,170 grey 248 is 168, only 2 away, while the cube offers 175.
  const Case cases[] = {
      {{0, 0, 0}, 16},     {{255, 255, 255}, 231}, {{170, 0, 0}, 124},
      {{0, 85, 255}, 27},  {{85, 85, 170}, 61},    {{170, 170, 170}, 248},
      {{85, 85, 85}, 240}, {{255, 255, 85}, 227},  {{0, 0, 85}, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colour.red) + "," + std::to_string(c.colour.green) + "," +
                 std::to_string(c.colour.blue));
    EXPECT_EQ(nearest_xterm_colour(c.colour), c.expected);
  }
}
