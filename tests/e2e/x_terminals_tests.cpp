// The programs in real X terminal emulators on Xvfb, driven by real key and mouse events
// (xdotool) and checked by the pixels of screenshots (xwd): the frame's colours, type-ahead
// reaching the main program, and dialogs answered by clicks, each result equal to the
// showcase's own --script run of the same steps. xterm and rxvt-unicode run wherever the
// suite runs (scripts/install-deps.sh installs them); the other emulators' rows are skipped
// unless installed: `apt-get install kitty stterm konsole xfce4-terminal lxterminal alacritty`,
// then run this test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen.hpp"
#include "tests/e2e/example_copy.hpp"
#include "tests/e2e/tmux_session.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/host_process.hpp"
#include "tests/support/temp_folder.hpp"

using platform::Rgb;
using test_support::shell_quoted;
using test_support::wait_until;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Two columns and one row of border around the screen.
constexpr int columns = 84, rows = 27;
constexpr int left_border = 2, top_border = 1;
constexpr int internal_border = 2;  // pixels around the cells where an emulator takes a size
constexpr auto run_timeout = 20s;
// A 256-colour terminal shows each EGA level by an xterm level at most 10 away.
constexpr int colour_tolerance = 12;
// The emulators' own background, which no screen of the programs has.
constexpr Rgb terminal_background{0x12, 0x34, 0x56};
constexpr const char* terminal_background_name = "#123456";

// A file an emulator reads from its HOME (a fresh folder for each test).
struct HomeFile {
  const char* path;
  std::string text;
};
// A local layout is taken only where its version is above the one built in.
constexpr const char* konsole_layout =
    "<!DOCTYPE gui SYSTEM \"kpartgui.dtd\">\n<gui name=\"konsole\" version=\"999\"/>\n";
constexpr int vte_padding = 1;
// What the emulator printed, said where it never shows its window.
constexpr const char* emulator_errors = "emulator-errors";

struct Emulator {
  const char* name;
  const char* program;
  std::vector<std::string> (*arguments)(const std::string& title, const std::string& script);
  // Pixels between the window's edges and the cells, as the emulator lays them out.
  int padding_x = internal_border, padding_y = internal_border;
  std::vector<std::string> environment = {};
  std::vector<HomeFile> files = {};
};

// The size in cells as X geometries write it, and at the top-left corner.
std::string cells() {
  return std::to_string(columns) + "x" + std::to_string(rows);
}
std::string cells_at_corner() {
  return cells() + "+0+0";
}

// Each value after its flag, as "-o" options are given.
void add_each(std::vector<std::string>& argv, const char* flag,
              const std::vector<std::string>& values) {
  for (const std::string& value : values) argv.insert(argv.end(), {flag, value});
}

// The background set by the terminal's own colour sequence, for emulators with no option for it.
std::vector<std::string> on_background(const std::string& script) {
  return {
      "/bin/sh", "-c",
      std::string("printf '\\033]11;") + terminal_background_name + "\\007'; exec /bin/sh \"$0\"",
      script};
}

