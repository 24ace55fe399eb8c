// The terminal layer end to end: a small demo program in a real terminal
// (tmux), driven by keys and read back from the pane.
#include <gtest/gtest.h>

#include <csignal>

#include "tmux_session.h"

namespace {

using e2e::SessionOptions;
using e2e::TmuxSession;

const std::string kDemo = std::string(CADENT_BIN_DIR) + "/terminal_demo";
const std::string kNotice = "Please enlarge the terminal to at least 80 columns and 25 rows.";

// The pane's terminal is back in the modes a shell uses (curses had them off).
void expectModesRestored(TmuxSession& session) {
  const std::string modes = session.modes();
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon", "opost"})
    EXPECT_NE(modes.find(std::string(" ") + mode + " "), std::string::npos)
        << mode << " not restored: " << modes;
}

class Terminal : public ::testing::Test {
 protected:
  void startDemo(const std::string& args = "") {
    tmux.start(kDemo + (args.empty() ? "" : " " + args));
    ASSERT_TRUE(tmux.waitFor(args.rfind("stream", 0) == 0 ? "line 1" : " Hit q to exit")) << tmux.lastScreen();
  }
  TmuxSession tmux;
};

TEST_F(Terminal, DrawsTheScreenWithCodePage437Glyphs) {
  struct Case {
    std::string locale, title, box;
  };
  for (const Case& c : {Case{"C.UTF-8", "TERMINAL DEMO ☺→♥", "╔══╗ ░▒▓█"},
                        Case{"C", "TERMINAL DEMO @>*", "+==+ .:##"}}) {
    SCOPED_TRACE(c.locale);
    TmuxSession session;
    SessionOptions o;
    o.locale = c.locale;
    session.start(kDemo, o);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    const std::string screen = session.capture();
    EXPECT_EQ(screen.find(c.title + "\n" + c.box + "\n"), 0u) << screen;
    EXPECT_NE(screen.find("RED"), std::string::npos);
    // Row 25 is the last line of the pane.
    EXPECT_NE(screen.find("\n Hit q to exit"), std::string::npos) << screen;
  }
}

TEST_F(Terminal, ShowsThePcColours) {
  struct Case {
    std::string term;
    std::string yellowOnBlue;  // 14 on 1
    std::string blink;         // 31 on 4: blinking white on red
  };
  for (const Case& c : {Case{"screen", "\x1b[1m\x1b[33m\x1b[44mTERMINAL", "\x1b[5m"},
                        Case{"screen-256color", "\x1b[93m\x1b[44mTERMINAL", "\x1b[5m"}}) {
    SCOPED_TRACE(c.term);
    TmuxSession session;
    SessionOptions o;
    o.term = c.term;
    session.start(kDemo, o);
    ASSERT_TRUE(session.waitFor("TERMINAL", true)) << session.lastScreen();
    const std::string screen = session.capture(true);
    EXPECT_NE(screen.find(c.yellowOnBlue), std::string::npos) << screen;
    const auto red = screen.find("RED"), blink = screen.find("BLINK");
    ASSERT_LT(red, blink) << screen;
    EXPECT_NE(screen.substr(red, blink - red).find(c.blink), std::string::npos) << screen;
  }
}

TEST_F(Terminal, KeysArriveAsPcKeys) {
  startDemo();
  const std::pair<const char*, const char*> cases[] = {
      {"F1", "key 0 59"},     {"F10", "key 0 68"},  {"F11", "key 0 133"}, {"F12", "key 0 134"},
      {"Home", "key 0 71"},   {"Up", "key 0 72"},   {"PPage", "key 0 73"}, {"Left", "key 0 75"},
      {"Right", "key 0 77"},  {"End", "key 0 79"},  {"Down", "key 0 80"}, {"NPage", "key 0 81"},
      {"IC", "key 0 82"},     {"DC", "key 0 83"},   {"Enter", "key 13 0"}, {"BSpace", "key 8 0"},
      {"Tab", "key 9 0"},     {"Escape", "key 27 0"}, {"a", "key 97 0"},  {"M-x", "key 0 45"},
      {"C-s", "key 19 0"},
  };
  for (const auto& [key, echo] : cases) {
    tmux.sendKeys(key);
    // Each echo is a new last line; wait for it there.
    EXPECT_TRUE(tmux.waitUntil([&](const std::string& screen) {
      const auto at = screen.rfind("key ");
      return at != std::string::npos && screen.compare(at, std::string(echo).size() + 1, echo + std::string("\n")) == 0;
    })) << key << "\n" << tmux.lastScreen();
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
  for (const Case& c : {Case{80, 24}, Case{79, 25}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TmuxSession session;
    SessionOptions o;
    o.width = c.width;
    o.height = c.height;
    session.start(kDemo, o);
    ASSERT_TRUE(session.waitFor(kNotice)) << session.lastScreen();
    EXPECT_EQ(session.capture().find("TERMINAL"), std::string::npos);
    session.resize(80, 25);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find("TERMINAL DEMO"), 0u) << session.lastScreen();
    EXPECT_EQ(session.lastScreen().find(kNotice), std::string::npos);
    session.sendKeys("F2");
    EXPECT_TRUE(session.waitFor("key 0 60")) << session.lastScreen();
  }
}

TEST_F(Terminal, ShrinkingWhileRunningKeepsTheScreen) {
  startDemo();
  tmux.sendKeys("F3");
  ASSERT_TRUE(tmux.waitFor("key 0 61"));
  tmux.resize(60, 20);
  ASSERT_TRUE(tmux.waitFor(kNotice.substr(0, 60))) << tmux.lastScreen();
  tmux.resize(100, 30);
  ASSERT_TRUE(tmux.waitFor("key 0 61")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("TERMINAL DEMO"), 0u) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("\n Hit q to exit"), std::string::npos) << tmux.lastScreen();
}

TEST_F(Terminal, ChildProgramGetsTheTerminalAndTheScreenComesBack) {
  startDemo();
  tmux.sendKeys("s");
  ASSERT_TRUE(tmux.waitFor("CHILD: icanon")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("TERMINAL DEMO"), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("child 0")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("TERMINAL DEMO"), 0u) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("CHILD:"), std::string::npos) << tmux.lastScreen();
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
  for (const Case& c : {Case{"q", 0, "key 113 0"}, Case{"e", 3, "key 101 0"},
                        Case{"C-c", 130, "Break: DEMO stopped."}, Case{"c", 128 + SIGSEGV, "EXIT:"}}) {
    SCOPED_TRACE(c.key);
    TmuxSession session;
    session.start(kDemo);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    session.sendKeys(c.key);
    EXPECT_EQ(session.exitStatus(), c.status) << session.lastScreen();
    EXPECT_NE(session.lastScreen().find(c.after), std::string::npos) << session.lastScreen();
    expectModesRestored(session);
  }
}

