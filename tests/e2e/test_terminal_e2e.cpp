// The terminal layer end to end: the demo program in tmux, driven by keys, read back from the pane.
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "support/pane.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

using e2e::SessionOptions;
using e2e::TmuxSession;

const std::string kDemo = std::string(CADENT_BIN_DIR) + "/terminal_demo";
// The notice is 63 characters long, so it can be searched for whole only in a pane at least that
// wide; the test that shrinks to 60 columns looks for its beginning instead.
const std::string kNotice = "Please enlarge the terminal to at least 80 columns and 25 rows.";

// Tests that need one run of the demo use the fixture's session through startDemo; tests that loop
// over cases open a session of their own for each case, so that no case sees the screen or modes
// of the one before.
class Terminal : public ::testing::Test {
 protected:
  // Returns once the demo is ready for keys or signals. With arguments that begin with "stream"
  // the sign is the first output line, otherwise the bottom line of the screen.
  void startDemo(const std::string& args = "") {
    tmux.start(kDemo + (args.empty() ? "" : " " + args));
    ASSERT_TRUE(tmux.waitFor(args.rfind("stream", 0) == 0 ? "line 1" : " Hit q to exit"))
        << tmux.lastScreen();
  }
  TmuxSession tmux;
};

TEST_F(Terminal, DrawsTheScreenWithCodePage437Glyphs) {
  struct Case {
    std::string locale, title, box;
  };
  // The same two rows are expected in both locales: real glyphs under UTF-8, and one ASCII
  // character for each glyph in the C locale, such as @ for ☺ and + for a box corner.
  for (const Case& c : {Case{"C.UTF-8", "TERMINAL DEMO ☺→♥", "╔══╗ ░▒▓█"},
                        Case{"C", "TERMINAL DEMO @>*", "+==+ .:##"}}) {
    SCOPED_TRACE(c.locale);
    TmuxSession session;
    SessionOptions o;
    o.locale = c.locale;
    session.start(kDemo, o);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    const std::string screen = session.capture();
    // Position 0 ties the title to the first row and the box to the second, and the line ends show
    // that nothing follows either of them.
    EXPECT_EQ(screen.find(c.title + "\n" + c.box + "\n"), 0u) << screen;
    EXPECT_NE(screen.find("RED"), std::string::npos);
    // Row 25 is the last line of the pane.
    EXPECT_NE(screen.find("\n Hit q to exit"), std::string::npos) << screen;
  }
}

using Shown = e2e::Sgr;

// The SGR state in force at each " f<n>" and " b<n>" sample of the demo's
// colours screen, by name.
std::map<std::string, Shown> samples(const std::string& capture) {
  // Keyed by the sample's text, so " f31" is stored as "f31". A name that occurs twice keeps its
  // last occurrence.
  std::map<std::string, Shown> found;
  for (const auto& row : e2e::paneCells(capture)) {
    // False past the end of the row, which lets the loops below look ahead freely. The cast is
    // needed because a cell may hold UTF-8 bytes, and isdigit is undefined for negative values.
    const auto digit = [&](std::size_t i) {
      return i < row.size() && std::isdigit(static_cast<unsigned char>(row[i].ch[0]));
    };
    // Written as i + 2 < size rather than i < size - 2, which would wrap round for a row of fewer
    // than two cells.
    for (std::size_t i = 0; i + 2 < row.size(); ++i) {
      if (row[i].ch != " " || (row[i + 1].ch != "f" && row[i + 1].ch != "b") || !digit(i + 2))
        continue;
      std::string name = row[i + 1].ch;
      for (std::size_t j = i + 2; digit(j); ++j) name += row[j].ch;
      // The state is taken from the blank in front of the letter, not from the letter itself.
      found[name] = row[i].sgr;
    }
  }
  return found;
}

