// The notice of a terminal too small for the screen, in a real terminal: it
// is readable whole however the terminal is shaped, and the keys typed while
// it stands, typed blind, never act once the screen is back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::SessionOptions;
using e2e::TmuxSession;

const std::string kCadent = std::string(CADENT_BIN_DIR) + "/cadent";
const std::string kNotice = "Please enlarge the terminal to at least 80 columns and 25 rows.";
const std::string kTitleKey = " To begin, hit a key ";
const std::string kModeChoice = "To read a disk file, enter D:";

// The pane's text as one line: its rows' words joined by single blanks.
std::string words(const std::string& screen) {
  std::istringstream in(screen);
  std::string all, word;
  while (in >> word) all += (all.empty() ? "" : " ") + word;
  return all;
}

// The widest row of the pane, blanks at the end left out.
std::size_t widest(const std::string& screen) {
  std::istringstream in(screen);
  std::size_t most = 0;
  for (std::string row; std::getline(in, row);) {
    row.erase(row.find_last_not_of(' ') + 1);
    most = std::max(most, row.size());
  }
  return most;
}

class EnlargeNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::makeTempFolder("cadent-notice");
    fs::copy_file(fs::path(CADENT_SOURCE_DIR) / "samples" / "SECRET", dir_ / "SECRET");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void start(int width = 80, int height = 25) {
    SessionOptions o;
    o.width = width;
    o.height = height;
    tmux().start("cd " + e2e::shellQuote(dir_.string()) + " && " + kCadent, o);
  }
  // Keys one at a time, each once the text before it shows.
  void play(const std::vector<std::pair<std::string, std::string>>& steps) {
    for (const auto& [keys, then] : steps) {
      tmux().sendKeys(keys);
      ASSERT_TRUE(tmux().waitFor(then)) << keys << " then " << then << "\n" << tmux().lastScreen();
    }
  }
  TmuxSession& tmux() { return *session_; }
  fs::path dir_;
  std::optional<TmuxSession> session_{std::in_place};
};

TEST_F(EnlargeNotice, WrapsToFitTheTerminalAndTheScreenComesBackIntact) {
  struct Case {
    int width, height;
    bool whole;  // the full wording, else a shorter one that still names 80 and 25
  };
  for (const Case& c : {Case{60, 15, true}, Case{40, 10, true}, Case{12, 4, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    session_.emplace();
    start(c.width, c.height);
    ASSERT_TRUE(tmux().waitUntil([&](const std::string& screen) {
      const std::string shown = words(screen);
      return c.whole
                 ? shown == kNotice
                 : shown.find("80") != std::string::npos && shown.find("25") != std::string::npos;
    })) << tmux().screen();
    EXPECT_LE(widest(tmux().screen()), static_cast<std::size_t>(c.width)) << tmux().screen();
    tmux().resize(80, 25);
    ASSERT_TRUE(tmux().waitFor(kTitleKey)) << tmux().lastScreen();
    EXPECT_EQ(tmux().screen().find("enlarge"), std::string::npos) << tmux().screen();
  }
}

// At start-up in a window one row short: a key at the notice would pass the
// title unseen, and Enter then the mode choice.
TEST_F(EnlargeNotice, KeysAtTheNoticeAtStartUpSkipNothing) {
  start(80, 24);
  ASSERT_TRUE(tmux().waitFor(kNotice)) << tmux().lastScreen();
  tmux().sendKeys("a");
  tmux().sendKeys("Enter");
  tmux().resize(80, 25);
  ASSERT_TRUE(tmux().waitFor(kTitleKey)) << tmux().lastScreen();
  ASSERT_NO_FATAL_FAILURE(play({{"Enter", kModeChoice}}));
  EXPECT_EQ(tmux().screen().find("(Hit Escape to abort)"), std::string::npos) << tmux().screen();
}

// The erase offer at the end of a run: an X typed while the notice hid the
// question must not erase the file.
TEST_F(EnlargeNotice, AnXTypedAtTheNoticeErasesNothing) {
  start();
  ASSERT_TRUE(tmux().waitFor(kTitleKey)) << tmux().lastScreen();
  ASSERT_NO_FATAL_FAILURE(play({
      {"Enter", kModeChoice},
      {"D", "hit Return:D"},
      {"Enter", "Enter name of file to read ?"},
  }));
  tmux().sendText("SECRET");
  ASSERT_NO_FATAL_FAILURE(play({
      {"Enter", "To reverse ciphertext enter D"},
      {"Enter", "To read from 2 to 10 skips, enter C, or hit a key."},
      {"Enter", "Enter a number from 2 to 10 to select skip"},
  }));
  tmux().sendText("2");
  ASSERT_NO_FATAL_FAILURE(play({
      {"Enter", "Second (1):"},
      {"Enter", "Second (2):"},
      {"Enter", "To quit enter X, or to start over enter S."},
      {"X", "start over enter S.? X"},
      {"Enter", "Are you sure?"},
      {"Enter", "To erase the file -SECRET- hit X, otherwise hit RETURN"},
  }));
  tmux().resize(80, 24);
  ASSERT_TRUE(tmux().waitFor(kNotice)) << tmux().lastScreen();
  tmux().sendKeys("x");
  tmux().resize(80, 25);
  ASSERT_TRUE(tmux().waitForScreen([](const std::string& s) {
    return s.find("enlarge") == std::string::npos &&
           s.find("To erase the file -SECRET- hit X, otherwise hit RETURN") != std::string::npos;
  })) << tmux().screen();
  ASSERT_NO_FATAL_FAILURE(play({{"Enter", "To rename the file -SECRET- hit X"}}));
  EXPECT_TRUE(fs::exists(dir_ / "SECRET"));
  EXPECT_EQ(tmux().screen().find("erased"), std::string::npos) << tmux().screen();
}

}  // namespace