// Each at the top-left corner in the cells above, in a fixed-width font, on the background above,
// with no scroll bar, menu or tool bar. kitty and alacritty draw by OpenGL: under Xvfb, Mesa's
// software renderer. The fonts' sizes keep every window within the X screen.
const Emulator emulators[] = {
    {.name = "xterm",
     .program = "xterm",
     .arguments =
         [](const std::string& title, const std::string& script) {
           return std::vector<std::string>{"-fn",       "fixed",
                                           "-b",        std::to_string(internal_border),
                                           "-bg",       terminal_background_name,
                                           "-geometry", cells_at_corner(),
                                           "-T",        title,
                                           "-e",        "/bin/sh",
                                           script};
         }},
    {.name = "rxvt_unicode",
     .program = "urxvt",
     .arguments =
         [](const std::string& title, const std::string& script) {
           return std::vector<std::string>{"-fn",
                                           "fixed",
                                           "-b",
                                           std::to_string(internal_border),
                                           "+sb",
                                           "-bg",
                                           terminal_background_name,
                                           "-geometry",
                                           cells_at_corner(),
                                           "-title",
                                           title,
                                           "-e",
                                           "/bin/sh",
                                           script};
         }},
    {.name = "kitty",
     .program = "kitty",
     .arguments =
         [](const std::string& title, const std::string& script) {
           std::vector<std::string> argv = {"--config", "NONE", "-T", title};
           add_each(argv, "-o",
                    {"font_family=DejaVu Sans Mono", "font_size=9",
                     std::string("background=") + terminal_background_name,
                     "initial_window_width=" + std::to_string(columns) + "c",
                     "initial_window_height=" + std::to_string(rows) + "c",
                     "remember_window_size=no", "window_padding_width=0"});
           argv.insert(argv.end(), {"/bin/sh", script});
           return argv;
         },
     .padding_x = 0,
     .padding_y = 0,
     .environment = {"LIBGL_ALWAYS_SOFTWARE=1"}},
    {.name = "st",
     .program = "stterm",
     .arguments =
         [](const std::string& title, const std::string& script) {
           std::vector<std::string> argv = {
               "-f", "DejaVu Sans Mono:pixelsize=12", "-g", cells_at_corner(), "-t", title, "-e"};
           for (std::string& word : on_background(script)) argv.push_back(word);
           return argv;
         }},
    {.name = "konsole",
     .program = "konsole",
     .arguments =
         [](const std::string& title, const std::string& script) {
           std::vector<std::string> argv = {"--nofork", "--hide-menubar", "--hide-tabbar"};
           add_each(argv, "-p",
                    {"TerminalColumns=" + std::to_string(columns),
                     "TerminalRows=" + std::to_string(rows),
                     "TerminalMargin=" + std::to_string(internal_border),
                     "ScrollBarPosition=2",  // hidden
                     "Font=DejaVu Sans Mono,8", "tabtitle=" + title});
           argv.push_back("-e");
           for (std::string& word : on_background(script)) argv.push_back(word);
           return argv;
         },
     // Its margin and the frame of its view, as measured.
     .padding_x = 5,
     .environment = {"QT_QPA_PLATFORM=xcb"},
     // Tool bars have no option: empty layouts of the window and of the session drop them.
     .files = {{".local/share/kxmlgui5/konsole/konsoleui.rc", konsole_layout},
               {".local/share/kxmlgui5/konsole/sessionui.rc", konsole_layout}}},
    {.name = "xfce4_terminal",
     .program = "xfce4-terminal",
     .arguments =
         [](const std::string& title, const std::string& script) {
           return std::vector<std::string>{"--disable-server",
                                           "--geometry=" + cells_at_corner(),
                                           "--hide-menubar",
                                           "--hide-toolbar",
                                           "--hide-scrollbar",
                                           "--font=DejaVu Sans Mono 9",
                                           std::string("--color-bg=") + terminal_background_name,
                                           "--title=" + title,
                                           "-x",
                                           "/bin/sh",
                                           script};
         },
     .padding_x = vte_padding,
     .padding_y = vte_padding},
    {.name = "lxterminal",
     .program = "lxterminal",
     .arguments =
         [](const std::string& title, const std::string& script) {
           // It takes one command line for -e.
           return std::vector<std::string>{"--no-remote", "--geometry=" + cells(),
                                           "--title=" + title, "-e",
                                           "/bin/sh " + shell_quoted(script)};
         },
     .padding_x = vte_padding,
     .padding_y = vte_padding,
     // It runs that line by $SHELL, else by the account's shell (nologin for nobody).
     .environment = {"SHELL=/bin/sh"},
     .files = {{".config/lxterminal/lxterminal.conf",
                std::string("[general]\nfontname=DejaVu Sans Mono 9\nbgcolor=") +
                    terminal_background_name + "\nhidescrollbar=true\nhidemenubar=true\n"}}},
    {.name = "alacritty",
     .program = "alacritty",
     .arguments =
         [](const std::string& title, const std::string& script) {
           std::vector<std::string> argv = {"--config-file", "/dev/null", "--title", title};
           add_each(argv, "-o",
                    {"window.dimensions.columns=" + std::to_string(columns),
                     "window.dimensions.lines=" + std::to_string(rows),
                     "window.padding.x=" + std::to_string(internal_border),
                     "window.padding.y=" + std::to_string(internal_border),
                     std::string("colors.primary.background='") + terminal_background_name + "'",
                     "font.normal.family=DejaVu Sans Mono", "font.size=9"});
           argv.insert(argv.end(), {"-e", "/bin/sh", script});
           return argv;
         },
     .environment = {"LIBGL_ALWAYS_SOFTWARE=1"}},
};

