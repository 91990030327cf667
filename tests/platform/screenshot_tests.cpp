// Screenshots: the font reader on made-up PSF files, and known screens written to PNG, decoded
// again with libpng and checked pixel by pixel against the console font and the palette.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "platform/machine/run_program.hpp"
#include "platform/screenshot/png_writer.hpp"
#include "platform/screenshot/psf_font.hpp"
#include "platform/screenshot/screen_image.hpp"
#include "platform/screenshot/screenshot.hpp"
#include "tests/support/no_descriptor_left.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using platform::PointerView;
using platform::Rgb;
using platform::Screen;
using platform::screenshot::border_pixels;
using platform::screenshot::cell_width;
using platform::screenshot::Image;
using platform::screenshot::PsfFont;

// A PSF1 file: magic, mode, height, then the glyphs, glyph g's rows all holding g ^ row.
std::string psf1_bytes(int height, int glyphs = 256, std::uint8_t mode = 0) {
  // Height and mode take one byte each. A height of 0 gives a file of these four bytes and no
  // glyph rows.
  std::string bytes = {0x36, 0x04, static_cast<char>(mode), static_cast<char>(height)};
  for (int g = 0; g < glyphs; ++g)
    for (int row = 0; row < height; ++row) bytes += static_cast<char>(g ^ row);
  return bytes;
}

// Returns nothing because the ASSERT macros need a void function. A failure here ends this helper
// only, not the test that called it.
void write_gzip(const std::filesystem::path& path, const std::string& bytes) {
  gzFile file = gzopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())),
            static_cast<int>(bytes.size()));
  // Closing writes out what zlib still holds, so its result matters as much as that of the write.
  ASSERT_EQ(gzclose(file), Z_OK);
}

// Catches FontError only, so an exception of an unrelated type escapes and fails the test. "no
// error" holds neither a path nor a reason, so a bad file that is accepted fails both searches of
// its message.
std::string font_error(const std::string& path) {
  try {
    platform::screenshot::read_psf_font(path);
  } catch (const platform::screenshot::FontError& error) {
    return error.what();
  }
  return "no error";
}

TEST(PsfFont, ReadsGlyphsAtTheirCodesCompressedOrPlain) {
  test_support::TempFolder folder;
  // The glyphs take 256 * 16 = 4096 bytes; the text after them must not end up in the bitmap.
  write_gzip(folder.path() / "font.psf.gz", psf1_bytes(16, 256, 0x02) + "unicode table");
  // The file holds 512 * 14 = 7168 glyph bytes, of which the reader is to keep the first 256
  // glyphs, 3584 bytes.
  const auto plain = folder.write("font.psf", psf1_bytes(14, 512, 0x01));
  for (const auto& [path, height] : std::vector<std::pair<std::filesystem::path, int>>{
           {folder.path() / "font.psf.gz", 16}, {plain, 14}}) {
    SCOPED_TRACE(path);
    const PsfFont font = platform::screenshot::read_psf_font(path);
    ASSERT_EQ(font.height, height);
    ASSERT_EQ(font.bitmap.size(), 256u * height);
    EXPECT_EQ(font.row_bits(0x00, 0), 0x00);
    EXPECT_EQ(font.row_bits(0xC4, 3), 0xC4 ^ 3);
    // The last row of the last glyph shows a reader that is off by one: 0xFF ^ 15 = 0xF0 at height
    // 16, 0xFF ^ 13 = 0xF2 at height 14.
    EXPECT_EQ(font.row_bits(0xFF, height - 1), 0xFF ^ (height - 1));
    // 0x41 = 01000001: the second and the last pixel of row 0.
    EXPECT_FALSE(font.pixel(0x41, 0, 0));
    EXPECT_TRUE(font.pixel(0x41, 0, 1));
    EXPECT_TRUE(font.pixel(0x41, 0, 7));
  }
}

