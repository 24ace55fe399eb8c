// The index program's screens at long work in an interactive bash: a stop, Escape, the break.
// A word list read from a pipe, and the index of a list of millions of words: a stop (kill
// -TSTP or Ctrl+Z), Escape and the break each act within a moment, never after the work.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/process_watch.h"
#include "support/scratch_folder.h"
#include "support/seeker_folder.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::play;
using e2e::stateOf;
using e2e::within;

// What a user waits for at most: the work itself takes 0.1 s at most to answer.
constexpr auto kAtOnce = 2000ms;

const std::string kSeeker = std::string(CADENT_BIN_DIR) + "/seeker";
const std::string kLeft = "Left with Escape: nothing sought.";
const std::string kNextWord = "Enter word to seek (Return for VELSO)?";

// The screens as a job of an interactive shell in a folder of their own, and the pipe's
// writer started before them, ended with them.
class ScreensJob {
 public:
  // The screens at the first word of `file`, after `before` ran in the shell.
  ScreensJob(const fs::path& folder, const std::string& file, const std::string& before = "")
      : folder_(folder) {
    started_ = start(file, before);
  }
  ~ScreensJob() {
    for (const char* name : {"seeker.pid", "writer.pid"})
      if (const pid_t pid = e2e::pidIn(folder_ / name); e2e::alive(pid)) kill(pid, SIGKILL);
  }
  ScreensJob(const ScreensJob&) = delete;
  ScreensJob& operator=(const ScreensJob&) = delete;

  testing::AssertionResult started() const { return started_; }
  e2e::TmuxSession& tmux() { return tmux_; }
  pid_t pid() const { return seeker_; }

  // 1 and the list's name: the list is read, then sought.
  testing::AssertionResult seekTheList(const std::string& list) {
    return play(tmux_, {{"1", "Enter", "Enter name or path of word list file"},
                        {list, "Enter", list + "\n"}});
  }

  // What stands on the screen while the work has taken half a second.
  // The work's progress, which a busy machine (or the sanitizers) can slow to
  // well past the usual wait: reading three million words has taken more
  // than 10 s there.
  testing::AssertionResult showsItsWork(const std::string& what) {
    if (tmux_.waitForScreen(
            [&](const std::string& s) {
              return s.find(what) != std::string::npos &&
                     s.find("; Escape goes back.") != std::string::npos;
            },
            std::chrono::seconds(60)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no '" << what << "' at work in\n" << tmux_.screen();
  }

  // The stop, from kill -TSTP or from Ctrl+Z, stops the program at once; fg brings it back
  // to the work it was doing.
  void stopsAtOnceAndGoesOn(bool byKey) {
    const char* how = byKey ? "Ctrl+Z" : "kill -TSTP";
    const auto asked = std::chrono::steady_clock::now();
    if (byKey) {
      tmux_.sendKeys("C-z");
    } else {
      kill(seeker_, SIGTSTP);
    }
    ASSERT_TRUE(within(kAtOnce, [&] { return stateOf(seeker_) == 'T'; }))
        << "not stopped " << kAtOnce.count() << " ms after " << how;
    std::cout << "stopped " << since(asked) << " ms after " << how << "\n";
    e2e::typeLine(tmux_, "fg");
    ASSERT_TRUE(within(kAtOnce, [&] { return stateOf(seeker_) != 'T'; })) << "fg: not continued";
  }

  // Escape goes back to the word's prompt with nothing sought.
  void escapeGoesBack() {
    const auto asked = std::chrono::steady_clock::now();
    tmux_.sendKeys("Escape");
    ASSERT_TRUE(tmux_.waitForScreen(
        [](const std::string& s) {
          return s.find(kLeft) != std::string::npos && e2e::lastLine(s) == kNextWord;
        },
        kAtOnce))
        << tmux_.screen();
    std::cout << "back at the prompt " << since(asked) << " ms after Escape\n";
  }

  // Escape typed with fg, in one go, before the program has taken the terminal again, is
  // not lost: it goes back to the word's prompt.
  void escapeTypedWithFgGoesBack() {
    tmux_.sendKeys("C-z");
    ASSERT_TRUE(within(kAtOnce, [&] { return stateOf(seeker_) == 'T'; })) << "not stopped";
    ASSERT_TRUE(tmux_.waitFor("Stopped")) << tmux_.lastScreen();
    tmux_.sendKeys("fg Enter Escape");
    ASSERT_TRUE(tmux_.waitForScreen(
        [](const std::string& s) {
          return s.find(kLeft) != std::string::npos && e2e::lastLine(s) == kNextWord;
        },
        kAtOnce))
        << tmux_.screen();
  }

  // The break ends the program as it does everywhere, status 130.
  void theBreakEndsIt() {
    tmux_.sendKeys("C-c");
    ASSERT_TRUE(tmux_.waitFor("Break: SEEKER stopped.", false, kAtOnce)) << tmux_.lastScreen();
    e2e::typeLine(tmux_, "echo STATUS:$?");
    EXPECT_TRUE(tmux_.waitFor("STATUS:130")) << tmux_.lastScreen();
  }

 private:
  static long since(std::chrono::steady_clock::time_point t) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
            .count());
  }

