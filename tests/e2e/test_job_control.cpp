// The screen program and its index program as a job of an interactive bash:
// stopped with Ctrl+Z, a job sent on with bg stays stopped and the shell keeps
// the terminal; fg brings both back; a stopped job that is killed leaves the
// terminal with the shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/process_watch.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::lastLine;
using e2e::stateOf;
using e2e::within;

const std::string kCadent = std::string(CADENT_BIN_DIR) + "/cadent";
const std::string kFileQuestion = "Enter name of file to index (Return to exit)?";

// The foreground process group of the process's controlling terminal.
pid_t foregroundOf(pid_t pid) {
  const auto f = e2e::statFields(pid);
  return f.size() > 5 ? static_cast<pid_t>(std::stol(f[5])) : -1;
}

class JobControl : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN", dir_ / "HIDDEN");
  }
  void TearDown() override {
    for (pid_t pid : leftovers_)
      if (e2e::alive(pid)) kill(pid, SIGKILL);
  }

  // An interactive bash in the folder, then `cadent` from it and, from its
  // information screen, the index program; then Ctrl+Z.
  void stoppedAtTheIndexProgram() {
    ASSERT_TRUE(e2e::startShell(tmux_, dir_));
    type("echo $$ > shell.pid; sh -c 'echo $$ > cadent.pid; exec " + kCadent + "'");
    ASSERT_TRUE(tmux_.waitFor(" To begin, hit a key ")) << tmux_.lastScreen();
    shell_ = e2e::pidIn(dir_ / "shell.pid");
    cadent_ = e2e::pidIn(dir_ / "cadent.pid");
    tmux_.sendKeys("m");
    ASSERT_TRUE(tmux_.waitFor(" (To select B, the file SEEKER.EXE")) << tmux_.lastScreen();
    tmux_.sendKeys("b");
    ASSERT_TRUE(tmux_.waitFor(kFileQuestion)) << tmux_.lastScreen();
    leftovers_ = e2e::descendants(cadent_);
    leftovers_.push_back(cadent_);
    ASSERT_GE(leftovers_.size(), 2u) << "no index program below the screen program";
    tmux_.sendKeys("C-z");
    ASSERT_TRUE(tmux_.waitUntil([](const std::string& s) {
      return s.find("Stopped") != std::string::npos && lastLine(s) == "shell>";
    })) << tmux_.lastScreen();
    ASSERT_TRUE(within(e2e::kLoadedMachineDeadline, [&] { return allStopped(); }))
        << "the job did not stop whole";
  }

  void type(const std::string& line) { e2e::typeLine(tmux_, line); }
  bool allStopped() {
    for (pid_t pid : leftovers_)
      if (stateOf(pid) != 'T') return false;
    return true;
  }
  // A line typed at the prompt reaches the shell, which holds the terminal.
  void expectTheShellHasTheTerminal() {
    type("echo \"typed:\" hello");
    EXPECT_TRUE(tmux_.waitFor("\ntyped: hello\n")) << "the line did not reach the shell\n"
                                                   << tmux_.lastScreen();
    EXPECT_EQ(foregroundOf(shell_), shell_);
  }

  testing_support::ScratchFolder scratch_;
  const fs::path dir_ = scratch_.path();
  e2e::TmuxSession tmux_;
  pid_t shell_ = -1, cadent_ = -1;
  std::vector<pid_t> leftovers_;  // the job's processes: the program and what it started
};

TEST_F(JobControl, BgLeavesTheJobStoppedAndFgBringsBothBack) {
  ASSERT_NO_FATAL_FAILURE(stoppedAtTheIndexProgram());
  type("bg");
  ASSERT_NO_FATAL_FAILURE(expectTheShellHasTheTerminal());
  EXPECT_TRUE(within(e2e::kLoadedMachineDeadline, [&] { return allStopped(); }))
      << "the job went on in the background";
  EXPECT_EQ(foregroundOf(shell_), shell_) << "the terminal was taken from the shell";

  type("fg");
  // The index program has the terminal again and takes keys.
  ASSERT_TRUE(tmux_.waitForScreen([](const std::string& s) {
    return s.find(kFileQuestion) != std::string::npos && s.find("shell>") == std::string::npos;
  })) << tmux_.screen();
  type("HIDDEN");
  ASSERT_TRUE(tmux_.waitFor("Enter word to seek (Return for VELSO)?")) << tmux_.lastScreen();
  tmux_.sendKeys("Enter");
  ASSERT_TRUE(tmux_.waitFor("VELSO: 1 place found")) << tmux_.lastScreen();
  tmux_.sendKeys("Enter");
  ASSERT_TRUE(tmux_.waitForScreen([](const std::string& s) {
    return s.find(kFileQuestion) != std::string::npos && s.find("VELSO") == std::string::npos;
  })) << tmux_.screen();
  tmux_.sendKeys("Enter");
  ASSERT_TRUE(tmux_.waitForScreen([](const std::string& s) {
    return s.find(" To begin, hit a key ") != std::string::npos;
  })) << tmux_.screen();
  tmux_.sendKeys("C-c");
  ASSERT_TRUE(tmux_.waitUntil([](const std::string& s) { return lastLine(s) == "shell>"; }))
      << tmux_.lastScreen();
  expectTheShellHasTheTerminal();
}

TEST_F(JobControl, KillingTheStoppedJobLeavesTheTerminalWithTheShell) {
  ASSERT_NO_FATAL_FAILURE(stoppedAtTheIndexProgram());
  type("kill %1");
  for (pid_t pid : leftovers_)
    EXPECT_TRUE(e2e::endsWithin(pid, e2e::kLoadedMachineDeadline)) << pid << " outlived the job";
  expectTheShellHasTheTerminal();
  EXPECT_NE(tmux_.lastScreen().find("Terminated"), std::string::npos) << tmux_.lastScreen();
}

}  // namespace
