// Nothing the screen program starts outlives it: a grandchild that the index
// program starts in a process group of its own is ended on every way out,
// and the index program learns of the program's death even by SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/process_watch.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kCadent = std::string(CADENT_BIN_DIR) + "/cadent";
const std::string kTitleKey = " To begin, hit a key ";

class Descendants : public ::testing::Test {
 protected:
  void TearDown() override {
    for (pid_t pid : watched_)
      if (e2e::alive(pid)) kill(pid, SIGKILL);
  }

  // The index program is a script that starts `sleep` as a job of its own
  // (set -m), which a signal to the script's group does not reach.
  void seekerScript(const std::string& then) {
    std::ofstream(dir_ / "SEEKER") << "#!/bin/sh\nset -m\nsleep 1000 &\necho $! > grandchild.pid\n"
                                   << then << "\n";
    fs::permissions(dir_ / "SEEKER", fs::perms::owner_all);
  }
  // From an interactive bash, which stays when the program has gone.
  void start() {
    tmux().start("cd " + e2e::shellQuote(dir_.string()) +
                 " && HISTFILE=/dev/null PS1='shell> ' bash --norc --noprofile -i");
    ASSERT_TRUE(tmux().waitFor("shell>")) << tmux().lastScreen();
    tmux().sendText("sh -c 'echo $$ > cadent.pid; exec " + kCadent + "'; echo \"status:$?\"");
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor(kTitleKey)) << tmux().lastScreen();
    program_ = e2e::pidIn(dir_ / "cadent.pid");
    watched_.push_back(program_);
  }
  // From the title through the information screen to the index program.
  void indexProgram(const std::string& shows) {
    tmux().sendKeys("m");
    ASSERT_TRUE(tmux().waitFor(" (To select B, the file SEEKER.EXE")) << tmux().lastScreen();
    tmux().sendKeys("b");
    ASSERT_TRUE(tmux().waitFor(shows)) << tmux().lastScreen();
  }
  // A new folder and a new tmux server, for a second case in one test.
  void afresh() {
    TearDown();
    watched_.clear();
    SetUp();
    session_.emplace();
  }
  pid_t grandchild() {
    EXPECT_TRUE(tmux().waitUntil([&](const std::string&) {
      return e2e::alive(e2e::pidIn(dir_ / "grandchild.pid"));
    })) << "no grandchild";
    const pid_t pid = e2e::pidIn(dir_ / "grandchild.pid");
    watched_.push_back(pid);
    return pid;
  }

  e2e::TmuxSession& tmux() { return *session_; }

  testing_support::ScratchFolder scratch_;
  const fs::path dir_ = scratch_.path();
  std::optional<e2e::TmuxSession> session_{std::in_place};
  pid_t program_ = -1;
  std::vector<pid_t> watched_;
};

// Also SIGKILL, which leaves the program no way to act: nothing of the tree
// below it survives.
TEST_F(Descendants, ATerminationSignalEndsAGrandchildInAGroupOfItsOwn) {
  for (int sig : {SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(sig);
    afresh();
    seekerScript("echo SEEKER-UP; read answer");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(indexProgram("SEEKER-UP"));
    const pid_t below = grandchild();
    const std::vector<pid_t> tree = e2e::descendants(program_);
    watched_.insert(watched_.end(), tree.begin(), tree.end());
    ASSERT_EQ(kill(program_, sig), 0);
    EXPECT_TRUE(e2e::endsWithin(program_, e2e::kLoadedMachineDeadline))
        << "the program did not end";
    EXPECT_TRUE(e2e::endsWithin(below, e2e::kLoadedMachineDeadline))
        << "the grandchild outlived the program";
    for (pid_t pid : tree)
      EXPECT_TRUE(e2e::endsWithin(pid, e2e::kLoadedMachineDeadline))
          << pid << " outlived the program";
  }
}

// The index program has ended and left its job running: it goes when the
// program does, also at a break, and also by SIGKILL.
TEST_F(Descendants, AnEndAfterTheIndexProgramEndsWhatItLeftRunning) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "SIGKILL" : "the break");
    afresh();
    seekerScript("exit 0");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(indexProgram(kTitleKey));
    const pid_t below = grandchild();
    ASSERT_TRUE(tmux().waitForScreen([](const std::string& s) {
      return s.find(kTitleKey) != std::string::npos;
    })) << tmux().screen();
    if (killed) {
      ASSERT_EQ(kill(program_, SIGKILL), 0);
    } else {
      tmux().sendKeys("C-c");
      EXPECT_TRUE(tmux().waitFor("status:130")) << tmux().lastScreen();
    }
    EXPECT_TRUE(e2e::endsWithin(below, e2e::kLoadedMachineDeadline))
        << "what the index program left outlived the program";
  }
}

// SIGKILL leaves the program no way to act: the index program itself learns
// of its parent's death and ends without waiting for a key.
TEST_F(Descendants, TheIndexProgramEndsWhenTheProgramIsKilled) {
  fs::copy_file(fs::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN", dir_ / "HIDDEN");
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(indexProgram("Enter name of file to index (Return to exit)?"));
  const std::vector<pid_t> below = e2e::descendants(program_);
  ASSERT_FALSE(below.empty());
  watched_.insert(watched_.end(), below.begin(), below.end());
  ASSERT_EQ(kill(program_, SIGKILL), 0);
  for (pid_t pid : below)
    EXPECT_TRUE(e2e::endsWithin(pid, e2e::kLoadedMachineDeadline))
        << pid << " outlived the program";
}

}  // namespace