TEST(PsfFont, SaysWhatIsWrongWithABadFile) {
  test_support::TempFolder folder;
  // A whole font of this height is 4 + 4096 bytes. The gzip stream itself is complete, so only the
  // length after decompression tells that glyphs are lacking.
  write_gzip(folder.path() / "truncated.psf.gz", psf1_bytes(16).substr(0, 2000));
  const auto fifo = folder.path() / "fifo.psf";
  // Nobody opens the writing end, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // Each reason is a part of the message, not the whole. The header-only file has the magic but
  // neither mode nor height; the flat one has a full header whose height is 0.
  const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
      {folder.path() / "missing.psf.gz", "No such file or directory"},
      {folder.write("psf2.psf", "\x72\xb5\x4a\x86 and the rest of a PSF2 header"),
       "not a PSF1 console font"},
      {folder.write("header_only.psf", "\x36\x04"), "cut short"},
      {folder.path() / "truncated.psf.gz", "cut short"},
      {folder.write("flat.psf", psf1_bytes(0)), "no height"},
      {folder.make_folder("folder.psf"), "not a regular file"},
      {fifo, "not a regular file"},  // not waited on
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    const std::string message = font_error(path);
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
  }
}

// Not a fault of the font: the end is the run-time's, not the font's message.
TEST(PsfFont, NoDescriptorLeftIsTooManyFiles) {
  if (test_support::sanitizers_need_descriptors)
    GTEST_SKIP() << test_support::sanitizers_need_descriptors_reason;
  test_support::TempFolder folder;
  const auto path = folder.write("good.psf", psf1_bytes(16));
  // Made after the font file, which needs a descriptor to be written, and destroyed before the
  // folder, whose removal may need one too.
  const test_support::NoDescriptorLeft none_left;
  try {
    platform::screenshot::read_psf_font(path);
    ADD_FAILURE() << "no error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.kind(), platform::ErrorKind::too_many_files);
  }
}

Image read_png(const std::filesystem::path& path) {
  // libpng wants the structure zeroed and its version set before the first call.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str()))
    throw std::runtime_error(path.string() + ": " + png.message);
  // Set once the header is read, this makes libpng convert whatever the file holds to three bytes
  // a pixel.
  png.format = PNG_FORMAT_RGB;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height), Rgb{});
  // The bytes land straight on the pixels, so Rgb must be red, green and blue in that order
  // without padding. A row stride of 0 means rows packed one after the other.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
    throw std::runtime_error(path.string() + ": " + png.message);
  return image;
}

// A screen set up as the index updater sets it: its palette and border, and cells of every
// kind the picture must get right.
class ScreenshotPng : public ::testing::Test {
 protected:
  static constexpr Rgb border_colour{85, 85, 170};  // colour value 49
  static constexpr Rgb dark_blue{0, 0, 85};         // attribute 1 set to colour value 8
  static constexpr Rgb light_grey{170, 170, 170};
  static constexpr Rgb yellow{255, 255, 85};
  static constexpr Rgb black{0, 0, 0};

  ScreenshotPng() : font_(platform::screenshot::load_console_font(platform::Environment{})) {
    screen_.set_palette(1, 8);
    // Attributes 1 and 9 are moved off their defaults, so a picture drawn with the default palette
    // fails.
    screen_.set_palette(9, 49);
    screen_.set_border(49);
  }

  // Goes through the file, so drawing and PNG encoding are checked together. Every call in a test
  // writes the same path; the Image returned keeps its own pixels, so an earlier shot can still be
  // checked after a later one.
  Image shot(PointerView pointer = {}) {
    const auto path = folder_.path() / "screen.png";
    platform::screenshot::write_screenshot(path, screen_, pointer, font_);
    return read_png(path);
  }

