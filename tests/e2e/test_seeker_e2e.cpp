// The index program as built: its command line for scripts, and its screens without arguments.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/process_watch.h"
#include "support/scratch_folder.h"
#include "support/seeker_folder.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

namespace fs = std::filesystem;
using e2e::play;
using e2e::runShell;
using e2e::shellQuote;

std::string seeker() { return shellQuote(std::string(CADENT_BIN_DIR) + "/seeker"); }
std::string samples() { return shellQuote((fs::path(CADENT_SOURCE_DIR) / "samples").string()); }

// The scratch folder, with the sample HIDDEN in it.
fs::path withHidden(const testing_support::ScratchFolder& scratch) {
  fs::copy_file(fs::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN", scratch.path() / "HIDDEN");
  return scratch.path();
}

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
  ASSERT_TRUE(
      play(tmux, {{"", "", "Enter name of file to index"},
                  {"hidden", "Enter", "Enter word to seek (Return for VELSO)"},
                  {"", "Enter", "Fourth (3):       6       23  forwards   a h o [V E L S O] o y m"},
                  {"", "", "Enter next word (Return for another file)?"},
                  {"", "Enter", "Enter name of file to index"},
                  {"", "Enter", ""}}));
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.lastScreen();
}

// A word list given by its path is read; a long word's find stands whole
// in its series line, past column 79; and at the end the terminal shows
// again its earlier text, with nothing of the program's screens below it.
TEST(SeekerBinary, AListByItsPathShowsLongFindsWholeAndTheEarlierTextComesBack) {
  const testing_support::ScratchFolder scratch;
  const fs::path folder = withHidden(scratch);
  std::ofstream(folder / "W.TXT") << "velso\nsveealostoeo\n";
  {
    e2e::TmuxSession tmux;
    tmux.start("printf 'EARLIER TEXT\\n'; cd " + shellQuote(folder.string()) + " && " + seeker());
    ASSERT_TRUE(play(
        tmux, {{"", "", "Enter name of file to index"},
               {"HIDDEN", "Enter", "Enter word to seek"},
               {"1", "Enter", "word list file"},
               {(folder / "W.TXT").string(), "Enter",
                "SVEEALOSTOEO Second (1):      11       21  forwards"},
               {"", "", "h e o [S V E E A L O S T O E O] e y n"},
               {"k", "", "SVEEALOSTOEO: 1 place found, 6.86e-10 expected by chance, ratio 1.46e9"},
               {"", "", "Enter next word"},
               {"", "Enter", "Return to exit)?"},
               {"", "Enter", ""}}));
    EXPECT_EQ(tmux.exitStatus(), 0) << tmux.lastScreen();
    // The terminal's own text again, nothing of the program's screens left
    // below it (the pane, history included: tmux's end-of-pane line may
    // have scrolled the earlier text off the top).
    const std::string after = tmux.capture();
    EXPECT_NE(after.find("EARLIER TEXT\nEXIT:0"), std::string::npos) << after;
    EXPECT_EQ(after.find("SEEKER:"), std::string::npos) << after;
  }
}

// What a user met: a word list line left out for its X, named on standard error as typed,
// retitled and cleared the terminal. Named escaped, it leaves the terminal as it was.
TEST(SeekerBinary, AWordListLineIsNamedEscapedAndLeavesTheTerminalAsItWas) {
  const testing_support::ScratchFolder scratch;
  const fs::path folder = withHidden(scratch);
  std::ofstream(folder / "LIST") << "velso\nX\033]0;PWNED\007\033[2J\nzed\x9b\xff\n";
  e2e::TmuxSession tmux;
  const auto status = e2e::runAfterEarlierText(
      tmux,
      "cd " + shellQuote(folder.string()) + " && " + seeker() + " --words LIST HIDDEN >/dev/null",
      {.width = 200});
  ASSERT_EQ(status, 0) << tmux.lastScreen();
  EXPECT_NE(tmux.screen().find(
                "left out (--keep-xz keeps them): X\\033]0;PWNED\\a\\033[2J zed\\x9b\\xff"),
            std::string::npos)
      << tmux.screen();
  EXPECT_TRUE(e2e::leftAsItWas(tmux, "PWNED"));
}

}  // namespace

