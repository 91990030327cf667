// The terminal over a pseudo-terminal: raw mode and mouse reporting while it runs, everything
// back on every way out, input decoded and placed on the screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "platform/errors.hpp"
#include "platform/terminal/control_sequences.hpp"
#include "platform/terminal/terminal.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/no_descriptor_left.hpp"
#include "tests/support/vterm_emulator.hpp"

using namespace platform;
using namespace platform::terminal;
using namespace std::chrono_literals;
using test_support::VtermEmulator;

namespace {

struct Collected final : InputSink {
  std::vector<Key> keys;
  std::vector<MouseReport> reports;
  void deliver(const Key& key) override { keys.push_back(key); }
  void deliver(const MouseReport& report) override { reports.push_back(report); }
};

// A pseudo-terminal: the program's side (the slave) and what the terminal emulator holds (the
// master), which reads what the program wrote and types into it.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // The slave stays ours, as the shell keeps its own descriptor on the terminal.
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    ASSERT_EQ(::tcgetattr(slave_, &cooked_), 0);
  }
  void TearDown() override {
    ::close(slave_);
    ::close(master_);
  }

  // The terminal on a descriptor of its own, as it opens /dev/tty.
  std::unique_ptr<Terminal> open(ColourDepth depth = ColourDepth::truecolor) {
    const int fd = ::open(::ttyname(slave_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    return std::make_unique<Terminal>(std::make_unique<Tty>(fd), depth);
  }

  void resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Types `bytes` after `delay` unless stopped first (the thread stops when it goes). A wait with
  // no timeout that misses what should end it ends on these bytes instead, and the test fails on
  // them rather than hanging.
  std::jthread type_unless_stopped(std::string bytes, std::chrono::milliseconds delay) {
    return std::jthread([this, bytes = std::move(bytes), delay](std::stop_token stop) {
      std::mutex mutex;
      std::condition_variable_any stopped;
      std::unique_lock lock(mutex);
      stopped.wait_for(lock, stop, delay, [] { return false; });
      if (!stop.stop_requested())
        type(bytes);
    });
  }

  // What the program wrote, once it stops coming.
  std::string written() {
    std::string out;
    char buffer[4096];
    pollfd watched{master_, POLLIN, 0};
    while (::poll(&watched, 1, 100) > 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0)
        break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  // As the terminal emulator: once `question` was written, after `delay`, answers `answer`.
  void answer_once(std::string_view question, const std::string& answer,
                   std::chrono::milliseconds delay = 0ms) {
    std::string seen;
    char buffer[256];
    while (seen.find(question) == std::string::npos) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0)
        return;
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    std::this_thread::sleep_for(delay);
    type(answer);
  }

  // What waits in the terminal's input for the next program, read without waiting for a line.
  std::string left_in_input() {
    termios look = settings();
    look.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    look.c_cc[VMIN] = 0;
    look.c_cc[VTIME] = 0;
    ::tcsetattr(slave_, TCSANOW, &look);
    char left[64];
    const ssize_t n = ::read(slave_, left, sizeof left);
    ::tcsetattr(slave_, TCSANOW, &cooked_);
    return n > 0 ? std::string(left, static_cast<std::size_t>(n)) : "";
  }

  // Whether this kernel puts bytes back into a terminal's input for its own session.
  bool tiocsti_allowed() {
    return child_status([&] {
             ::setsid();
             ::ioctl(slave_, TIOCSCTTY, 0);
             const char byte = 'x';
             ::_exit(::ioctl(slave_, TIOCSTI, &byte) == 0 ? 0 : 1);
           }) == 0;
  }

  termios settings() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
  }

  void expect_cooked() const {
    const termios now = settings();
    EXPECT_EQ(now.c_lflag, cooked_.c_lflag);
    EXPECT_EQ(now.c_iflag, cooked_.c_iflag);
    EXPECT_EQ(now.c_oflag, cooked_.c_oflag);
    EXPECT_EQ(now.c_cflag, cooked_.c_cflag);
    EXPECT_TRUE(now.c_lflag & ICANON);
    EXPECT_TRUE(now.c_lflag & ECHO);
    EXPECT_TRUE(now.c_lflag & ISIG);
  }

  // Runs `body` in a child process, which then exits with `exit_status`; the wait status.
  static int child_status(const std::function<void()>& body, int exit_status = 0) {
    return test_support::run_in_child([&] {
      body();
      return exit_status;
    });
  }

  int master_ = -1, slave_ = -1;
  termios cooked_{};
};

}  // namespace