// The test's name says which emulator it ran in.
void PrintTo(const Emulator& emulator, std::ostream* out) {
  *out << emulator.name;
}

bool on_path(const std::string& program) {
  return test_support::run_capturing({"sh", "-c", "command -v " + program + " || true"}) != "";
}

// A picture of the X screen as xwd writes it: TrueColor pixels of 32 bits, or of 24 where a
// window of another visual (an OpenGL or Qt one) is on the screen.
class Picture {
 public:
  static std::optional<Picture> read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t header_fields = 25;
    if (bytes.size() < header_fields * 4)
      return std::nullopt;
    Picture picture;
    const auto field = [&](std::size_t i) { return picture.big_endian(bytes, i * 4); };
    const std::uint32_t header_size = field(0), width = field(4), height = field(5);
    picture.little_endian_ = field(7) == 0;
    picture.bytes_per_line_ = field(12);
    const std::uint32_t bits_per_pixel = field(11), colours = field(19);
    const std::size_t start = header_size + colours * 12;
    if ((bits_per_pixel != 32 && bits_per_pixel != 24) ||
        bytes.size() < start + std::size_t{height} * picture.bytes_per_line_)
      return std::nullopt;
    picture.bytes_per_pixel_ = bits_per_pixel / 8;
    picture.width_ = width;
    picture.pixels_ = bytes.substr(start);
    return picture;
  }

  Rgb at(int x, int y) const {
    const std::size_t at = static_cast<std::size_t>(y) * bytes_per_line_ + x * bytes_per_pixel_;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(pixels_[at + i]); };
    // 0x00RRGGBB or 0xRRGGBB in the picture's byte order.
    const std::size_t red = bytes_per_pixel_ - 3;
    return little_endian_ ? Rgb{byte(2), byte(1), byte(0)}
                          : Rgb{byte(red), byte(red + 1), byte(red + 2)};
  }
  bool operator==(const Picture& other) const { return pixels_ == other.pixels_; }

 private:
  std::uint32_t big_endian(const std::string& bytes, std::size_t at) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  }
  bool little_endian_ = true;
  std::uint32_t bytes_per_line_ = 0, bytes_per_pixel_ = 4, width_ = 0;
  std::string pixels_;
};

bool near(Rgb shown, Rgb model) {
  return std::abs(shown.red - model.red) <= colour_tolerance &&
         std::abs(shown.green - model.green) <= colour_tolerance &&
         std::abs(shown.blue - model.blue) <= colour_tolerance;
}

