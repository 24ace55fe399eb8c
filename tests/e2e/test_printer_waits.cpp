// The printer program and printer destinations that are slow, stuck or
// failing: nothing hangs out of sight or deaf to the break, and what a printer
// command says reaches the user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "process_watch.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::shellQuote;

const std::string kCadentLp = std::string(CADENT_BIN_DIR) + "/cadentlp";

using e2e::alive;
using e2e::pidIn;
using e2e::slurp;

// A key (tmux names, or literal text) and what the pane shows after it.
struct Step {
  std::string keys;
  bool literal;
  std::string shown;
};

const std::vector<Step> kToTheEditor = {{"", false, " To begin, hit a key "},
                                        {"q", true, "Hit a key to continue or Escape to exit."},
                                        {"q", true, "MAKE A DISK FILE, hit Return:"},
                                        {"Enter", false, "(ESCAPE AT ANY TIME to abort)"}};
// Two letters typed: the first bytes for the printer.
const std::vector<Step> kTwoLetters = {{"AB", true, "AB"},
                                       {"Enter", false, "Otherwise hit Return     ?"}};
const std::vector<Step> kToTheQuestion = {
    {"Enter", false, "hit a key for each series."},
    {"q", true, "2 Letters entered."},
    {"q", true, "Plaintext, +4 is:"},
    {"Escape", false, "To quit enter X, or to start over enter S.?"},
    {"X", true, "S.? X"},
    {"Enter", false, "Are you sure?"}};

class PrinterWaits : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = e2e::makeTempFolder("cadentlp-waits"); }
  void TearDown() override {
    if (const pid_t pid = commandPid(); alive(pid)) kill(pid, SIGKILL);
    if (reader_ >= 0) close(reader_);
    fs::remove_all(dir_);
  }
  // The program in the pane with `printer` as CADENTLP_PRINTER (none: the
  // default), its standard error in the file err.
  void start(const std::string& printer) {
    const std::string env = printer.empty() ? "" : "CADENTLP_PRINTER=" + shellQuote(printer) + " ";
    tmux().start("cd " + shellQuote(dir_.string()) + " && " + env + shellQuote(kCadentLp) +
                 " 2>err");
  }
  void send(const Step& s) {
    if (s.keys.empty()) return;
    if (s.literal) {
      tmux().sendText(s.keys);
    } else {
      tmux().sendKeys(s.keys);
    }
  }
  // The steps in turn; with `until`, only until the pane shows that text.
  void play(const std::vector<Step>& steps, const std::string& until = "") {
    for (const Step& s : steps) {
      send(s);
      ASSERT_TRUE(tmux().waitUntil([&](const std::string& pane) {
        return pane.find(s.shown) != std::string::npos ||
               (!until.empty() && pane.find(until) != std::string::npos);
      })) << s.shown
          << "\n"
          << tmux().lastScreen();
      if (!until.empty() && tmux().lastScreen().find(until) != std::string::npos) return;
    }
    if (!until.empty()) {
      ASSERT_TRUE(tmux().waitFor(until)) << tmux().lastScreen();
    }
  }
  // The fatal report drops keys that come in its first moment: a key until
  // the program has ended.
  void answerTheReport() {
    ASSERT_TRUE(tmux().waitFor("Hit any key to return to system")) << tmux().lastScreen();
    for (int i = 0; i < 50 && !tmux().waitFor("MODES:", false, 200ms); ++i) tmux().sendText("k");
  }
  // A printer command whose shell records its pid, then runs `command`.
  std::string recordedCommand(const std::string& command) const {
    return "|echo $$ > " + (dir_ / "command.pid").string() + "; " + command;
  }
  pid_t commandPid() const { return pidIn(dir_ / "command.pid"); }
  std::string errors() const { return slurp(dir_ / "err"); }
  void expectEndsWithin(std::chrono::milliseconds limit, int status) {
    const auto from = std::chrono::steady_clock::now();
    EXPECT_EQ(tmux().exitStatus(), status) << tmux().lastScreen();
    EXPECT_LT(std::chrono::steady_clock::now() - from, limit) << "the program did not end at once";
  }

  // A new folder and a new tmux server, for a second case in one test.
  void afresh() {
    TearDown();
    SetUp();
    session_.emplace();
  }
  e2e::TmuxSession& tmux() { return *session_; }

  fs::path dir_;
  int reader_ = -1;
  std::optional<e2e::TmuxSession> session_{std::in_place};
};

// A FIFO that nothing reads would block the first print for good.
TEST_F(PrinterWaits, AFifoNothingReadsIsDeviceUnavailable) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "CADENTLP_PRINTER" : "LPT1.PRN");
    afresh();
    ASSERT_EQ(mkfifo((dir_ / (named ? "fifo" : "LPT1.PRN")).c_str(), 0600), 0);
    start(named ? (dir_ / "fifo").string() : "");
    ASSERT_NO_FATAL_FAILURE(play(kToTheEditor));
    tmux().sendText("AB");
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor("Device unavailable")) << tmux().lastScreen();
    ASSERT_NO_FATAL_FAILURE(answerTheReport());
    EXPECT_EQ(tmux().exitStatus(), 1) << tmux().lastScreen();
  }
}