namespace {

using e2e::BigFolder;

// From the next word's prompt: another file, then the end of the program, status 0.
void endFromTheNextWord(e2e::TmuxSession& tmux) {
  ASSERT_TRUE(play(tmux, {{"", "", "Enter next word (Return for another file)?"},
                          {"", "Enter", "Enter name of file to index"},
                          {"", "Enter", ""}}));
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.lastScreen();
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitsAddressSpace = false;  // AddressSanitizer's shadow needs it all
#else
constexpr bool kLimitsAddressSpace = true;
#endif

TEST(SeekerBinary, OutOfMemoryIsSaidWithStatus1NeverAnAbort) {
  if (!kLimitsAddressSpace) GTEST_SKIP() << "no address-space limit under the sanitizers";
  const BigFolder folder;
  int status = -1;
  const std::string said = runShell(
      folder.cd() + "(ulimit -v 65536 && " + seeker() + " --words BIG.LST HIDDEN >/dev/null)",
      &status);
  EXPECT_EQ(status, 1) << said;
  EXPECT_EQ(said,
            "seeker: out of memory: the words and texts need more memory than there is; fewer "
            "words or shorter texts need less.\n");
}

TEST(SeekerBinary, TheScreenProgramSaysAListTooLargeForTheMemoryAndGoesOn) {
  if (!kLimitsAddressSpace) GTEST_SKIP() << "no address-space limit under the sanitizers";
  const BigFolder folder;
  e2e::TmuxSession tmux;
  tmux.start(folder.cd() + "ulimit -v 65536 && " + seeker());
  ASSERT_TRUE(play(tmux, {{"", "", "Enter name of file to index"},
                          {"hidden", "Enter", "Enter word to seek (Return for VELSO)"},
                          {"1", "Enter", "of word list file (Return to go back)"},
                          {"big.lst", "Enter", "Word list big.lst is too large for the memory."},
                          {"", "", "Enter word to seek (Return for VELSO)?"},
                          {"", "Enter", ""}}));
  endFromTheNextWord(tmux);
}

// A run of controls long enough to be watched, from an interactive shell: progress on
// the terminal, and Ctrl+C ends the run cleanly, status 130, the progress line wiped.
TEST(SeekerBinary, ControlsShowProgressAndCtrlCEndsThem) {
  const BigFolder folder;
  e2e::TmuxSession tmux;
  tmux.start(folder.cd() + "PS1='$ ' bash --norc --noprofile -i");
  ASSERT_TRUE(
      play(tmux, {{seeker() + " --shuffles 100000 --seed 1 LONGEST velso lark; echo STATUS:$?",
                   "Enter", " of 100000 controls"},
                  {"", "C-c", "seeker: the controls were stopped by the break."},
                  {"", "", "STATUS:130"}}));
  EXPECT_EQ(tmux.lastScreen().find(" of 100000 controls"), std::string::npos) << tmux.lastScreen();
  tmux.sendText("exit");
  tmux.sendKeys("Enter");
}

// A run of controls stopped with Ctrl+Z and sent on with bg writes no progress over what
// the user types at the shell; killed, it leaves the shell as it was.
TEST(SeekerBinary, ControlsSentToTheBackgroundShowNoProgress) {
  const BigFolder folder;
  // The job ends with the test however the test ends: it would run for hours.
  struct KilledAtTheEnd {
    std::filesystem::path pidFile;
    ~KilledAtTheEnd() {
      if (const pid_t pid = e2e::pidIn(pidFile); pid > 0) kill(pid, SIGKILL);
    }
  } job{folder.path / "seeker.pid"};
  e2e::TmuxSession tmux;
  tmux.start(folder.cd() + "PS1='$ ' bash --norc --noprofile -i");
  ASSERT_TRUE(play(tmux, {{"sh -c 'echo $$ > seeker.pid; exec " + seeker() +
                               " --shuffles 100000000 --seed 1 --words W10K.LST LONGEST' "
                               ">/dev/null",
                           "Enter", " of 100000000 controls"},
                          {"", "C-z", "Stopped"},
                          {"bg", "Enter", "$ "}}));
  // Long enough for several redraws of the progress, which comes every 100 ms.
  tmux.sendText("sleep 1; echo WAITED");
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("WAITED\n$")) << tmux.lastScreen();
  const std::string screen = tmux.lastScreen();
  EXPECT_EQ(screen.find("controls", screen.rfind("WAITED")), std::string::npos) << screen;
}

}  // namespace

namespace {

// From the start to the screens' controls under way: 10,000 words in the longest text
// against a million matched control lists, far more than run before the test acts.
void toTheScreensControls(e2e::TmuxSession& tmux, const BigFolder& folder) {
  tmux.start(folder.cd() + seeker());
  ASSERT_TRUE(play(tmux, {{"", "", "Enter name of file to index"},
                          {"longest", "Enter", "Enter word to seek (Return for VELSO)"},
                          {"1", "Enter", "of word list file (Return to go back)"},
                          {"w10k.lst", "Enter", "-- More"},
                          {"", "Escape", "-- More"},
                          {"", "Escape", "Enter next word (Return for another file)?"},
                          {"5", "Enter", "How many control lists (Return for 1000)?"},
                          {"1000000", "Enter", "Seed (Return for one drawn at random)?"},
                          {"", "Enter", " of 1000000 controls; Escape stops them."}}));
}

TEST(SeekerBinary, TheBreakDuringTheScreensControlsEndsTheProgramAsEverywhere) {
  const BigFolder folder;
  e2e::TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(toTheScreensControls(tmux, folder));
  tmux.sendKeys("C-c");
  EXPECT_TRUE(tmux.waitFor("Break: SEEKER stopped.")) << tmux.lastScreen();
  EXPECT_EQ(tmux.exitStatus(), 130) << tmux.lastScreen();
}

TEST(SeekerBinary, TheScreensShowTheControlsProgressAndEscapeStopsThem) {
  const BigFolder folder;
  e2e::TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(toTheScreensControls(tmux, folder));
  tmux.sendKeys("Escape");
  EXPECT_TRUE(tmux.waitFor("The controls were stopped: no figures.")) << tmux.lastScreen();
  endFromTheNextWord(tmux);
}

}  // namespace