TEST_F(PseudoTerminal, QuietWhileDrawingRawFromTheFirstReadMouseFromTheFirstWishAllBackAfter) {
  VtermEmulator vt(25, 80);
  auto terminal = open();
  const termios quiet = settings();
  EXPECT_FALSE(quiet.c_lflag & ECHO);
  EXPECT_TRUE(quiet.c_lflag & ICANON) << "lines typed ahead stay lines";

  Screen screen;
  screen.put_text(1, 1, "\xB2 Mise \x85 jour", 0xF9);  // ▓, à
  terminal->present(screen, PointerView{});
  vt.feed(written());
  EXPECT_EQ(vt.mouse_mode(), VTERM_PROP_MOUSE_NONE);
  EXPECT_EQ(vt.cell(0, 0).glyph, U'\u2593');
  EXPECT_EQ(vt.cell(0, 7).glyph, U'\u00e0');
  EXPECT_TRUE(vt.cell(0, 7).blink);

  Collected sink;
  terminal->poll(sink);
  const termios raw = settings();
  EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO));
  EXPECT_FALSE(raw.c_iflag & ICRNL);
  // No signal key is left: Ctrl+C and Ctrl+\ arrive as bytes, and so does the suspend key, for
  // the program to give the terminal back before the job stops.
  EXPECT_FALSE(raw.c_lflag & ISIG);
  vt.feed(written());
  EXPECT_EQ(vt.mouse_mode(), VTERM_PROP_MOUSE_NONE) << "reading keys needs no mouse";
  terminal->start_mouse_reporting();
  vt.feed(written());
  EXPECT_EQ(vt.mouse_mode(), VTERM_PROP_MOUSE_MOVE);

  // Nobody answers the status question here: the way out waits only a moment for it.
  terminal->restore(Ending::to_shell);
  vt.feed(written());
  expect_cooked();
  EXPECT_EQ(vt.mouse_mode(), VTERM_PROP_MOUSE_NONE);
  EXPECT_TRUE(vt.cursor_visible());
  // The screen's content stays; the cursor waits on a fresh line below it.
  EXPECT_EQ(vt.cell(0, 0).glyph, U' ') << "the screen scrolled up by the one line below it";
  EXPECT_EQ(vt.cell(23, 0).glyph, U' ');
  EXPECT_EQ(vt.cursor_row(), 24);
  EXPECT_EQ(vt.cursor_column(), 0);

  // Given back: nothing more is drawn, and what is typed is left for the shell.
  terminal->present(screen, PointerView{});
  EXPECT_EQ(written(), "");
  type("x\n");
  terminal->wait(sink, 10ms);
  EXPECT_TRUE(sink.keys.empty());
  EXPECT_THROW(terminal->wait(sink, std::nullopt), ProgramTermination) << "nothing can arrive";
  char line[8] = {};
  EXPECT_EQ(::read(slave_, line, sizeof line), 2);
  EXPECT_STREQ(line, "x\n");
}

TEST_F(PseudoTerminal, HandBackLeavesTheScreenAndCursorAsDosHadThemAndTheTypedLine) {
  VtermEmulator vt(25, 80);
  auto terminal = open();
  Screen screen;
  screen.put_text(1, 1, std::string(80, '1'), 0x70);
  screen.put_text(25, 1, std::string(80, '5'), 0x70);
  screen.locate(1, 80);
  terminal->present(screen, PointerView{});
  type("typed ahead\r");
  // The line discipline takes typed bytes in on its own time: wait till the line is there.
  pollfd line_there{slave_, POLLIN, 0};
  ASSERT_EQ(::poll(&line_there, 1, 2000), 1);
  terminal->restore(Ending::hand_back);
  vt.feed(written());
  EXPECT_EQ(vt.cell(0, 0).glyph, U'1') << "nothing scrolled";
  EXPECT_EQ(vt.cell(24, 79).glyph, U'5');
  EXPECT_EQ(vt.cursor_row(), 0);
  EXPECT_EQ(vt.cursor_column(), 79);
  expect_cooked();
  char line[32] = {};
  EXPECT_EQ(::read(slave_, line, sizeof line - 1), 12);
  EXPECT_STREQ(line, "typed ahead\n");
}