std::string rgb_text(Rgb c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

class XTerminals : public ::testing::TestWithParam<Emulator> {
 protected:
  void SetUp() override {
    for (const char* needed : {"Xvfb", "xdotool", "xwd", GetParam().program})
      if (!on_path(needed))
        GTEST_SKIP() << needed
                     << " is missing (scripts/install-deps.sh installs the X tools, xterm and "
                        "rxvt-unicode; docs/terminals.md names the other emulators' packages)";
    // The server takes a display no other holds under its own lock and says which once it
    // accepts clients: a number picked here could be taken meanwhile by another test's server
    // (the tests run in parallel, each in a process, and beside other users' tests), whose
    // socket would then serve both tests.
    xvfb_ = start({"Xvfb", "-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"},
                  file("display"));
    std::string number;
    ASSERT_TRUE(wait_until(
        [&] {
          number = read("display");
          return number.ends_with('\n');
        },
        run_timeout))
        << "Xvfb never started";
    number.pop_back();
    display_ = ":" + number;
  }
  void TearDown() override {
    for (pid_t pid : {emulator_, xvfb_})
      if (pid > 0) {
        ::kill(pid, SIGTERM);
        test_support::wait_for_child(pid);
      }
  }

  pid_t start(std::vector<std::string> argv, const fs::path& output = {},
              const fs::path& errors = {}) {
    test_support::ChildProgram child;
    child.program = argv.front();
    child.arguments.assign(argv.begin() + 1, argv.end());
    child.environment = environment();
    child.output = output;
    child.error = errors;
    return test_support::start_child(child);
  }
  std::vector<std::string> environment() const {
    // The emulators' sockets and logs in the test's folder too, not left behind in /tmp.
    const std::string folder = folder_.path().string();
    std::vector<std::string> out = {"DISPLAY=" + display_, "PATH=/usr/bin:/bin",
                                    "HOME=" + folder,      "XDG_RUNTIME_DIR=" + folder,
                                    "TMPDIR=" + folder,    "LANG=C.UTF-8"};
    for (const std::string& setting : GetParam().environment) out.push_back(setting);
    return out;
  }
  // Runs an X client to its end: what it printed.
  std::string x_client(const std::vector<std::string>& argv) const {
    std::string line = "DISPLAY=" + display_;
    for (const std::string& word : argv) line += " " + shell_quoted(word);
    return test_support::run_capturing({"sh", "-c", line + " 2>/dev/null"});
  }

  // The emulator running `body` (shell lines) in its window at the top-left corner.
  void open(const std::string& body) {
    // Started: its terminal is there to take keys.
    const fs::path script =
        folder_.write("script.sh", ": > " + shell_quoted(file("started")) + "\n" + body + "\n");
    for (const HomeFile& home_file : GetParam().files)
      folder_.write(home_file.path, home_file.text);
    const std::string title = "x-check-" + std::to_string(::getpid());
    emulator_ = start(
        [&] {
          std::vector<std::string> argv = {GetParam().program};
          for (std::string& a : GetParam().arguments(title, script.string())) argv.push_back(a);
          return argv;
        }(),
        {}, file(emulator_errors));
    ASSERT_TRUE(file_there("started")) << "the script never ran: " << read(emulator_errors);
    ASSERT_TRUE(wait_until([&] {
      return x_client({"xdotool", "search", "--onlyvisible", "--name", title}) != "";
    })) << "no window: "
        << read(emulator_errors);
    std::string geometry;
    ASSERT_TRUE(wait_until([&] {
      geometry =
          x_client({"xdotool", "search", "--name", title, "getwindowgeometry", "--shell", "%@"});
      return geometry.find("WIDTH=") != std::string::npos;
    }));
    const auto number = [&](const std::string& name) {
      return std::stoi(geometry.substr(geometry.find(name + "=") + name.size() + 1));
    };
    cell_width_ = (number("WIDTH") - 2 * GetParam().padding_x) / columns;
    cell_height_ = (number("HEIGHT") - 2 * GetParam().padding_y) / rows;
    ASSERT_GT(cell_width_, 0);
    // The pointer on the window gives it the keyboard (no window manager).
    pointer_to(rows / 2, columns / 2);
  }

  // The centre of a screen cell (1-based) in X pixels.
  int x_of(int column) const {
    return GetParam().padding_x + (left_border + column - 1) * cell_width_ + cell_width_ / 2;
  }
  int y_of(int row) const {
    return GetParam().padding_y + (top_border + row - 1) * cell_height_ + cell_height_ / 2;
  }
  void pointer_to(int row, int column) const {
    x_client({"xdotool", "mousemove", std::to_string(x_of(column)), std::to_string(y_of(row))});
  }
  void click(int row, int column, int count = 1) const {
    pointer_to(row, column);
    x_client({"xdotool", "click", "--repeat", std::to_string(count), "--delay", "80", "1"});
  }
  void type(const std::string& text) const { x_client({"xdotool", "type", "--delay", "30", text}); }

  std::optional<Picture> picture() const {
    const fs::path file = folder_.path() / "screen.xwd";
    x_client({"sh", "-c", "xwd -root -silent > " + shell_quoted(file.string())});
    return Picture::read(file);
  }
  // Waits for the program's screen to change from `before` and then hold still over two
  // pictures.
  std::optional<Picture> settled_after(const std::optional<Picture>& before) const {
    std::optional<Picture> last;
    bool settled = wait_until(
        [&] {
          std::optional<Picture> now = picture();
          const bool drawn = now && !(now->at(x_of(1), y_of(1)) == terminal_background);
          const bool still = drawn && last && *now == *last && !(before && *now == *before);
          last = std::move(now);
          return still;
        },
        run_timeout);
    return settled ? last : std::nullopt;
  }

  std::string file(const std::string& name) const { return (folder_.path() / name).string(); }
  bool file_there(const std::string& name) const {
    return wait_until([&] { return fs::exists(folder_.path() / name); }, run_timeout);
  }
  std::string read(const std::string& name) const { return folder_.read(name); }

  // The showcase in the window, its results in files; `setup` stands before it on its line.
  void showcase(const std::string& arguments, const std::string& setup = "") {
    open(setup + " " + shell_quoted(SHOWCASE) + " " + arguments + " > " +
         shell_quoted(file("out")) + " 2> " + shell_quoted(file("err")) + "; echo $? > " +
         shell_quoted(file("status")) + "; exec sleep 600");
  }
  // What a failure to show a dialog needs said: whether the showcase ended, and its errors.
  std::string showcase_state() const {
    if (!fs::exists(folder_.path() / "status"))
      return "the showcase still runs";
    return "the showcase ended with " + read("status") + read("err");
  }
  // The same entry on a headless machine, replaying `steps`: what it printed.
  std::string scripted(const std::string& steps, const std::vector<std::string>& arguments,
                       const fs::path& folder = {}, std::vector<std::string> environment = {}) {
    const fs::path script = folder_.write("steps.txt", steps);
    std::vector<std::string> argv = {"--script", script.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test_support::run_process(SHOWCASE, argv, environment, folder).out;
  }

  test_support::TempFolder folder_;
  std::string display_;
  pid_t xvfb_ = -1, emulator_ = -1;
  int cell_width_ = 0, cell_height_ = 0;
};

}  // namespace

TEST_P(XTerminals, TheFrameInItsColoursAndTypeAheadReachingTheMainProgram) {
  e2e::ExampleCopy example;
  const fs::path main_program = example.root() / "SYLVANET.EXE";
  std::ofstream(main_program) << "#!/bin/sh\nIFS= read -r line; printf '%s' \"$line\" > received\n"
                                 "exec sleep 600\n";
  fs::permissions(main_program, fs::perms::owner_all);
  const std::string root = shell_quoted(example.root().string());
  open("cd " + root + " && while [ ! -e go ]; do sleep 0.02; done; DOS_DRIVE_C=" + root + " " +
       shell_quoted(e2e::index_updater_program().string()));
  // Echoed by the terminal, the line is in its buffer before the index updater starts.
  const std::optional<Picture> before = picture();
  type("typed ahead\n");
  ASSERT_TRUE(wait_until([&] { return !(picture() == before); })) << "no echo";
  std::ofstream(example.root() / "go");
  ASSERT_TRUE(wait_until([&] { return fs::exists(example.root() / "received"); }, run_timeout));
  EXPECT_EQ(example.read("received"), "typed ahead");

  const Rgb border{85, 85, 170}, grey{170, 170, 170}, black{0, 0, 0};
  const struct {
    const char* what;
    int row, column;
    Rgb colour;
  } cells[] = {
      {"border above", 0, 40, border}, {"border left", 12, -1, border},
      {"status bar", 1, 3, grey},      {"a blank row", 12, 40, black},
      {"title bar", 25, 3, grey},      {"border right", 12, 82, border},
  };
  // Every cell looked at is a blank: its centre shows its background, whatever the frame of
  // the emulator's window adds around the cells. The emulator draws what it was sent on its
  // own time: the frame's last row is the last drawn.
  const auto background = [this](const Picture& shown, int row, int column) {
    return shown.at(x_of(column), y_of(row));
  };
  std::optional<Picture> shown;
  ASSERT_TRUE(wait_until(
      [&] {
        shown = picture();
        return shown && near(background(*shown, 25, 3), grey);
      },
      run_timeout))
      << "the frame was never shown";
  for (const auto& cell : cells) {
    const Rgb at = background(*shown, cell.row, cell.column);
    EXPECT_TRUE(near(at, cell.colour)) << cell.what << ": " << rgb_text(at);
  }
}

TEST_P(XTerminals, AnAlertAnsweredByAClick) {
  const std::string arguments =
      "alert '|P\xC3\xA9riph\xC3\xA9rique de sortie' Imprimante Fichier Annuler";
  const std::optional<Picture> before = picture();
  showcase(arguments);
  ASSERT_TRUE(settled_after(before)) << "the alert never showed: " << showcase_state();
  click(14, 40);  // "Fichier"
  ASSERT_TRUE(file_there("status"));
  EXPECT_EQ(read("out"), "answer=2\n");
  EXPECT_EQ(read("out"),
            scripted("click 14 40\n", {"alert", "|P\xC3\xA9riph\xC3\xA9rique de sortie",
                                       "Imprimante", "Fichier", "Annuler"}));
}

TEST_P(XTerminals, AFileChosenByADoubleClick) {
  folder_.write("C/WORK/SUB/INNER.DOC", "inner");
  const std::string drive = (folder_.path() / "C").string();
  const std::optional<Picture> before = picture();
  showcase("file-chooser",
           "cd " + shell_quoted(drive + "/WORK/SUB") + " && DOS_DRIVE_C=" + shell_quoted(drive));
  ASSERT_TRUE(settled_after(before)) << "the chooser never showed: " << showcase_state();
  // A click on the list applies the text and fills it, INNER.DOC first.
  std::optional<Picture> shown = picture();
  click(10, 20);
  ASSERT_TRUE(settled_after(shown)) << "the list never filled: " << showcase_state();
  click(9, 16, 2);
  ASSERT_TRUE(file_there("status"));
  const std::string out = read("out");
  EXPECT_NE(out.find("file=C:\\\\WORK\\\\SUB\\\\INNER.DOC\n"), std::string::npos) << out;
  EXPECT_EQ(out, scripted("click 10 20\nclick 9 16\nclick 9 16\n", {"file-chooser"},
                          drive + "/WORK/SUB", {"DOS_DRIVE_C=" + drive}));
}

TEST_P(XTerminals, TheConverterPickedByTheMouse) {
  std::optional<Picture> shown = picture();
  showcase("republican-calendar");
  // Each pick opens the next window; the pointer crossing the lists on its way picks nothing.
  const std::pair<int, int> picks[] = {{12, 8}, {6, 27}, {10, 72}};  // AN VIII, Brumaire, 18
  for (const auto& [row, column] : picks) {
    ASSERT_TRUE(shown = settled_after(shown))
        << "no window after the pick before " << row << ": " << showcase_state();
    click(row, column);
  }
  ASSERT_TRUE(settled_after(shown)) << "no result: " << showcase_state();
  click(20, 40);  // closes it
  ASSERT_TRUE(file_there("status"));
  const std::string out = read("out");
  EXPECT_NE(out.find("09/11/1799"), std::string::npos) << out;
  EXPECT_EQ(
      out, scripted("click 12 8\nclick 6 27\nclick 10 72\nclick 20 40\n", {"republican-calendar"}));
}

INSTANTIATE_TEST_SUITE_P(Emulators, XTerminals, ::testing::ValuesIn(emulators),
                         [](const auto& info) { return std::string(info.param.name); });
