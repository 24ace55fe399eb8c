// The prompt after an index program that failed, with the screen program's
// standard output sent to a file: the prompt stands on the terminal, a key
// leads back to the title, Ctrl+C is the break there as everywhere, and
// Ctrl+Z stops the job until fg.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "process_watch.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::lastLine;

const std::string kCadent = std::string(CADENT_BIN_DIR) + "/cadent";
const std::string kPrompt = "Press a key to return.";
const std::string kTitleKey = " To begin, hit a key ";

class ReturnPrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::makeTempFolder("cadent-prompt");
    std::ofstream(dir_ / "SEEKER") << "#!/bin/sh\necho 'SEEKER failed here' >&2\nexit 3\n";
    fs::permissions(dir_ / "SEEKER", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // From an interactive bash, `cadent > out.txt`, the index program from the
  // information screen, and its failure.
  void atThePrompt() {
    tmux_.start("cd " + e2e::shellQuote(dir_.string()) +
                " && HISTFILE=/dev/null PS1='shell> ' bash --norc --noprofile -i");
    ASSERT_TRUE(tmux_.waitFor("shell>")) << tmux_.lastScreen();
    type(kCadent + " > out.txt; echo \"status:$?\"");
    ASSERT_TRUE(tmux_.waitFor(kTitleKey)) << tmux_.lastScreen();
    tmux_.sendKeys("m");
    ASSERT_TRUE(tmux_.waitFor(" (To select B, the file SEEKER.EXE")) << tmux_.lastScreen();
    tmux_.sendKeys("b");
    ASSERT_TRUE(tmux_.waitFor("SEEKER failed here")) << tmux_.lastScreen();
    ASSERT_TRUE(tmux_.waitFor(kPrompt)) << "the prompt is not on the terminal\n"
                                        << tmux_.lastScreen();
  }
  void type(const std::string& line) {
    tmux_.sendText(line);
    tmux_.sendKeys("Enter");
  }
  void expectNothingInTheFile() { EXPECT_EQ(e2e::slurp(dir_ / "out.txt"), ""); }

  fs::path dir_;
  e2e::TmuxSession tmux_;
};

TEST_F(ReturnPrompt, StandsOnTheTerminalAndAKeyLeadsBackToTheTitle) {
  ASSERT_NO_FATAL_FAILURE(atThePrompt());
  expectNothingInTheFile();
  tmux_.sendKeys("z");
  ASSERT_TRUE(tmux_.waitForScreen([](const std::string& s) {
    return s.find(kTitleKey) != std::string::npos && s.find(kPrompt) == std::string::npos;
  })) << tmux_.screen();
  tmux_.sendKeys("C-c");
  EXPECT_TRUE(tmux_.waitFor("status:130")) << tmux_.lastScreen();
  expectNothingInTheFile();
}

TEST_F(ReturnPrompt, CtrlCThereIsTheBreak) {
  ASSERT_NO_FATAL_FAILURE(atThePrompt());
  tmux_.sendKeys("C-c");
  ASSERT_TRUE(tmux_.waitFor("status:130")) << tmux_.lastScreen();
  EXPECT_NE(tmux_.lastScreen().find("Break: CADENT stopped."), std::string::npos)
      << tmux_.lastScreen();
  EXPECT_EQ(tmux_.lastScreen().find(kTitleKey), std::string::npos) << tmux_.lastScreen();
}

TEST_F(ReturnPrompt, CtrlZThereStopsTheJobAndFgBringsThePromptBack) {
  ASSERT_NO_FATAL_FAILURE(atThePrompt());
  tmux_.sendKeys("C-z");
  ASSERT_TRUE(tmux_.waitUntil([](const std::string& s) {
    return s.find("Stopped") != std::string::npos && lastLine(s) == "shell>";
  })) << tmux_.lastScreen();
  type("fg");
  ASSERT_TRUE(tmux_.waitUntil([](const std::string& s) { return lastLine(s) == kPrompt; }))
      << tmux_.lastScreen();
  tmux_.sendKeys("z");
  ASSERT_TRUE(tmux_.waitForScreen([](const std::string& s) {
    return s.find(kTitleKey) != std::string::npos;
  })) << tmux_.screen();
  // The shell went on to the echo when the job stopped: the break is seen by
  // its message.
  tmux_.sendKeys("C-c");
  EXPECT_TRUE(tmux_.waitFor("Break: CADENT stopped.")) << tmux_.lastScreen();
}

}  // namespace