// Every PC colour as each kind of terminal gets it: 8 colours with bold for 8
// to 15, 16 colours (in both, brown is red but on the Linux console, whose
// colour 3 is brown), the nearest of the 256-colour cube and greys, and direct
// colour (whose numbers 0 to 7 are the terminal's own colours: black stays 0).
TEST_F(Terminal, ShowsThePcColours) {
  // The two numberings have red and blue exchanged: PC blue 1 is ANSI 4, PC red 4 is ANSI 1, and
  // so cyan 3 becomes 6 and brown 6 becomes 3.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour to ANSI colour
  // Only 6 itself turns to red. Its bright partner 14 goes through the table (14 & 7 is 6) and
  // gives 3, yellow.
  const auto ansi = [](int pc) { return pc == 6 ? 1 : kAnsi[pc & 7]; };
  // Cube entries are 16 + 36r + 6g + b with levels 0 to 5: brown, 170;85;0, is nearest to r 3, g
  // 1, b 0, which is 130. The two greys, 248 and 240, come from the grey ramp instead.
  static constexpr int k256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                   240, 63, 83, 87, 203, 207, 227, 231};
  static constexpr const char* kRgb[16] = {"0;0;0",     "0;0;170",    "0;170;0",    "0;170;170",
                                           "170;0;0",   "170;0;170",  "170;85;0",   "170;170;170",
                                           "85;85;85",  "85;85;255",  "85;255;85",  "85;255;255",
                                           "255;85;85", "255;85;255", "255;255;85", "255;255;255"};
  using Code = std::function<std::string(int pc, bool background)>;
  // The code function gives the expected SGR parameters for one colour; boldBright says that
  // colours 8 to 15 share the codes of 0 to 7 and differ from them by bold.
  struct Case {
    std::string term;
    std::string source;  // a terminal description of our own, or none
    bool boldBright;
    Code code;
  };
  const Case cases[] = {
      {"screen", "", true,
       [&](int pc, bool bg) { return (bg ? "4" : "3") + std::to_string(ansi(pc)); }},
      {"linux", "", true,
       [](int pc, bool bg) { return (bg ? "4" : "3") + std::to_string(kAnsi[pc & 7]); }},
      {"cadent-16color",
       "cadent-16color|tmux with 16 colours,\n\tcolors#16, pairs#256, use=tmux-256color,\n", false,
       [&](int pc, bool bg) {
         // Bright foregrounds have the 9x codes: 12 becomes 91. Backgrounds need no bright form,
         // as the samples use only 0 to 7 there.
         return (bg ? "4" : pc < 8 ? "3" : "9") + std::to_string(ansi(pc));
       }},
      {"tmux-256color", "", false,
       [](int pc, bool bg) { return (bg ? "48;5;" : "38;5;") + std::to_string(k256[pc]); }},
      {"cadent-direct",
       "cadent-direct|tmux with direct colour,\n\tRGB, colors#0x1000000, pairs#0x10000,\n"
       "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/"
       "%{255}%&%d:%p1%{255}%&%d%;m,\n"
       "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/"
       "%{255}%&%d:%p1%{255}%&%d%;m,\n"
       "\tuse=tmux-256color,\n",
       false,
       [](int pc, bool bg) {
         // Black packs to the number 0, which the description's "less than 8" branch sends as a
         // palette colour. Blue packs to 170 and so already takes the direct branch, giving
         // 38;2;0;0;170.
         return pc == 0 ? std::string(bg ? "40" : "30")
                        : (bg ? "48;2;" : "38;2;") + std::string(kRgb[pc]);
       }},
  };
  const testing_support::ScratchFolder scratch;
  const std::string terminfo = scratch.path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    std::string command = kDemo + " colours";
    if (!c.source.empty()) {
      const std::string source = terminfo + "/" + c.term + ".src";
      std::filesystem::create_directories(terminfo);
      std::ofstream(source) << c.source;
      int status = 0;
      // The -x option makes tic keep capabilities outside the standard set, which RGB is. The
      // compiled entry goes into the scratch folder, and TERMINFO on the demo's command line leads
      // there.
      const std::string out = e2e::runShell("tic -x -o " + terminfo + " " + source, &status);
      ASSERT_EQ(status, 0) << out;
      command = "TERMINFO=" + terminfo + " " + command;
    }
    TmuxSession session;
    SessionOptions o;
    o.term = c.term;
    session.start(command, o);
    // 25 samples make a complete screen: f0 to f15, f31, and b0 to b7. Waiting for the bottom line
    // alone could accept a capture with samples still to come.
    ASSERT_TRUE(session.waitForScreen([](const std::string& screen) {
      return samples(screen).size() == 25 && screen.find(" Hit q to exit") != std::string::npos;
    })) << session.lastScreen();
    auto shown = samples(session.lastScreen());
    // Builds the expected state from PC colours. On a terminal with boldBright, foreground 14 is
    // expected as code 33 with bold.
    const auto expect = [&](int fg, int bg, bool blink) {
      return Shown{c.code(fg, false), c.code(bg, true), c.boldBright && fg >= 8, blink};
    };
    for (int n = 0; n < 16; ++n)
      EXPECT_EQ(shown["f" + std::to_string(n)], expect(n, 1, false)) << "f" << n;
    // 31 is 16 + 15: the 16 asks for blinking, and the colour left is 15.
    EXPECT_EQ(shown["f31"], expect(15, 4, true));
    for (int n = 0; n < 8; ++n)
      EXPECT_EQ(shown["b" + std::to_string(n)], expect(14, n, false)) << "b" << n;
  }
}