TEST_F(Terminal, TerminationSignalsRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TmuxSession session;
    session.start(kDemo);
    ASSERT_TRUE(session.waitFor(" Hit q to exit")) << session.lastScreen();
    const long pid = e2e::numberAfter(session.capture(), "pid ");
    ASSERT_GT(pid, 1) << session.lastScreen();
    ASSERT_EQ(kill(static_cast<pid_t>(pid), sig), 0);
    EXPECT_EQ(session.exitStatus(), 128 + sig) << session.lastScreen();
    expectModesRestored(session);
  }
}

TEST_F(Terminal, HoldKeyStopsTheOutputUntilTheNextKey) {
  startDemo("stream 60");
  auto lastLine = [](const std::string& screen) { return e2e::numberAfter(screen, "line ", true); };
  tmux.sendKeys("C-s");
  // Held: the pane stops changing (a line comes every 50 ms otherwise).
  std::string before = tmux.capture();
  ASSERT_TRUE(tmux.waitUntil([&](const std::string& screen) {
    if (screen == before) return true;
    before = screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return false;
  }));
  const long held = lastLine(before);
  ASSERT_LT(held, 50);
  // The key that lets the output go on is consumed; a key typed while the
  // output runs waits for the program's next key wait.
  tmux.sendKeys("a");
  ASSERT_TRUE(tmux.waitUntil([&](const std::string& screen) { return lastLine(screen) > held + 2; }))
      << tmux.lastScreen();
  tmux.sendKeys("b");
  ASSERT_TRUE(tmux.waitFor("first key ")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("first key 98"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(lastLine(tmux.lastScreen()), 60);
}

TEST(TerminalStart, StandardInputNotATerminalGivesStatus2) {
  int status = -1;
  const std::string out = e2e::runShell(kDemo + " </dev/null", &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "DEMO: standard input is not a terminal\n");
}

}  // namespace