  testing::AssertionResult start(const std::string& file, const std::string& before) {
    if (auto shell = e2e::startShell(tmux_, folder_); !shell) return shell;
    if (!before.empty()) e2e::typeLine(tmux_, before);
    e2e::typeLine(tmux_, "sh -c 'echo $$ > seeker.pid; exec " + kSeeker + "'");
    auto shown = play(tmux_, {{"", "", "Enter name of file to index (Return to exit)?"},
                              {file, "Enter", kNextWord}});
    seeker_ = e2e::pidIn(folder_ / "seeker.pid");
    return shown;
  }

  const fs::path folder_;
  e2e::TmuxSession tmux_;
  pid_t seeker_ = -1;
  testing::AssertionResult started_ = testing::AssertionSuccess();
};

// A pipe that always has more, and one whose writer never writes: the reading shows after
// half a second and takes the stop, Escape and the break.
TEST(SeekerBreaks, AListReadFromAPipeTakesTheStopEscapeAndTheBreak) {
  for (const std::string writer : {"yes ABC", "sleep 1000"}) {
    SCOPED_TRACE(writer);
    testing_support::ScratchFolder scratch;
    fs::copy_file(fs::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN", scratch / "HIDDEN");
    ASSERT_EQ(::mkfifo((scratch / "F").c_str(), 0600), 0);
    // Opened for reading and writing, so that the pipe has its writer before the list is
    // read.
    ScreensJob job(scratch.path(), "HIDDEN", "(" + writer + " 1<>F & echo $! > writer.pid)");
    ASSERT_TRUE(job.started());
    ASSERT_TRUE(job.seekTheList("./F"));
    ASSERT_TRUE(within(10s, [&] { return e2e::holdsOpen(job.pid(), scratch / "F"); }));
    ASSERT_NO_FATAL_FAILURE(job.stopsAtOnceAndGoesOn(false));
    ASSERT_TRUE(job.showsItsWork("Reading the word list: "));
    ASSERT_NO_FATAL_FAILURE(job.stopsAtOnceAndGoesOn(true));
    ASSERT_NO_FATAL_FAILURE(job.escapeGoesBack());
    ASSERT_TRUE(job.seekTheList("./F"));
    ASSERT_TRUE(job.showsItsWork("Reading the word list: "));
    ASSERT_NO_FATAL_FAILURE(job.escapeTypedWithFgGoesBack());
    ASSERT_TRUE(job.seekTheList("./F"));
    ASSERT_TRUE(job.showsItsWork("Reading the word list: "));
    ASSERT_NO_FATAL_FAILURE(job.theBreakEndsIt());
  }
}

// Three million words against the longest text take the screens some seconds to read and
// seek: a stop, Escape and the break come at once all the same.
TEST(SeekerBreaks, TheIndexOfMillionsOfWordsTakesTheStopEscapeAndTheBreak) {
  const e2e::BigFolder folder(3000000, 5, 9);
  ScreensJob job(folder.path, "LONGEST");
  ASSERT_TRUE(job.started());
  ASSERT_TRUE(job.seekTheList("BIG.LST"));
  // At work, well before the list is all read.
  ASSERT_TRUE(within(10s, [&] { return e2e::cpuTimeOf(job.pid()) >= 50ms; }));
  ASSERT_NO_FATAL_FAILURE(job.stopsAtOnceAndGoesOn(false));
  ASSERT_NO_FATAL_FAILURE(job.stopsAtOnceAndGoesOn(true));
  ASSERT_TRUE(job.showsItsWork("Seeking "));
  ASSERT_NO_FATAL_FAILURE(job.escapeGoesBack());
  ASSERT_TRUE(job.seekTheList("BIG.LST"));
  ASSERT_TRUE(job.showsItsWork("Reading the word list: "));
  ASSERT_NO_FATAL_FAILURE(job.theBreakEndsIt());
}

}  // namespace
