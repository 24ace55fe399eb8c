// The printer program in a real terminal, printing to a file: a typed
// ciphertext read out at one skip, then quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tmux_session.h"

namespace {

using e2e::shellQuote;
using e2e::TmuxSession;

const std::string kCadentLp = std::string(CADENT_BIN_DIR) + "/cadentlp";

class CadentLp : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = e2e::makeTempFolder("cadentlp-e2e"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder_;
  TmuxSession tmux_;
};

TEST_F(CadentLp, TypesReadsOutOneSkipAndQuitsWithThePrintout) {
  tmux_.start("cd " + shellQuote(folder_.string()) + " && CADENTLP_PRINTER=paper.prn " +
              shellQuote(kCadentLp));
  // What the screen shows, then the keys: literal text, or keys by tmux's
  // names.
  struct Step {
    const char* shown;
    const char* text;
    const char* named;
  } steps[] = {
      {">>>    To begin, hit a key    <<<", "q", nullptr},
      {"Hit a key to continue or Escape to exit.", "q", nullptr},
      {"MAKE A DISK FILE, hit Return:", nullptr, "Enter"},
      {"(ESCAPE AT ANY TIME to abort)", "ABCDEFGHIKLM", nullptr},
      {"\u2192ABCDEFGHIKLM", nullptr, "Enter"},  // the arrow, then the typed letters
      {"Otherwise hit Return     ?", nullptr, "Enter"},
      {"otherwise hit a key for each series.", "q", nullptr},
      {"12 Letters entered.", "q", nullptr},
      {"E F G H I K L M N O P Q", "q", nullptr},
      {"To read continuously from 2 to 10 skips, enter C, or hit a key.", "q", nullptr},
      {"Enter a number from 2 to 10 to select skip or 1 to exit ?", "3", nullptr},
      {"exit ? 3", nullptr, "Enter"},
      {"e h l o", "q", nullptr},
      {"f i m p", "q", nullptr},
      {"g k n q", "q", nullptr},
      {"To quit enter X, or to start over enter S.?", "X", nullptr},
      {"start over enter S.? X", nullptr, "Enter"},
      {"Are you sure?...............Enter N to stop  ?", nullptr, "Enter"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(tmux_.waitFor(step.shown)) << "waiting for " << step.shown << "\n"
                                           << tmux_.lastScreen();
    if (step.text != nullptr) tmux_.sendText(step.text);
    if (step.named != nullptr) tmux_.sendKeys(step.named);
  }
  EXPECT_EQ(tmux_.exitStatus(), 0) << tmux_.lastScreen();
  EXPECT_NE(tmux_.lastScreen().find("CADENTLP.EXE terminated."), std::string::npos);
  EXPECT_NE(tmux_.lastScreen().find("paper.prn"), std::string::npos)
      << "the line saying where the printed output went\n"
      << tmux_.lastScreen();
  EXPECT_EQ(readFile(folder_ / "paper.prn"), readFile(std::filesystem::path(CADENT_SOURCE_DIR) /
                                                      "tests/golden/lp_example_printout.txt"));
}

}  // namespace
