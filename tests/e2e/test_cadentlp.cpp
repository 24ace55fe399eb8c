// The printer program in tmux, printing to a file: a typed ciphertext read out at one skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

using e2e::shellQuote;

const std::string kCadentLp = std::string(CADENT_BIN_DIR) + "/cadentlp";

TEST(CadentLp, TypesReadsOutOneSkipAndQuitsWithThePrintout) {
  // Declared before the session so that it is destroyed after it: the program's working folder
  // outlasts the terminal running in it.
  testing_support::ScratchFolder folder;
  e2e::TmuxSession tmux;
  // The printer path is relative, so the cd must come first for paper.prn to land in the scratch
  // folder, where the last check reads it.
  tmux.start("cd " + shellQuote(folder.path().string()) + " && CADENTLP_PRINTER=paper.prn " +
             shellQuote(kCadentLp));
  // Each step gives text to type, a named key and the text expected next. The expected row is the
  // typed one moved four places in an alphabet without J (A to E, F to K). At skip 3, its letters
  // 1, 4, 7 and 10 give e h l o, and starting from letters 2 and 3 gives the other two series.
  const std::vector<e2e::Step> steps = {
      {"", "", ">>>    To begin, hit a key    <<<"},
      {"q", "", "Hit a key to continue or Escape to exit."},
      {"q", "", "MAKE A DISK FILE, hit Return:"},
      {"", "Enter", "(ESCAPE AT ANY TIME to abort)"},
      // The arrow, then the typed letters.
      {"ABCDEFGHIKLM", "", "\u2192ABCDEFGHIKLM"},
      {"", "Enter", "Otherwise hit Return     ?"},
      {"", "Enter", "otherwise hit a key for each series."},
      {"q", "", "12 Letters entered."},
      {"q", "", "E F G H I K L M N O P Q"},
      {"q", "", "To read continuously from 2 to 10 skips, enter C, or hit a key."},
      {"q", "", "Enter a number from 2 to 10 to select skip or 1 to exit ?"},
      {"3", "", "exit ? 3"},
      {"", "Enter", "e h l o"},
      {"q", "", "f i m p"},
      {"q", "", "g k n q"},
      {"q", "", "To quit enter X, or to start over enter S.?"},
      {"X", "", "start over enter S.? X"},
      {"", "Enter", "Are you sure?...............Enter N to stop  ?"},
      {"", "Enter", ""},
  };
  ASSERT_TRUE(e2e::play(tmux, steps));
  // The last step names no text to expect, so the program's end is established here and by its
  // closing lines.
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("CADENTLP.EXE terminated."), std::string::npos);
  EXPECT_NE(tmux.lastScreen().find("paper.prn"), std::string::npos)
      << "the line saying where the printed output went\n"
      << tmux.lastScreen();
  EXPECT_EQ(folder.read("paper.prn"), testing_support::goldenText("lp_example_printout"));
}

}  // namespace