  // Every pixel of a cell: the glyph's bitmap in `foreground` over `background`, the ninth
  // column copying the eighth or blank.
  void expect_cell(const Image& image, int row, int column, std::uint8_t code, Rgb foreground,
                   Rgb background, bool ninth_copies_eighth) {
    SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column) + " code " +
                 std::to_string(code));
    // Rows and columns count from 1: with a border of 16, column 5 starts at x = 16 + 4 * 9 = 52,
    // and row 3 of a 16-line font at y = 48.
    const int left = border_pixels + (column - 1) * cell_width;
    const int top = border_pixels + (row - 1) * font_.height;
    // Mismatches are counted and reported once, since a wrong cell could otherwise print 9 * 16 =
    // 144 failures.
    int wrong = 0;
    for (int y = 0; y < font_.height; ++y)
      for (int x = 0; x < cell_width; ++x) {
        // The font's rows are eight pixels wide, so x = 8 must not be looked up: it takes pixel 7
        // again or stays background.
        const bool lit =
            x < 8 ? font_.pixel(code, y, x) : ninth_copies_eighth && font_.pixel(code, y, 7);
        if (image.at(left + x, top + y) != (lit ? foreground : background))
          ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "pixels of the cell not as the font and the colours say";
  }

  test_support::TempFolder folder_;
  PsfFont font_;
  Screen screen_;
};

TEST_F(ScreenshotPng, IsTheScreenOfNineDotCellsInTheBorderColour) {
  const Image image = shot();
  // Written as plain numbers, 752 by 432, so that a change to the cell or border constants shows
  // here.
  ASSERT_EQ(image.width, 80 * 9 + 2 * 16);
  ASSERT_EQ(image.height, 25 * 16 + 2 * 16);
  int wrong = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const bool in_border = x < 16 || y < 16 || x >= image.width - 16 || y >= image.height - 16;
      if (in_border && image.at(x, y) != border_colour)
        ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "border pixels not in colour value 49";
  // The blank screen inside: black, first to last pixel.
  EXPECT_EQ(image.at(16, 16), black);
  // The inside ends just before the border: x = 752 - 17 = 735, y = 432 - 17 = 415.
  EXPECT_EQ(image.at(image.width - 17, image.height - 17), black);
}

TEST_F(ScreenshotPng, GlyphsAreTheConsoleFontsInThePalettesColours) {
  // The console font holds its glyphs at their code page 437 codes: a full block and a blank.
  for (int y = 0; y < font_.height; ++y) {
    EXPECT_EQ(font_.row_bits(0xDB, y), 0xFF);  // █
    EXPECT_EQ(font_.row_bits(' ', y), 0x00);
  }
  // Background 1 is expected as dark_blue, since the fixture set that attribute to colour value 8.
  screen_.put(3, 5, {'A', platform::text_attribute(14, 1)});
  screen_.put(25, 80, {'g', platform::text_attribute(0, 7)});
  // Attribute 9 blinking on light grey, as the status bar: drawn in its visible phase.
  screen_.put(1, 1, {'M', platform::text_attribute(25, 7)});
  const Image image = shot();
  expect_cell(image, 3, 5, 'A', yellow, dark_blue, false);
  expect_cell(image, 25, 80, 'g', black, light_grey, false);
  // Foreground 25 is blink plus colour 9, which the fixture gave the border's value. The blink bit
  // must not brighten the background, so that stays light grey.
  expect_cell(image, 1, 1, 'M', border_colour, light_grey, false);
}

