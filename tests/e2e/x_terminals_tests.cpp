// The programs in real X terminal emulators (xterm and rxvt-unicode on Xvfb, a fixed font),
// driven by real key and mouse events (xdotool) and checked by the pixels of screenshots
// (xwd): the frame's colours, type-ahead reaching the main program, and dialogs answered by
// clicks, each result equal to the showcase's own --script run of the same steps.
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
constexpr int internal_border = 2;  // pixels around the cells, both emulators set to it
constexpr auto run_timeout = 20s;
constexpr int first_display = 100, display_choices = 800;
// A 256-colour terminal shows each EGA level by an xterm level at most 10 away.
constexpr int colour_tolerance = 12;
// The emulators' own background, which no screen of the programs has.
constexpr Rgb terminal_background{0x12, 0x34, 0x56};
constexpr const char* terminal_background_name = "#123456";

struct Emulator {
  const char* name;
  const char* program;
  std::vector<std::string> (*arguments)(const std::string& title, const std::string& script);
};

const Emulator emulators[] = {
    {"xterm", "xterm",
     [](const std::string& title, const std::string& script) {
       return std::vector<std::string>{
           "-fn",       "fixed",     "-b", "2",   "-bg", terminal_background_name,
           "-geometry", "84x27+0+0", "-T", title, "-e",  "/bin/sh",
           script};
     }},
    {"rxvt_unicode", "urxvt",
     [](const std::string& title, const std::string& script) {
       return std::vector<std::string>{
           "-fn",       "fixed",     "-b",     "2",   "+sb", "-bg",     terminal_background_name,
           "-geometry", "84x27+0+0", "-title", title, "-e",  "/bin/sh", script};
     }},
};

// The test's name says which emulator it ran in.
void PrintTo(const Emulator& emulator, std::ostream* out) {
  *out << emulator.name;
}

bool on_path(const std::string& program) {
  return test_support::run_capturing({"sh", "-c", "command -v " + program + " || true"}) != "";
}

// A picture of the X screen as xwd writes it: 32-bit TrueColor pixels.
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
    if (bits_per_pixel != 32 ||
        bytes.size() < start + std::size_t{height} * picture.bytes_per_line_)
      return std::nullopt;
    picture.width_ = width;
    picture.pixels_ = bytes.substr(start);
    return picture;
  }

  Rgb at(int x, int y) const {
    const std::size_t at = static_cast<std::size_t>(y) * bytes_per_line_ + x * 4u;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(pixels_[at + i]); };
    // 0x00RRGGBB in the picture's byte order.
    return little_endian_ ? Rgb{byte(2), byte(1), byte(0)} : Rgb{byte(1), byte(2), byte(3)};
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
  std::uint32_t bytes_per_line_ = 0, width_ = 0;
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
        GTEST_SKIP() << needed << " is missing (scripts/install-deps.sh installs it)";
    // A display number no other server holds (the tests run in parallel, each in a process).
    int number = first_display + ::getpid() % display_choices;
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
      number = first_display + (number - first_display + 1) % display_choices;
    display_ = ":" + std::to_string(number);
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
    xvfb_ = start({"Xvfb", display_, "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    ASSERT_TRUE(wait_until([&] { return fs::exists(socket); })) << "Xvfb never started";
  }
  void TearDown() override {
    for (pid_t pid : {emulator_, xvfb_})
      if (pid > 0) {
        ::kill(pid, SIGTERM);
        test_support::wait_for_child(pid);
      }
  }

  pid_t start(std::vector<std::string> argv) {
    test_support::ChildProgram child;
    child.program = argv.front();
    child.arguments.assign(argv.begin() + 1, argv.end());
    child.environment = environment();
    return test_support::start_child(child);
  }
  std::vector<std::string> environment() const {
    std::vector<std::string> out = {"DISPLAY=" + display_, "PATH=/usr/bin:/bin",
                                    "HOME=" + folder_.path().string(), "LANG=C.UTF-8"};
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
    const std::string title = "x-check-" + std::to_string(::getpid());
    emulator_ = start([&] {
      std::vector<std::string> argv = {GetParam().program};
      for (std::string& a : GetParam().arguments(title, script.string())) argv.push_back(a);
      return argv;
    }());
    ASSERT_TRUE(file_there("started"));
    ASSERT_TRUE(wait_until([&] {
      return x_client({"xdotool", "search", "--onlyvisible", "--name", title}) != "";
    })) << "no window";
    std::string geometry;
    ASSERT_TRUE(wait_until([&] {
      geometry =
          x_client({"xdotool", "search", "--name", title, "getwindowgeometry", "--shell", "%@"});
      return geometry.find("WIDTH=") != std::string::npos;
    }));
    const auto number = [&](const std::string& name) {
      return std::stoi(geometry.substr(geometry.find(name + "=") + name.size() + 1));
    };
    cell_width_ = (number("WIDTH") - 2 * internal_border) / columns;
    cell_height_ = (number("HEIGHT") - 2 * internal_border) / rows;
    ASSERT_GT(cell_width_, 0);
    // The pointer on the window gives it the keyboard (no window manager).
    pointer_to(rows / 2, columns / 2);
  }

  // The centre of a screen cell (1-based) in X pixels.
  int x_of(int column) const {
    return internal_border + (left_border + column - 1) * cell_width_ + cell_width_ / 2;
  }
  int y_of(int row) const {
    return internal_border + (top_border + row - 1) * cell_height_ + cell_height_ / 2;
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