TEST_F(PseudoTerminal, MouseReportsSentBeforeReportingEndedNeverReachTheShell) {
  auto terminal = open();
  // A terminal that answered the start's question is asked again at the end.
  std::jthread emulator([&] {
    answer_once(cursor_position_question, "\x1b[1;2R");
    // A report still on its way when it reads "off", then its answer, late.
    answer_once(status_question, "\x1b[<35;5;5M", 300ms);
    type(status_answer);
  });
  terminal->ask_how_glyphs_show(std::nullopt);
  terminal->start_mouse_reporting();
  terminal->restore(Ending::to_shell);
  emulator.join();
  expect_cooked();
  EXPECT_EQ(left_in_input(), "");
}

// A slow link: the start's question answered after the program stopped waiting for it, and
// after its end was already under way. The answer is read before the terminal is given back.
TEST_F(PseudoTerminal, AnAnswerLateForTheStartNeverReachesTheNextProgram) {
  auto terminal = open();
  std::jthread emulator([&] { answer_once(cursor_position_question, "\x1b[1;2R", 400ms); });
  terminal->ask_how_glyphs_show(std::nullopt);
  terminal->restore(Ending::hand_back);
  emulator.join();
  expect_cooked();
  EXPECT_EQ(left_in_input(), "");
}

// Where the probe glyph moved the cursor: one cell on UTF-8, two where ambiguous characters
// are wide, three (its bytes) on a single-byte terminal. Keys typed before the answer are the
// program's still.
TEST_F(PseudoTerminal, TheStartsQuestionChoosesHowGlyphsAreSent) {
  struct Case {
    const char* name;
    const char* answer;
    std::optional<std::string_view> locale;
    std::string corner_and_letter;  // ┌ and é as sent
  };
  const std::vector<Case> cases = {
      {"UTF-8", "\x1b[1;2R", "C", "\xe2\x94\x8c\xc3\xa9"},
      {"ambiguous characters wide", "\x1b[1;3R", "ja_JP.UTF-8", "+e"},
      {"ISO 8859-1", "\x1b[1;4R", "fr_FR.ISO-8859-1", "\x1b(0l\x1b(B\xe9"},
      {"another single-byte set", "\x1b[1;4R", "C", "\x1b(0l\x1b(Be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto terminal = open();
    std::jthread emulator(
        [&] { answer_once(cursor_position_question, "ab" + std::string(c.answer)); });
    terminal->ask_how_glyphs_show(c.locale);
    emulator.join();
    Screen screen;
    screen.put_text(3, 1, "\xDA\x82", 0x07);  // ┌é
    terminal->present(screen, PointerView{});
    EXPECT_NE(written().find("\x1b[3;1H" + c.corner_and_letter), std::string::npos);
    Collected sink;
    terminal->poll(sink);
    EXPECT_EQ(sink.keys, (std::vector<Key>{Key::typed('a'), Key::typed('b')}));
    terminal->restore(Ending::to_shell);
    written();
  }
}

// A terminal of the VT220 family that lists no colours among its features shows none: light
// backgrounds go in reverse video.
TEST_F(PseudoTerminal, ATerminalListingNoColoursGetsReverseVideo) {
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colours listed" : "none");
    auto terminal = open();
    std::jthread emulator([&] {
      answer_once(cursor_position_question,
                  std::string("\x1b[?64;1;2;6;") + (colour ? "22;" : "") + "28c\x1b[1;2R");
    });
    terminal->ask_how_glyphs_show(std::nullopt);
    emulator.join();
    Screen screen;
    screen.put_text(1, 1, "list", 0x70);  // black on grey
    terminal->present(screen, PointerView{});
    EXPECT_EQ(written().find(";7m") != std::string::npos, !colour);
    terminal->restore(Ending::to_shell);
    written();
  }
}