TEST_F(ScreenshotPng, TheNinthColumnRepeatsTheEighthForLineDrawingCodesOnly) {
  // The codes that repeat run from 0xC0 to 0xDF. Both ends are tried along with their outer
  // neighbours 0xBF and 0xE0, so a bound off by one fails.
  const std::vector<std::pair<std::uint8_t, bool>> cases = {
      {0xB3, false},  // │ just below the range: its bar lies inside the glyph anyway
      {0xBF, false},  // ┐
      {0xC0, true},   // └
      {0xC4, true},   // ─
      {0xCD, true},   // ═
      {0xDB, true},   // █
      {0xDF, true},   // ▀
      {0xE0, false},  // α, just past the range
      {0xFE, false},  // ■
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    screen_.put(5, static_cast<int>(i) + 1, {cases[i].first, platform::text_attribute(15, 0)});
  // One picture serves all the cases, which stand side by side in row 5, so a ninth column that
  // spills over would also spoil its neighbour.
  const Image image = shot();
  for (std::size_t i = 0; i < cases.size(); ++i)
    expect_cell(image, 5, static_cast<int>(i) + 1, cases[i].first, Rgb{255, 255, 255}, black,
                cases[i].second);
}

TEST_F(ScreenshotPng, TheMousePointerInvertsItsCellOnlyWhenShown) {
  screen_.put(10, 40, {'x', platform::text_attribute(14, 1)});
  screen_.put(10, 41, {'y', platform::text_attribute(14, 1)});
  // Column 41 has the same colours, so a pointer one cell off or too wide is noticed.
  const Image shown = shot(PointerView{true, 10, 40});
  expect_cell(shown, 10, 40, 'x', dark_blue, yellow, false);
  expect_cell(shown, 10, 41, 'y', yellow, dark_blue, false);
  // The position stays the same and only the flag changes, so the flag alone must decide.
  const Image hidden = shot(PointerView{false, 10, 40});
  expect_cell(hidden, 10, 40, 'x', yellow, dark_blue, false);
}

TEST_F(ScreenshotPng, TheTextCursorIsTwoScanLinesNearTheCellBottom) {
  // The current colour recolours no cell already on the screen: the lines outside the cursor are
  // still expected black, not dark blue.
  screen_.set_colour(7, 1);
  screen_.locate(12, 30);
  screen_.set_cursor_visible(true);
  const Image image = shot();
  const int left = border_pixels + 29 * cell_width;
  const int top = border_pixels + 11 * font_.height;
  for (int y = 0; y < font_.height; ++y) {
    const bool cursor_line = y == 13 || y == 14;
    for (int x = 0; x < cell_width; ++x)
      ASSERT_EQ(image.at(left + x, top + y), cursor_line ? light_grey : black)
          << "pixel " << x << "," << y;
  }
}

TEST(ScreenshotAtExit, TheMachineWritesTheScreenAtShutdownWhenAsked) {
  test_support::TempFolder folder;
  const auto path = folder.path() / "exit.png";
  test_support::TestMachine test({"DOS_SCREENSHOT=" + path.string()});
  test.screen().put(2, 3, {0xC9, platform::text_attribute(15, 1)});  // ╔
  test.machine().mouse().show();
  // Building the machine and drawing on its screen must write nothing; the picture comes from the
  // shutdown alone.
  ASSERT_FALSE(std::filesystem::exists(path));
  test.machine().shutdown();

  const Image image = read_png(path);
  const PsfFont font = platform::screenshot::load_console_font(platform::Environment{});
  const int left = border_pixels + 2 * cell_width;
  const int top = border_pixels + font.height;
  for (int y = 0; y < font.height; ++y)
    for (int x = 0; x < cell_width; ++x) {
      // 0xC9 lies among the codes whose ninth column repeats the eighth, so x = 8 reads pixel 7.
      const bool lit = font.pixel(0xC9, y, x < 8 ? x : 7);
      // This machine's palette is untouched, so background 1 is the default blue {0, 0, 170} and
      // not the fixture's dark_blue.
      ASSERT_EQ(image.at(left + x, top + y), lit ? (Rgb{255, 255, 255}) : (Rgb{0, 0, 170}))
          << "pixel " << x << "," << y;
    }
  // The pointer, shown at the driver's starting cell (row 13, column 41), inverts it: a blank
  // black cell turns light grey.
  EXPECT_EQ(image.at(border_pixels + 40 * cell_width, border_pixels + 12 * font.height),
            (Rgb{170, 170, 170}));
}

TEST(ScreenshotAtExit, AMissingFontStopsTheMachineNamingThePackage) {
  test_support::TempFolder folder;
  const auto font = folder.path() / "no-such-font.psf.gz";
  try {
    // The constructor itself has to throw: the font is looked for at the start, so the failure
    // comes before any work that a missing picture would waste.
    test_support::TestMachine test({"DOS_SCREENSHOT=" + (folder.path() / "x.png").string(),
                                    "DOS_SCREENSHOT_FONT=" + font.string()});
    FAIL() << "the machine started without its screenshot font";
  } catch (const platform::ProgramTermination& end) {
    const std::string message = end.what();
    EXPECT_NE(message.find(font.string()), std::string::npos) << message;
    EXPECT_NE(message.find("Debian package console-data"), std::string::npos) << message;
    EXPECT_EQ(end.exit_status(), platform::screenshot::font_missing_status);
  }
  // Without DOS_SCREENSHOT the font is never looked for.
  EXPECT_NO_THROW(test_support::TestMachine({"DOS_SCREENSHOT_FONT=" + font.string()}));
}

TEST(ScreenshotAtExit, AMissingFontEndsTheProgramBeforeItsBodyRuns) {
  test_support::TempFolder folder;
  // run_program is given a way to build the machine, not a machine, so a failure while building
  // happens inside it and can become an exit status.
  auto open_machine = [&] {
    platform::MachineParts parts;
    parts.environment =
        platform::Environment({"DOS_SCREENSHOT=" + (folder.path() / "x.png").string(),
                               "DOS_SCREENSHOT_FONT=" + (folder.path() / "none.psf.gz").string()});
    return std::make_unique<platform::Machine>(std::move(parts));
  };
  bool ran = false;
  testing::internal::CaptureStderr();
  // The body would return 0, so the status and the flag each show on their own whether it ran.
  const int status = platform::run_program(open_machine, [&](platform::Machine&) {
    ran = true;
    return 0;
  });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, platform::screenshot::font_missing_status);
  EXPECT_FALSE(ran);
  EXPECT_NE(said.find("console-data"), std::string::npos) << said;
}