// A FIFO whose reader takes nothing: once its buffer is full the program
// waits on it, and the break still ends the program.
TEST_F(PrinterWaits, TheBreakWorksWhileTheProgramWaitsOnThePrinter) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  reader_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader_, 0);
  std::string letters;
  for (int i = 0; i < 20000; ++i) letters += "ABCDEFGHIKLMNOPQRSTVY"[i % 21];
  std::ofstream(dir_ / "BIG") << letters << "," << letters << "\r\n";
  start(fifo.string());
  ASSERT_NO_FATAL_FAILURE(play({kToTheEditor[0],
                                kToTheEditor[1],
                                {"q", true, "To read a disk file"},
                                {"D", true, ""},
                                {"Enter", false, "Enter name of file to read"},
                                {"BIG", true, "BIG"},
                                {"Enter", false, "To reverse ciphertext enter D"},
                                {"Enter", false, ""}}));
  // The reader's buffer full: the program now waits for room.
  ASSERT_TRUE(tmux().waitUntil([&](const std::string&) {
    int pending = 0;
    return ioctl(reader_, FIONREAD, &pending) == 0 && pending >= 60 * 1024;
  }));
  tmux().sendKeys("C-c");
  expectEndsWithin(5s, 130);
  EXPECT_NE(errors().find("Break: CADENTLP stopped."), std::string::npos) << errors();
}

// At the end the program waits for the printer command: the last screen is
// drawn first, a line says what the program waits for, and the break ends the
// command and the program at once.
TEST_F(PrinterWaits, AtTheEndAWaitForTheCommandIsShownAndTheBreakEndsIt) {
  struct Case {
    std::string command;
    bool breakIt;
    int status;
  };
  // It takes all its input first: it goes on running only once the program
  // has reached its end.
  for (const Case& c :
       {Case{"cat >/dev/null; sleep 30", true, 130}, Case{"cat >/dev/null; sleep 3", false, 0}}) {
    SCOPED_TRACE(c.command);
    afresh();
    start(recordedCommand(c.command));
    ASSERT_NO_FATAL_FAILURE(play(kToTheEditor));
    ASSERT_NO_FATAL_FAILURE(play(kTwoLetters));
    ASSERT_NO_FATAL_FAILURE(play(kToTheQuestion));
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitUntil([](const std::string& s) {
      return s.find("CADENTLP.EXE terminated.") != std::string::npos &&
             s.find("Ctrl+C") != std::string::npos;
    })) << tmux().lastScreen();
    if (c.breakIt) tmux().sendKeys("C-c");
    expectEndsWithin(c.breakIt ? 5s : 10s, c.status);
    EXPECT_FALSE(alive(commandPid())) << "the command outlived the program";
    EXPECT_EQ(tmux().lastScreen().find("Ctrl+C"), std::string::npos)
        << "the wait's line stays on the last screen";
  }
}

TEST_F(PrinterWaits, AfterABreakTheProgramDoesNotWaitForTheCommand) {
  start(recordedCommand("sleep 30"));
  ASSERT_NO_FATAL_FAILURE(play(kToTheEditor));
  ASSERT_NO_FATAL_FAILURE(play(kTwoLetters));
  ASSERT_TRUE(alive(commandPid()));
  tmux().sendKeys("C-c");
  expectEndsWithin(5s, 130);
  EXPECT_FALSE(alive(commandPid())) << "the command outlived the program";
}

// What the command writes to its standard error is shown once the program
// has ended, and the closing line says that it failed and how.  The one that
// reads nothing fails at a write or at the end, whichever comes first.
TEST_F(PrinterWaits, TheCommandsMessagesAndItsFailureReachTheUser) {
  const std::string message = "lp: The printer or class does not exist.";
  for (const std::string reading : {"", "cat >/dev/null; "}) {
    SCOPED_TRACE(reading);
    afresh();
    start("|" + reading + "echo '" + message + "' >&2; exit 3");
    ASSERT_NO_FATAL_FAILURE(play(kToTheEditor));
    std::vector<Step> steps = kTwoLetters;
    steps.insert(steps.end(), kToTheQuestion.begin(), kToTheQuestion.end());
    steps.push_back({"Enter", false, "Device I/O error"});
    ASSERT_NO_FATAL_FAILURE(play(steps, "Device I/O error"));
    ASSERT_NO_FATAL_FAILURE(answerTheReport());
    EXPECT_EQ(tmux().exitStatus(), 1) << tmux().lastScreen();
    const std::string err = errors();
    EXPECT_NE(err.find(message + "\n"), std::string::npos) << err;
    EXPECT_NE(err.find("status 3"), std::string::npos)
        << "the closing line gives the failure: " << err;
    EXPECT_LT(err.find(message), err.find("status 3")) << err;
  }
}

}  // namespace