// Alt+P, Alt+[ and Alt+] begin as a terminal's answers begin, and are keys.
TEST_F(Terminal, KeysArriveAsPcKeys) {
  startDemo();
  // The demo echoes two numbers: a character code and 0, or 0 and a scan code for keys without a
  // character. Alt+X is therefore 0 45, while Alt+[ and Alt+] are expected as their bare
  // characters, 91 and 93.
  const std::pair<const char*, const char*> cases[] = {
      {"F1", "key 0 59"},    {"F10", "key 0 68"},    {"F11", "key 0 133"},  {"F12", "key 0 134"},
      {"Home", "key 0 71"},  {"Up", "key 0 72"},     {"PPage", "key 0 73"}, {"Left", "key 0 75"},
      {"Right", "key 0 77"}, {"End", "key 0 79"},    {"Down", "key 0 80"},  {"NPage", "key 0 81"},
      {"IC", "key 0 82"},    {"DC", "key 0 83"},     {"Enter", "key 13 0"}, {"BSpace", "key 8 0"},
      {"Tab", "key 9 0"},    {"Escape", "key 27 0"}, {"a", "key 97 0"},     {"M-x", "key 0 45"},
      {"C-s", "key 19 0"},   {"M-P", "key 0 25"},    {"M-[", "key 91 0"},   {"M-]", "key 93 0"},
  };
  for (const auto& [key, echo] : cases) {
    tmux.sendKeys(key);
    // Each echo is a new last line; wait for it there.
    EXPECT_TRUE(tmux.waitUntil([&](const std::string& screen) {
      // Comparing the line end as well keeps a longer number from passing for a shorter one, as
      // "key 0 71" would for "key 0 7".
      const auto at = screen.rfind("key ");
      return at != std::string::npos &&
             screen.compare(at, std::string(echo).size() + 1, echo + std::string("\n")) == 0;
    })) << key
        << "\n"
        << tmux.lastScreen();
  }
}

TEST_F(Terminal, TypedUnicodeArrivesAsItsCodePage437Code) {
  startDemo();
  tmux.sendText("é");
  EXPECT_TRUE(tmux.waitFor("key 130 0")) << tmux.lastScreen();
}

TEST_F(Terminal, SmallTerminalShowsTheNoticeAndThenTheScreenIntact) {
  struct Case {
    int width, height;
  };
  // Each size is short by exactly one, first in rows and then in columns, so both limits are
  // tested at their edge.
  for (const Case& c : {Case{80, 24}, Case{79, 25}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TmuxSession session;
    SessionOptions o;
    o.width = c.width;
    o.height = c.height;
    session.start(kDemo, o);
    ASSERT_TRUE(session.waitFor(kNotice)) << session.lastScreen();
    // The notice must stand alone, with no part of the demo's screen drawn around it.
    EXPECT_EQ(session.capture().find("TERMINAL"), std::string::npos);
    session.resize(80, 25);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find("TERMINAL DEMO"), 0u) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find(kNotice), std::string::npos);
    // A key after the resize shows that the program reads input again, besides having drawn its
    // screen.
    session.sendKeys("F2");
    EXPECT_TRUE(session.waitFor("key 0 60")) << session.lastScreen();
  }
}

TEST_F(Terminal, ShrinkingWhileRunningKeepsTheScreen) {
  startDemo();
  // The echo of F3 is text that was not on the first screen, so finding it after the resize proves
  // that the current contents were kept and not just the start-up screen drawn anew.
  tmux.sendKeys("F3");
  ASSERT_TRUE(tmux.waitFor("key 0 61"));
  tmux.resize(60, 20);
  ASSERT_TRUE(tmux.waitFor("Please enlarge the terminal")) << tmux.lastScreen();
  tmux.resize(100, 30);
  // Until the screen is drawn again whole, which the pane may show half done.
  ASSERT_TRUE(tmux.waitUntil([](const std::string& s) {
    return s.find("key 0 61") != std::string::npos &&
           s.find("\n Hit q to exit") != std::string::npos;
  })) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("TERMINAL DEMO"), 0u) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("\n Hit q to exit"), std::string::npos) << tmux.lastScreen();
}

TEST_F(Terminal, ChildProgramGetsTheTerminalAndTheScreenComesBack) {
  startDemo();
  tmux.sendKeys("s");
  // "icanon" is the line-by-line input mode: the child must find the terminal in its ordinary
  // state, not in the one the demo reads single keys with.
  ASSERT_TRUE(tmux.waitFor("CHILD: icanon")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("TERMINAL DEMO"), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("child 0")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("TERMINAL DEMO"), 0u) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("CHILD:"), std::string::npos) << tmux.lastScreen();
  // Only a working key mode turns F5 into a scan code, so this checks that the input modes came
  // back along with the screen.
  tmux.sendKeys("F5");
  EXPECT_TRUE(tmux.waitFor("key 0 63")) << tmux.lastScreen();
}