TEST(ScreenshotAtExit, APictureThatCannotBeWrittenIsReportedAndTheEndGoesOn) {
  test_support::TempFolder folder;
  // The parent folder is never made, so the file cannot be created.
  const auto path = folder.path() / "no-such-folder" / "exit.png";
  test_support::TestMachine test({"DOS_SCREENSHOT=" + path.string()});
  // Capture starts once the machine is built, so only what the shutdown says is checked.
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(test.machine().shutdown());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot write the screenshot " + path.string()), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The screen dump and the screenshot written at the end take the place of a regular file only:
// a pipe is not waited on, the page the program wrote is not replaced, and each refusal is said
// while the end goes on.
TEST(ScreenshotAtExit, TheDumpAndThePictureReplaceNothingButARegularFile) {
  test_support::TempFolder folder;
  const auto fifo = folder.path() / "fifo";
  // No reader ever opens the pipe, so a blocking open for writing would hang the shutdown.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  const auto page = folder.path() / "INDEX.HTM";
  const std::vector<std::pair<std::string, std::string>> settings = {
      {"DOS_SCREEN_DUMP", "cannot write the screen dump "},
      {"DOS_SCREENSHOT", "cannot write the screenshot "},
  };
  const std::vector<std::pair<std::filesystem::path, std::string>> places = {
      {fifo, "not a regular file"},
      {page, "a file the program wrote, left as it is"},
  };
  for (const auto& [setting, complaint] : settings)
    for (const auto& [place, reason] : places) {
      SCOPED_TRACE(setting + "=" + place.string());
      // A new machine for each of the four pairs, with drive C on the test's folder, so that
      // C:\INDEX.HTM is the same file as page.
      test_support::TestMachine test(
          {"DOS_DRIVE_C=" + folder.path().string(), setting + "=" + place.string()});
      auto& dos = test.machine().dos();
      const auto file = dos.open_for_append("C:\\INDEX.HTM");
      dos.write(file, "<HTML>");
      // The file is closed before the shutdown, so the machine must remember what the program
      // wrote and not just look at its open files.
      dos.close(file);
      testing::internal::CaptureStderr();
      EXPECT_NO_THROW(test.machine().shutdown());
      // The whole output is compared: exactly one complaint and nothing else.
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                complaint + place.string() + ": " + reason + "\n");
      EXPECT_EQ(folder.read("INDEX.HTM"), "<HTML>");
      // The next pass opens for append, so a page left here would then read "<HTML><HTML>".
      std::filesystem::remove(page);
    }
}

}  // namespace
