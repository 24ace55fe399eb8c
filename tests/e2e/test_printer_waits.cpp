// Printer destinations that are slow, stuck or failing: no hidden hang, and their messages shown.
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

#include "support/process_watch.h"
#include "support/scratch_folder.h"
#include "support/text.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::shellQuote;

const std::string kCadentLp = std::string(CADENT_BIN_DIR) + "/cadentlp";

using e2e::alive;
using e2e::pidIn;
using e2e::play;
using e2e::slurp;
using e2e::Step;

const std::vector<Step> kToTheEditor = {{"", "", " To begin, hit a key "},
                                        {"q", "", "Hit a key to continue or Escape to exit."},
                                        {"q", "", "MAKE A DISK FILE, hit Return:"},
                                        {"", "Enter", "(ESCAPE AT ANY TIME to abort)"}};
// Two letters typed: the first bytes for the printer.
const std::vector<Step> kTwoLetters = {{"AB", "", "AB"},
                                       {"", "Enter", "Otherwise hit Return     ?"}};
const std::vector<Step> kToTheQuestion = {
    {"", "Enter", "hit a key for each series."},
    {"q", "", "2 Letters entered."},
    {"q", "", "Plaintext, +4 is:"},
    {"", "Escape", "To quit enter X, or to start over enter S.?"},
    {"X", "", "S.? X"},
    {"", "Enter", "Are you sure?"}};

class PrinterWaits : public ::testing::Test {
 protected:
  void TearDown() override {
    if (const pid_t pid = commandPid(); alive(pid)) kill(pid, SIGKILL);
    if (reader_ >= 0) close(reader_);
    reader_ = -1;
  }
  // The program in the pane with `printer` as CADENTLP_PRINTER (none: the
  // default), its standard error in the file err.
  void start(const std::string& printer) {
    const std::string env = printer.empty() ? "" : "CADENTLP_PRINTER=" + shellQuote(printer) + " ";
    tmux().start("cd " + shellQuote(dir_.string()) + " && " + env + shellQuote(kCadentLp) +
                 " 2>err");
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
    session_.reset();
    folder_.emplace();
    dir_ = folder_->path();
    session_.emplace();
  }
  e2e::TmuxSession& tmux() { return *session_; }

  std::optional<testing_support::ScratchFolder> folder_{std::in_place};
  fs::path dir_ = folder_->path();
  int reader_ = -1;
  std::optional<e2e::TmuxSession> session_{std::in_place};  // ends before its folder goes
};

// A FIFO that nothing reads would block the first print for good.
TEST_F(PrinterWaits, AFifoNothingReadsIsDeviceUnavailable) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "CADENTLP_PRINTER" : "LPT1.PRN");
    afresh();
    ASSERT_EQ(mkfifo((dir_ / (named ? "fifo" : "LPT1.PRN")).c_str(), 0600), 0);
    start(named ? (dir_ / "fifo").string() : "");
    ASSERT_TRUE(play(tmux(), kToTheEditor));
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
  const std::string letters = testing_support::alphabetRun(20000);
  std::ofstream(dir_ / "BIG") << letters << "," << letters << "\r\n";
  start(fifo.string());
  ASSERT_TRUE(play(tmux(), {kToTheEditor[0],
                            kToTheEditor[1],
                            {"q", "", "To read a disk file"},
                            {"D", "", ""},
                            {"", "Enter", "Enter name of file to read"},
                            {"BIG", "", "BIG"},
                            {"", "Enter", "To reverse ciphertext enter D"},
                            {"", "Enter", ""}}));
  // The reader's buffer full: the program now waits for room.
  ASSERT_TRUE(tmux().waitUntil([&](const std::string&) {
    int pending = 0;
    return ioctl(reader_, FIONREAD, &pending) == 0 && pending >= 60 * 1024;
  }));
  tmux().sendKeys("C-c");
  expectEndsWithin(e2e::kLoadedMachineDeadline, 130);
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
    ASSERT_TRUE(play(tmux(), kToTheEditor));
    ASSERT_TRUE(play(tmux(), kTwoLetters));
    ASSERT_TRUE(play(tmux(), kToTheQuestion));
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitUntil([](const std::string& s) {
      return s.find("CADENTLP.EXE terminated.") != std::string::npos &&
             s.find("Ctrl+C") != std::string::npos;
    })) << tmux().lastScreen();
    if (c.breakIt) tmux().sendKeys("C-c");
    expectEndsWithin(e2e::kLoadedMachineDeadline, c.status);
    EXPECT_FALSE(alive(commandPid())) << "the command outlived the program";
    EXPECT_EQ(tmux().lastScreen().find("Ctrl+C"), std::string::npos)
        << "the wait's line stays on the last screen";
  }
}

// SIGKILL leaves the program no way to act, yet nothing it started outlives
// it: neither the command's shell nor what the shell runs.
TEST_F(PrinterWaits, NothingOfTheCommandOutlivesTheProgramKilled) {
  const std::string printer = "|cat >/dev/null; sleep 1002";
  tmux().start("cd " + shellQuote(dir_.string()) + " && CADENTLP_PRINTER=" + shellQuote(printer) +
               " sh -c 'echo $$ > program.pid; exec " + kCadentLp + "' 2>err");
  ASSERT_TRUE(play(tmux(), kToTheEditor));
  ASSERT_TRUE(play(tmux(), kTwoLetters));
  ASSERT_TRUE(play(tmux(), kToTheQuestion));
  tmux().sendKeys("Enter");
  ASSERT_TRUE(tmux().waitFor("Ctrl+C")) << tmux().lastScreen();
  const pid_t program = pidIn(dir_ / "program.pid");
  std::vector<pid_t> tree;
  ASSERT_TRUE(e2e::within(e2e::kLoadedMachineDeadline, [&] {
    tree = e2e::descendants(program);
    for (pid_t pid : tree)
      if (e2e::procFile(pid, "comm") == "sleep\n") return true;
    return false;
  })) << "the command has not reached its sleep";
  ASSERT_EQ(kill(program, SIGKILL), 0);
  for (pid_t pid : tree)
    EXPECT_TRUE(e2e::endsWithin(pid, e2e::kLoadedMachineDeadline))
        << pid << " outlived the program";
  for (pid_t pid : tree)
    if (alive(pid)) kill(pid, SIGKILL);
}

TEST_F(PrinterWaits, AfterABreakTheProgramDoesNotWaitForTheCommand) {
  start(recordedCommand("sleep 30"));
  ASSERT_TRUE(play(tmux(), kToTheEditor));
  ASSERT_TRUE(play(tmux(), kTwoLetters));
  ASSERT_TRUE(alive(commandPid()));
  tmux().sendKeys("C-c");
  expectEndsWithin(e2e::kLoadedMachineDeadline, 130);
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
    ASSERT_TRUE(play(tmux(), kToTheEditor));
    std::vector<Step> steps = kTwoLetters;
    steps.insert(steps.end(), kToTheQuestion.begin(), kToTheQuestion.end());
    steps.push_back({"", "Enter", "Device I/O error"});
    ASSERT_TRUE(play(tmux(), steps, "Device I/O error"));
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