// Every way out gives the terminal back in its modes; normal ends leave the
// last screen readable.
TEST_F(Terminal, EveryEndingRestoresTheTerminal) {
  struct Case {
    const char* key;
    int status;
    const char* after;  // shown once the program has ended
  };
  // 130 is 128 + 2, the shell's way of reporting an end by SIGINT; the crash is expected in the
  // same form, with SIGSEGV.
  for (const Case& c :
       {Case{"q", 0, "key 113 0"}, Case{"e", 3, "key 101 0"},
        Case{"C-c", 130, "Break: DEMO stopped."}, Case{"c", 128 + SIGSEGV, "EXIT:"}}) {
    SCOPED_TRACE(c.key);
    TmuxSession session;
    session.start(kDemo);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    session.sendKeys(c.key);
    EXPECT_EQ(session.exitStatus(), c.status) << session.lastScreen();
    EXPECT_NE(session.lastScreen().find(c.after), std::string::npos) << session.lastScreen();
    EXPECT_TRUE(e2e::modesRestored(session.modes()));
  }
}

TEST_F(Terminal, TerminationSignalsRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TmuxSession session;
    session.start(kDemo);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    const long pid = e2e::numberAfter(session.capture(), "pid ");
    // Must hold before the kill below: a pid of 0 or -1 would signal a whole group of processes,
    // the test's own included.
    ASSERT_GT(pid, 1) << session.lastScreen();
    ASSERT_EQ(kill(static_cast<pid_t>(pid), sig), 0);
    EXPECT_EQ(session.exitStatus(), 128 + sig) << session.lastScreen();
    EXPECT_TRUE(e2e::modesRestored(session.modes()));
  }
}

TEST_F(Terminal, HoldKeyStopsTheOutputUntilTheNextKey) {
  startDemo("stream 60");
  auto lastLine = [](const std::string& screen) { return e2e::numberAfter(screen, "line ", true); };
  tmux.sendKeys("C-s");
  // Held: the pane stops changing (a line comes every 50 ms otherwise).
  std::string before = tmux.capture();
  // Each round compares the pane with the previous capture and then sleeps 300 ms, time for about
  // six lines. Two equal captures in a row therefore mean that the output stands still.
  ASSERT_TRUE(tmux.waitUntil([&](const std::string& screen) {
    if (screen == before) return true;
    before = screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return false;
  }));
  const long held = lastLine(before);
  // Shows that the output was stopped and had not simply reached its end at 60, and leaves at
  // least ten lines for the steps that follow.
  ASSERT_LT(held, 50);
  // The key that lets the output go on is consumed; a key typed while the
  // output runs waits for the program's next key wait.
  tmux.sendKeys("a");
  // Waits until three more lines have come, so that "b" is typed while the output is really
  // running again.
  ASSERT_TRUE(tmux.waitUntil([&](const std::string& screen) {
    return lastLine(screen) > held + 2;
  })) << tmux.lastScreen();
  tmux.sendKeys("b");
  ASSERT_TRUE(tmux.waitFor("first key ")) << tmux.lastScreen();
  // 98 is "b". If the key that released the output had been kept, 97 for "a" would come first.
  EXPECT_NE(tmux.lastScreen().find("first key 98"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(lastLine(tmux.lastScreen()), 60);
}

TEST(TerminalStart, StandardInputNotATerminalGivesStatus2) {
  int status = -1;
  // Comparing the whole output, not searching it, also rules out any escape sequence before or
  // after the message.
  const std::string out = e2e::runShell(kDemo + " </dev/null", &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "DEMO: standard input is not a terminal\n");
}

// TERM comes from outside: the refusal names it quoted, and the terminal keeps its title and
// its text.
TEST(TerminalStart, AnUnusableTerminalIsNamedQuotedAndTheTerminalLeftAsItWas) {
  TmuxSession tmux;
  // The shell's printf turns the escapes into real control bytes: TERM then holds a sequence that
  // sets the title to PWNED and one that clears the screen. The width of 200 keeps the refusal on
  // one line for the search below.
  const auto status = e2e::runAfterEarlierText(
      tmux, "TERM=\"$(printf 'x\\033]0;PWNED\\007\\033[2J')\" " + kDemo, {.width = 200});
  ASSERT_EQ(status, 2) << tmux.lastScreen();
  // The control bytes must come out as visible text, ESC as \033 and BEL as \a.
  EXPECT_NE(tmux.screen().find("DEMO: cannot use this terminal (TERM=x\\033]0;PWNED\\a\\033[2J)"),
            std::string::npos)
      << tmux.screen();
  EXPECT_TRUE(e2e::leftAsItWas(tmux, "PWNED"));
}

}  // namespace
