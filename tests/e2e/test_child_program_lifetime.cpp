// The index program under the screen program: a cleared screen, and it ends with the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "support/process_watch.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::shellQuote;

const std::string kCadent = std::string(CADENT_BIN_DIR) + "/cadent";

using e2e::alive;
using e2e::endsWithin;
using e2e::lastLine;
using e2e::pidIn;

class IndexProgramChild : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* f : {"seeker.pid", "reader.pid"})
      if (const pid_t pid = pidIn(dir_ / f); alive(pid)) kill(pid, SIGKILL);
  }
  // A new folder and a new tmux server, for a second case in one test.
  void afresh() {
    TearDown();
    session_.reset();
    folder_.emplace();
    dir_ = folder_->path();
    session_.emplace();
  }

  // The index program is a script in the working folder.
  void seekerScript(const std::string& body) {
    std::ofstream(dir_ / "SEEKER") << "#!/bin/sh\necho $$ > seeker.pid\n" << body << "\n";
    fs::permissions(dir_ / "SEEKER", fs::perms::owner_all);
  }
  std::string cadentCommand() const { return "sh -c 'echo $$ > pid; exec " + kCadent + "'"; }
  // From the title through the information screen to the index program.
  void toTheIndexProgram() {
    ASSERT_TRUE(tmux().waitFor(" To begin, hit a key ")) << tmux().lastScreen();
    tmux().sendKeys("m");
    ASSERT_TRUE(tmux().waitFor(" (To select B, the file SEEKER.EXE")) << tmux().lastScreen();
    tmux().sendKeys("b");
    ASSERT_TRUE(tmux().waitFor("SEEKER-UP")) << tmux().lastScreen();
  }
  e2e::TmuxSession& tmux() { return *session_; }

  std::optional<testing_support::ScratchFolder> folder_{std::in_place};
  fs::path dir_ = folder_->path();
  std::optional<e2e::TmuxSession> session_{std::in_place};  // ends before its folder goes
};

TEST_F(IndexProgramChild, StartsOnAClearedScreen) {
  seekerScript("echo SEEKER-UP; read answer");
  tmux().start("cd " + shellQuote(dir_.string()) + " && echo EARLIER-SHELL-TEXT && " +
               cadentCommand());
  ASSERT_NO_FATAL_FAILURE(toTheIndexProgram());
  const std::string shown = tmux().screen();
  EXPECT_EQ(shown.find("EARLIER-SHELL-TEXT"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("SEEKER-UP"), 0u) << "the child's text stands at the top\n" << shown;
  tmux().sendKeys("Enter");
  EXPECT_TRUE(tmux().waitFor(" To begin, hit a key ")) << tmux().lastScreen();
}

// Run from an interactive shell, as a user would.  The script's child reads
// the terminal; once the program has gone, the next line typed at the prompt
// must reach the shell.
TEST_F(IndexProgramChild, TerminationSignalsEndTheChildToo) {
  struct Case {
    int signal;
    const char* traps;  // what the script does to the signals first
  };
  for (const Case& c : {Case{SIGTERM, ""}, Case{SIGHUP, ""}, Case{SIGTERM, "trap '' TERM HUP"}}) {
    SCOPED_TRACE(std::to_string(c.signal) + " " + c.traps);
    afresh();
    seekerScript(std::string(c.traps) + "\necho SEEKER-UP\nsh -c 'echo $$ > reader.pid; exec cat'");
    tmux().start("cd " + shellQuote(dir_.string()) + " && PS1='shell> ' sh -i");
    ASSERT_TRUE(tmux().waitFor("shell>")) << tmux().lastScreen();
    tmux().sendText(cadentCommand());
    tmux().sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(toTheIndexProgram());
    ASSERT_TRUE(
        tmux().waitUntil([&](const std::string&) { return alive(pidIn(dir_ / "reader.pid")); }));
    const pid_t program = pidIn(dir_ / "pid"), seeker = pidIn(dir_ / "seeker.pid"),
                reader = pidIn(dir_ / "reader.pid");

    ASSERT_EQ(kill(program, c.signal), 0);
    EXPECT_TRUE(endsWithin(program, e2e::kLoadedMachineDeadline)) << "the program did not end";
    EXPECT_TRUE(endsWithin(seeker, e2e::kLoadedMachineDeadline))
        << "the child outlived the program";
    EXPECT_TRUE(endsWithin(reader, e2e::kLoadedMachineDeadline))
        << "the child's own child outlived the program";
    ASSERT_TRUE(tmux().waitUntil([](const std::string& s) { return lastLine(s) == "shell>"; }))
        << tmux().lastScreen();
    tmux().sendText("echo \"typed:\" hello");
    tmux().sendKeys("Enter");
    EXPECT_TRUE(tmux().waitFor("\ntyped: hello\n")) << "the line did not reach the shell\n"
                                                    << tmux().lastScreen();
  }
}

// The child has the terminal as a job has it: Ctrl+Z stops the program with
// it, and fg brings both back.
TEST_F(IndexProgramChild, CtrlZStopsTheProgramWithItsChildAndFgBringsThemBack) {
  seekerScript("echo SEEKER-UP; read line; echo \"got $line\"; read line");
  tmux().start("cd " + shellQuote(dir_.string()) + " && PS1='shell> ' sh -i");
  ASSERT_TRUE(tmux().waitFor("shell>")) << tmux().lastScreen();
  tmux().sendText(cadentCommand());
  tmux().sendKeys("Enter");
  ASSERT_NO_FATAL_FAILURE(toTheIndexProgram());
  tmux().sendKeys("C-z");
  ASSERT_TRUE(tmux().waitFor("Stopped")) << tmux().lastScreen();
  ASSERT_TRUE(tmux().waitUntil([](const std::string& s) { return lastLine(s) == "shell>"; }))
      << tmux().lastScreen();
  tmux().sendText("fg");
  tmux().sendKeys("Enter");
  tmux().sendText("abc");
  tmux().sendKeys("Enter");
  ASSERT_TRUE(tmux().waitFor("\ngot abc\n")) << "the child did not get the terminal back\n"
                                             << tmux().lastScreen();
  tmux().sendKeys("Enter");
  ASSERT_TRUE(tmux().waitFor(" To begin, hit a key ")) << tmux().lastScreen();
  tmux().sendKeys("C-c");
  ASSERT_TRUE(tmux().waitFor("Break: CADENT stopped.")) << tmux().lastScreen();
}

}  // namespace
