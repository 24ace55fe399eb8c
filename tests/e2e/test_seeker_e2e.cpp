// The index program as built: its command line for scripts, and its screens without arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::runShell;
using e2e::shellQuote;

std::string seeker() { return shellQuote(std::string(CADENT_BIN_DIR) + "/seeker"); }
std::string samples() { return shellQuote((fs::path(CADENT_SOURCE_DIR) / "samples").string()); }

TEST(SeekerBinary, TheCommandLinePrintsTheIndexAndExitsWithItsStatus) {
  struct Case {
    std::string args;
    int status;
    std::string shown;  // on standard output or standard error
  };
  const Case cases[] = {
      {"HIDDEN velso", 0,
       "VELSO    4      3 Fourth (3):       6       23 forwards  a h o [V E L S O] o y m"},
      {"--reversed hidden VELSO", 0,
       "Fourth (2):      45      178 backwards m y o [O S L E V] o h a"},
      {"NOFILE velso", 1, "Diskfile NOFILE cannot be read: File not found."},
      {"HIDDEN", 2, "seeker: no WORD given"},
      {"--help", 0, "--words LIST"},
      // No arguments: the screen program, which wants a terminal.
      {"</dev/null", 2, "standard input is not a terminal"},
  };
  for (const auto& c : cases) {
    int status = -1;
    const std::string out = runShell("cd " + samples() + " && " + seeker() + " " + c.args, &status);
    EXPECT_EQ(status, c.status) << c.args << "\n" << out;
    EXPECT_NE(out.find(c.shown), std::string::npos) << c.args << "\n" << out;
  }
}

TEST(SeekerBinary, WithoutArgumentsTheScreenProgramIndexesAWord) {
  e2e::TmuxSession tmux;
  tmux.start("cd " + samples() + " && " + seeker());
  ASSERT_TRUE(tmux.waitFor("Enter name of file to index")) << tmux.lastScreen();
  tmux.sendText("hidden");
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("Enter word to seek (Return for VELSO)")) << tmux.lastScreen();
  tmux.sendKeys("Enter");
  EXPECT_TRUE(tmux.waitFor("Fourth (3):       6       23  forwards   a h o [V E L S O] o y m"))
      << tmux.lastScreen();
  EXPECT_TRUE(tmux.waitFor("Enter next word (Return for another file)?")) << tmux.lastScreen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("Enter name of file to index")) << tmux.lastScreen();
  tmux.sendKeys("Enter");
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.lastScreen();
}

}  // namespace