// Keys typed after the one that ends a dialog (a paste) are the next program's: handed over
// one at a time as the program takes them, the rest given back to the terminal at the end.
TEST_F(PseudoTerminal, KeysThatCameAfterTheLastOneTakenGoToTheNextProgram) {
  const int status = child_status(
      [&] {
        // Given back through the terminal's input, which only its session may do.
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        auto terminal = open();
        struct OneKey final : InputSink {
          std::vector<Key> keys;
          void deliver(const Key& key) override { keys.push_back(key); }
          void deliver(const MouseReport&) override {}
          bool wants_key() const override { return keys.empty(); }
        } sink;
        terminal->start_mouse_reporting();
        type("\rnext\x1b[<0;3;3M\r");
        terminal->wait(sink, 1000ms);
        terminal->wait(sink, 100ms);
        if (sink.keys != std::vector<Key>{Key::named(KeyName::enter)})
          ::_exit(3);
        terminal->restore(Ending::to_shell);
        ::_exit(left_in_input() == "next\n" ? 0 : 4);
      },
      5);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 4 && !tiocsti_allowed())
    GTEST_SKIP() << "this kernel gives no input back (TIOCSTI refused)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PseudoTerminal, WayOutClearsNonBlockingOnTheDescriptorsSharedWithTheShell) {
  const int status = child_status([&] {
    // Standard input shares its open file with our slave descriptor, as a program's does with
    // the shell that started it; something made it non-blocking.
    ::dup2(slave_, 0);
    ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
    open()->restore(Ending::to_shell);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(::fcntl(slave_, F_GETFL) & O_NONBLOCK);
}

TEST_F(PseudoTerminal, KeysAndMouseArriveOnTheScreen) {
  resize(31, 100);  // the screen sits 3 rows down, 10 columns in
  auto terminal = open();
  Collected sink;
  terminal->poll(sink);
  type("\x1b[A\xc3\xa9\x1b[<0;11;4M\x1b[<35;1;1M\x1b[<35;100;31M");
  terminal->wait(sink, 1000ms);
  EXPECT_EQ(sink.keys, (std::vector<Key>{Key::named(KeyName::up), Key::typed(0x82)}));  // é
  ASSERT_EQ(sink.reports.size(), 3u);
  EXPECT_EQ(sink.reports[0], (MouseReport{MouseReport::Kind::press, 1, 1, true, false, false}));
  EXPECT_EQ(sink.reports[1].row, 1);  // above and left of the screen: its corner
  EXPECT_EQ(sink.reports[1].column, 1);
  EXPECT_EQ(sink.reports[2].row, 25);
  EXPECT_EQ(sink.reports[2].column, 80);
}

TEST_F(PseudoTerminal, LoneEscapeArrivesAfterTheShortWaitNotTheFullTimeout) {
  auto terminal = open();
  Collected sink;
  terminal->poll(sink);
  type("\x1b");
  const auto started = std::chrono::steady_clock::now();
  for (int pass = 0; pass < 3 && sink.keys.empty(); ++pass) terminal->wait(sink, 2000ms);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(sink.keys, std::vector<Key>{Key::named(KeyName::escape)});
  EXPECT_LT(took, 1000ms);
}

TEST_F(PseudoTerminal, WithNoTimeoutALoneEscapeStillArrivesAfterTheShortWait) {
  auto terminal = open();
  Collected sink;
  terminal->poll(sink);
  type("\x1b");
  const auto watchdog = type_unless_stopped("x", 3000ms);
  terminal->wait(sink, std::nullopt);
  if (sink.keys.empty())
    terminal->wait(sink, std::nullopt);
  EXPECT_EQ(sink.keys, std::vector<Key>{Key::named(KeyName::escape)});
}

// Typed ahead of a dialog that empties the keyboard as it starts: an Escape still waiting to
// tell itself from a sequence goes with the rest, and cancels nothing.
TEST_F(PseudoTerminal, AnEmptiedKeyboardDropsALoneEscapeStillWaiting) {
  auto terminal = open();
  Collected sink;
  terminal->poll(sink);
  type("\x1b");
  pollfd arrived{slave_, POLLIN, 0};
  ASSERT_EQ(::poll(&arrived, 1, 2000), 1);
  terminal->poll(sink);
  ASSERT_TRUE(sink.keys.empty()) << "the Escape still waits";
  terminal->drop_unfinished_key();
  terminal->wait(sink, 2 * escape_wait);
  type("a");
  terminal->wait(sink, 1000ms);
  EXPECT_EQ(sink.keys, std::vector<Key>{Key::typed('a')});
}

TEST_F(PseudoTerminal, CtrlCEndsTheProgram) {
  auto terminal = open();
  Collected sink;
  // Reading puts the terminal in raw mode; before it, Ctrl+C is the terminal's own signal key.
  terminal->poll(sink);
  type("a\x03");
  EXPECT_THROW(terminal->wait(sink, 1000ms), Interrupted);
  EXPECT_EQ(sink.keys, std::vector<Key>{Key::typed('a')});
}

TEST_F(PseudoTerminal, ResizeWakesTheWaitAndRepaintsEverything) {
  auto terminal = open();
  Screen screen;
  terminal->present(screen, PointerView{});
  written();
  terminal->present(screen, PointerView{});
  EXPECT_EQ(written(), "");
  resize(30, 100);
  ::raise(SIGWINCH);
  Collected sink;
  {
    const auto watchdog = type_unless_stopped("x", 3000ms);
    terminal->wait(sink, std::nullopt);
  }
  EXPECT_TRUE(sink.keys.empty()) << "the resize did not end a wait with no timeout";
  terminal->present(screen, PointerView{});
  VtermEmulator vt(30, 100);
  vt.feed(written());
  EXPECT_EQ(vt.cell(0, 0).background, screen.border_rgb());
  EXPECT_EQ(vt.cell(2, 10).background, screen.rgb(0));
}

// An emulator may set its window's size as the program starts (xfce4-terminal does, a few
// milliseconds in): a resize that comes just after the size was first asked is acted on.
TEST_F(PseudoTerminal, AResizeWhileTheTerminalOpensIsSeen) {
  class ResizedOnceAsked final : public Tty {
   public:
    ResizedOnceAsked(int fd, std::function<void()> resize) : Tty(fd), resize_(std::move(resize)) {}
    TerminalSize size() const override {
      const TerminalSize asked = Tty::size();
      if (resize_)
        std::exchange(resize_, nullptr)();
      return asked;
    }

   private:
    mutable std::function<void()> resize_;
  };
  const int fd = ::open(::ttyname(slave_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  // As the emulator does: the new size, then the signal to the foreground programs.
  const auto resize_now = [this] {
    resize(30, 100);
    ::raise(SIGWINCH);
  };
  Terminal terminal(std::make_unique<ResizedOnceAsked>(fd, resize_now), ColourDepth::truecolor);
  // A border and a background apart, so the screen drawn at the top-left corner shows.
  Screen screen;
  constexpr int border_colour = 49, blue = 1, grey = 7;
  screen.set_border(border_colour);
  screen.set_colour(grey, blue);
  screen.clear();
  terminal.present(screen, PointerView{});
  VtermEmulator vt(30, 100);
  vt.feed(written());
  EXPECT_EQ(vt.cell(0, 0).background, screen.border_rgb()) << "drawn for the size before";
  EXPECT_EQ(vt.cell(2, 10).background, screen.rgb(blue));
}

constexpr rlim_t stack_limit = 256 * 1024;

// Each frame keeps its own bytes, so no compiler can make the recursion a loop; the depth it
// would stop at lies far beyond any stack.
volatile int unreachable_depth = 1 << 30;
[[gnu::noinline]] int overflow_the_stack(int depth) {
  volatile char frame[1024];
  frame[depth % sizeof frame] = static_cast<char>(depth);
  if (depth == unreachable_depth)
    return 0;
  return overflow_the_stack(depth + 1) + frame[0];
}

// A signal that ends the process, in a child process: the terminal is restored before it dies,
// and it dies of that signal.
TEST_F(PseudoTerminal, EndingSignalsRestoreTheTerminalFirst) {
  struct Case {
    const char* name;
    int signal;
    void (*end)();
  };
  const Case cases[] = {
      {"SIGTERM", SIGTERM, [] { ::kill(::getpid(), SIGTERM); }},
      {"SIGHUP", SIGHUP, [] { ::kill(::getpid(), SIGHUP); }},
      {"SIGINT", SIGINT, [] { ::kill(::getpid(), SIGINT); }},
      {"SIGABRT", SIGABRT, [] { std::abort(); }},
      {"SIGSEGV", SIGSEGV,
       [] {
         // A write to a read-only page: a real fault, which no sanitizer stops beforehand.
         void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         *static_cast<volatile int*>(page) = 1;
       }},
      {"stack overflow", SIGSEGV,
       [] {
         // No stack left for a handler on it: the handlers have one of their own.
         const rlimit small{stack_limit, stack_limit};
         ::setrlimit(RLIMIT_STACK, &small);
         overflow_the_stack(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int status = child_status([&] {
      auto terminal = open();
      c.end();
    });
    VtermEmulator vt(25, 80);
    vt.feed(written());
    expect_cooked();
    EXPECT_EQ(vt.mouse_mode(), VTERM_PROP_MOUSE_NONE);
    EXPECT_TRUE(vt.cursor_visible());
    // A sanitizer build reports a crash itself and exits; otherwise the signal ends it.
    if (WIFSIGNALED(status))
      EXPECT_EQ(WTERMSIG(status), c.signal);
    else
      EXPECT_TRUE(c.signal == SIGSEGV && WEXITSTATUS(status) != 0)
          << "exit " << WEXITSTATUS(status);
  }
}

// The terminal reads nothing of what the program writes (stopped, its window frozen): the way
// out waits for it a moment only, and the settings go back all the same.
TEST_F(PseudoTerminal, ASignalEndsTheProgramWhenTheTerminalReadsNothing) {
  const int status = child_status([&] {
    auto terminal = open();
    // Full once the terminal has room for nothing more a while: its buffers fill in steps.
    const int filler = ::open(::ttyname(slave_), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    const std::string block(4096, 'x');
    pollfd room{filler, POLLOUT, 0};
    while (::poll(&room, 1, 100) > 0)
      if (::write(filler, block.data(), block.size()) <= 0 && ::write(filler, "x", 1) <= 0)
        break;
    // Were the restore to wait for the terminal, this would end it instead.
    ::alarm(5);
    ::kill(::getpid(), SIGTERM);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  expect_cooked();
}

TEST_F(PseudoTerminal, IgnoredHangUpStaysIgnored) {
  const int status = child_status(
      [&] {
        ::signal(SIGHUP, SIG_IGN);  // started under nohup
        auto terminal = open();
        ::kill(::getpid(), SIGHUP);
        terminal->restore(Ending::to_shell);
      },
      7);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  expect_cooked();
}

// A terminal whose other end has gone (here the program runs on the master side, and every
// slave is closed: reads fail with EIO, poll says it hung up), under nohup: the program ends,
// whether it reads what has arrived or waits for more, instead of finding nothing for ever.
TEST_F(PseudoTerminal, ATerminalGoneEndsTheProgramAsAHangUp) {
  ::close(slave_);
  slave_ = -1;
  const std::vector<std::pair<const char*, std::function<void(Terminal&, InputSink&)>>> reads = {
      {"poll", [](Terminal& terminal, InputSink& sink) { terminal.poll(sink); }},
      {"wait", [](Terminal& terminal, InputSink& sink) { terminal.wait(sink, 1000ms); }},
  };
  for (const auto& [name, read_binding] : reads) {
    SCOPED_TRACE(name);
    const auto& read = read_binding;  // clang 14 lets no lambda capture a structured binding
    const int status = child_status([&] {
      ::signal(SIGHUP, SIG_IGN);
      Terminal terminal(std::make_unique<Tty>(::dup(master_)), ColourDepth::truecolor);
      Collected sink;
      try {
        read(terminal, sink);
      } catch (const HungUp&) {
        ::_exit(HungUp::exit_status);
      }
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), HungUp::exit_status);
  }
}

// With no descriptor to spare the program would otherwise run headless, its dialogs finding no
// terminal: the limit is what is reported.
TEST(ControllingTerminal, NoDescriptorLeftIsTooManyFiles) {
  if (test_support::sanitizers_need_descriptors)
    GTEST_SKIP() << test_support::sanitizers_need_descriptors_reason;
  const test_support::NoDescriptorLeft none_left;
  try {
    Tty::open_controlling();
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.kind(), ErrorKind::too_many_files);
  }
}
