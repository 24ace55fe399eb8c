// Resizes, suspends, termination signals and the hold key, at prompts and during readouts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "core/alphabet.h"
#include "support/process_watch.h"
#include "support/scratch_folder.h"
#include "support/text.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::TmuxSession;

// How a readout is made to last: the screen program paces it itself at the
// speed asked for; the printer program prints everything it shows, so a slow
// printer paces it.
enum class Pacing { SpeedQuestion, SlowPrinter };

struct Program {
  std::string name;
  std::string title;             // on the title screen
  std::string terminated;        // the last line of a normal end
  std::string readModeQuestion;  // after the plaintext display
  Pacing pacing;
  int cipherLetters;  // in the cipher file BIG
  // The longest the pane may rest while a readout goes on.
  std::chrono::milliseconds longestRest;
};

// Behind the slow printer the readout moves on a page of the pipe (4 KiB, 2048
// letters) at a time, four times a second: 80000 letters last about 10 s.
const Program kCadent{"cadent",
                      "This is CADENT.EXE",
                      "CADENT.EXE terminated.",
                      "To read from 2 to 10 skips, enter C, or hit a key.",
                      Pacing::SpeedQuestion,
                      1000,
                      std::chrono::milliseconds(400)};
const Program kCadentLp{"cadentlp",
                        "This is CADENTLP.EXE",
                        "CADENTLP.EXE terminated.",
                        "To read continuously from 2 to 10 skips, enter C, or hit a key.",
                        Pacing::SlowPrinter,
                        80000,
                        std::chrono::milliseconds(1000)};

std::string binary(const Program& p) { return std::string(CADENT_BIN_DIR) + "/" + p.name; }

using core::kAlphabet;
using testing_support::slurp;

// `letters` letters in an order that does not repeat from row to row (so
// that a scrolling readout always changes the pane).
std::string cipherLetters(int letters) {
  std::string text;
  unsigned state = 12345;
  for (int i = 0; i < letters; ++i) {
    state = state * 1103515245u + 12345u;
    text += kAlphabet[(state >> 16) % kAlphabet.size()];
  }
  return text;
}

// The cipher file of those letters: items of at most 20000 letters (a string
// holds no more than 32767), separated by commas, and a CR LF.
std::string cipherFile(const std::string& letters) {
  std::string file;
  for (std::size_t at = 0; at < letters.size(); at += 20000)
    file += (at == 0 ? "" : ",") + letters.substr(at, 20000);
  return file + "\r\n";
}

// The last rows of the readout of `letters`, 40 letters and their blanks a
// row, as the pane shows them (no trailing blanks).
std::string lastReadoutRows(const std::string& letters, std::size_t rows) {
  std::string plain;
  for (char c : letters) plain += kAlphabet[(kAlphabet.find(c) + 4) % kAlphabet.size()];
  const std::size_t partial = plain.size() % 40;
  std::size_t from = plain.size() - (partial == 0 ? 40 : partial) - 40 * (rows - 1);
  std::string shown;
  for (std::size_t i = from; i < plain.size(); ++i) {
    shown += plain[i];
    shown += (i + 1 - from) % 40 == 0 || i + 1 == plain.size() ? "\n" : " ";
  }
  return shown;
}

// Every case ends with the terminal back in a shell's modes and no file left
// half-written.
class Robustness : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    if (!fs::exists(binary(GetParam()))) GTEST_SKIP() << GetParam().name << " is not built";
    letters_ = cipherLetters(GetParam().cipherLetters);
    cipher_ = cipherFile(letters_);
    std::ofstream(dir_ / "BIG", std::ios::binary) << cipher_;
  }

  // The program in the pane, through a shell that records its pid and then
  // becomes it; or an interactive shell in which the test types commands.
  std::string programCommand() const {
    return "CADENTLP_PRINTER=" + e2e::shellQuote(printerDestination()) + " sh -c 'echo $$ > " +
           (dir_ / "pid").string() + "; exec " + binary(GetParam()) + "'";
  }
  // For the slow printer, a reader that takes the printed ciphertext at once
  // but for the last 72 KiB (so that the pipe, which holds 64 KiB, is full
  // when the plaintext starts), then a page of 4 KiB every 250 ms until the
  // file GO exists, then the rest at once.  A pipe makes room for a writer of
  // single bytes only a whole page at a time, so the pace goes by pages.
  std::string printerDestination() const {
    if (GetParam().pacing != Pacing::SlowPrinter) return (dir_ / "printed").string();
    const long atOnce = std::max(0L, 2L * static_cast<long>(letters_.size()) - 72 * 1024);
    return "|sh -c 'head -c " + std::to_string(atOnce) + " >/dev/null; while [ ! -e " +
           (dir_ / "GO").string() + " ]; do [ \"$(head -c 4096 | wc -c)\" -gt 0 ] || exit 0; " +
           "sleep 0.25; done; cat >/dev/null'";
  }
  void startProgram() {
    tmux().start("cd " + dir_.string() + " && " + programCommand());
    ASSERT_TRUE(tmux().waitFor(GetParam().title)) << tmux().lastScreen();
  }
  void startShell() {
    tmux().start("cd " + dir_.string() + " && PS1='shell> ' sh -i");
    ASSERT_TRUE(tmux().waitFor("shell>")) << tmux().lastScreen();
  }
  pid_t programPid() {
    EXPECT_TRUE(tmux().waitUntil([&](const std::string&) { return fs::exists(dir_ / "pid"); }));
    return e2e::pidIn(dir_ / "pid");
  }

  // Runs the program from the interactive shell, then stops it as the shell's
  // job control does and checks the modes the shell gets meanwhile.
  void runFromShell() {
    ASSERT_NO_FATAL_FAILURE(startShell());
    tmux().sendText(programCommand());
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor(GetParam().title)) << tmux().lastScreen();
  }
  // Once the program has ended: the status the shell got for it (that of fg).
  void expectShellSawStatus(int status) {
    tmux().sendText("echo \"STATUS:$?\"");
    tmux().sendKeys("Enter");
    EXPECT_TRUE(tmux().waitFor("STATUS:" + std::to_string(status))) << tmux().lastScreen();
  }
  void suspendAndCheckModes(bool byKey) {
    if (byKey) {
      tmux().sendKeys("C-z");
    } else {
      // What the key does with the terminal's signals on: the whole job stops.
      ASSERT_EQ(kill(-getpgid(programPid()), SIGTSTP), 0);
    }
    ASSERT_TRUE(tmux().waitFor("Stopped")) << tmux().lastScreen();
    tmux().sendText(
        "stty -a | tr ' ;' '\\n\\n' | grep -xE -- '-?(icanon|echo|isig|icrnl|ixon|opost)' | "
        "tr '\\n' ' '; echo END-OF\"\"-MODES");
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor(" END-OF-MODES")) << tmux().lastScreen();
    const std::string screen = tmux().lastScreen();
    const auto end = screen.rfind(" END-OF-MODES");
    const auto start = screen.rfind('\n', end);
    EXPECT_TRUE(e2e::modesRestored(screen.substr(start + 1, end - start - 1)));
    tmux().sendText("fg");
    tmux().sendKeys("Enter");
  }

  // After fg: the program's screen is back (the shell's lines are gone).
  void expectBackAfterStop(const std::string& marker) {
    ASSERT_TRUE(tmux().waitUntil([&](const std::string& s) {
      return s.find(marker) != std::string::npos && s.find("END-OF-MODES") == std::string::npos;
    })) << tmux().lastScreen();
  }
  // The interactive shell ends; the pane's terminal is in a shell's modes
  // and the folder as it was.
  void leaveTheShell() {
    tmux().sendText("exit");
    tmux().sendKeys("Enter");
    expectEnded(0);
    expectFilesIntact();
  }

  // From the title screen to the plaintext display of BIG: at the given speed
  // (5 ms per letter and unit) for the screen program, at the slow printer's
  // pace for the printer program.
  void toReadout(int speed) {
    if (GetParam().pacing == Pacing::SlowPrinter) return toPrintedReadout();
    tmux().sendText(" ");
    ASSERT_NO_FATAL_FAILURE(readBigForward());
    ASSERT_TRUE(tmux().waitFor("To set lower printout speed")) << tmux().lastScreen();
    tmux().sendText(std::to_string(speed));
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor("Plaintext, +4 is:")) << tmux().lastScreen();
  }

  // From the mode choice: D, the name BIG, no reversal.
  void readBigForward() {
    ASSERT_TRUE(tmux().waitFor("To read a disk file")) << tmux().lastScreen();
    tmux().sendText("D");
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor("Enter name of file to read")) << tmux().lastScreen();
    tmux().sendText("BIG");
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor("To reverse ciphertext enter D")) << tmux().lastScreen();
    tmux().sendKeys("Enter");
  }

  void toPrintedReadout() {
    tmux().sendText(" ");
    ASSERT_TRUE(tmux().waitFor("Hit a key to continue or Escape to exit.")) << tmux().lastScreen();
    tmux().sendText(" ");
    ASSERT_NO_FATAL_FAILURE(readBigForward());
    // The ciphertext is printed as it is shown: the last pages of it wait
    // for the printer.
    ASSERT_TRUE(tmux().waitFor("letters. If not made with CADENT", false, 60s))
        << tmux().lastScreen();
    tmux().sendText(" ");
    // The heading may already have scrolled away with the first page.
    ASSERT_TRUE(tmux().waitUntil([](const std::string& s) {
      return s.find("Plaintext, +4 is:") != std::string::npos ||
             s.find("letters. If not made with CADENT") == std::string::npos;
    })) << tmux().lastScreen();
  }

  // Lets the readout run to its end: waits for the read-mode question of the
  // screen program; lets the slow printer go and waits for the last letters
  // of the printer program, which then waits for a key.
  void awaitReadoutEnd() {
    if (GetParam().pacing == Pacing::SpeedQuestion) {
      ASSERT_TRUE(tmux().waitFor(GetParam().readModeQuestion, false, 60s)) << tmux().lastScreen();
      return;
    }
    std::ofstream(dir_ / "GO").flush();
    ASSERT_TRUE(tmux().waitFor("\n" + lastReadoutRows(letters_, 2), false, 60s))
        << tmux().lastScreen();
  }
  // Whether a key typed during the readout went on to what follows it: the
  // continuous readout that a C starts at the question, or the key awaited
  // after the printer program's plaintext.
  bool strayKeyAfterReadout() {
    if (GetParam().pacing == Pacing::SpeedQuestion)
      return tmux().waitFor("Second (1):", false, 1000ms);
    return tmux().waitFor(GetParam().readModeQuestion, false, 1000ms);
  }

  // From the end of the plaintext display to the program's normal end.
  void finishAfterReadout() {
    const bool printed = GetParam().pacing == Pacing::SlowPrinter;
    if (printed) {
      tmux().sendText(" ");
      ASSERT_TRUE(tmux().waitFor(GetParam().readModeQuestion)) << tmux().lastScreen();
      tmux().sendKeys("Escape");
    } else {
      tmux().sendText("x");
    }
    ASSERT_TRUE(tmux().waitFor("To quit enter X")) << tmux().lastScreen();
    tmux().sendText("X");
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor("Are you sure?")) << tmux().lastScreen();
    tmux().sendKeys("Enter");
    if (!printed) {
      ASSERT_NO_FATAL_FAILURE(answerEraseAndRename());
    }
    ASSERT_TRUE(tmux().waitFor(GetParam().terminated)) << tmux().lastScreen();
  }
  void answerEraseAndRename() {
    ASSERT_TRUE(tmux().waitFor("To erase the file -BIG-")) << tmux().lastScreen();
    tmux().sendKeys("Enter");
    ASSERT_TRUE(tmux().waitFor("To rename the file -BIG-")) << tmux().lastScreen();
    tmux().sendKeys("Enter");
  }

  // Waits until the pane has not changed for `still`.
  bool waitStill(std::chrono::milliseconds still, std::chrono::milliseconds timeout = 10s) {
    std::string previous = tmux().capture();
    auto since = TmuxSession::Clock::now();
    return tmux().waitUntil(
        [&](const std::string& screen) {
          if (screen != previous) {
            previous = screen;
            since = TmuxSession::Clock::now();
          }
          return TmuxSession::Clock::now() - since >= still;
        },
        false, timeout);
  }
  bool changesWithin(std::chrono::milliseconds window) {
    const std::string before = tmux().capture();
    return tmux().waitUntil([&](const std::string& screen) { return screen != before; }, false,
                            window);
  }

  void expectEnded(int status) {
    EXPECT_EQ(tmux().exitStatus(), std::optional<int>(status)) << tmux().lastScreen();
    EXPECT_TRUE(e2e::modesRestored(tmux().modes()));
  }
  // The cipher file as it was, and nothing in the folder but what the run
  // may leave: its pid, the printed output and the file that lets the slow
  // printer go.
  void expectFilesIntact() {
    EXPECT_EQ(slurp(dir_ / "BIG"), cipher_);
    const auto all = folder_->names();
    std::set<std::string> names(all.begin(), all.end());
    names.erase("pid");
    names.erase("printed");
    names.erase("GO");
    EXPECT_EQ(names, std::set<std::string>{"BIG"});
  }

  // A new folder and a new tmux server, for a second case in one test.
  void afresh() {
    session_.reset();
    folder_.emplace();
    dir_ = folder_->path();
    SetUp();
    session_.emplace();
  }
  TmuxSession& tmux() { return *session_; }

  std::optional<testing_support::ScratchFolder> folder_{std::in_place};
  fs::path dir_ = folder_->path();
  std::string letters_;  // those of BIG
  std::string cipher_;
  std::optional<TmuxSession> session_{std::in_place};  // ends before its folder goes
};

TEST_P(Robustness, TerminationSignalsAtAPromptRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    afresh();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_EQ(kill(programPid(), sig), 0);
    expectEnded(128 + sig);
    expectFilesIntact();
  }
}

TEST_P(Robustness, SuspendAndResumeAtAPrompt) {
  ASSERT_NO_FATAL_FAILURE(runFromShell());
  ASSERT_NO_FATAL_FAILURE(suspendAndCheckModes(false));
  ASSERT_NO_FATAL_FAILURE(expectBackAfterStop(GetParam().title));
  // The program still takes keys: a break ends it with status 130.
  tmux().sendKeys("C-c");
  ASSERT_TRUE(tmux().waitFor("Break:")) << tmux().lastScreen();
  expectShellSawStatus(130);
  ASSERT_NO_FATAL_FAILURE(leaveTheShell());
}

// Ctrl+Z itself: the program stops its job as the terminal driver would.
TEST_P(Robustness, CtrlZSuspendsAtAPrompt) {
  ASSERT_NO_FATAL_FAILURE(runFromShell());
  ASSERT_NO_FATAL_FAILURE(suspendAndCheckModes(true));
  ASSERT_TRUE(tmux().waitFor(GetParam().title)) << tmux().lastScreen();
  tmux().sendKeys("C-c");
  ASSERT_TRUE(tmux().waitFor("Break:")) << tmux().lastScreen();
  expectShellSawStatus(130);
}

// The cases below need output that lasts: the screen program's paced
// readout, the printer program's readout behind a slow printer.
class PacedReadout : public Robustness {};

TEST_P(PacedReadout, TerminationSignalsWhileTextIsWritten) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    afresh();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(toReadout(4));
    ASSERT_TRUE(changesWithin(e2e::kLoadedMachineDeadline)) << "the readout is not being written";
    ASSERT_EQ(kill(programPid(), sig), 0);
    expectEnded(128 + sig);
    expectFilesIntact();
  }
}

TEST_P(PacedReadout, ResizeDuringAReadout) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  ASSERT_NO_FATAL_FAILURE(toReadout(1));
  tmux().resize(60, 20);
  ASSERT_TRUE(tmux().waitFor("Please enlarge the terminal")) << tmux().lastScreen();
  tmux().resize(80, 25);
  ASSERT_TRUE(tmux().waitUntil([](const std::string& s) {
    return s.find("Please enlarge") == std::string::npos &&
           s.find(" Pause-Break to stop scrolling") != std::string::npos;
  })) << tmux().lastScreen();
  ASSERT_NO_FATAL_FAILURE(awaitReadoutEnd());
  ASSERT_NO_FATAL_FAILURE(finishAfterReadout());
  expectEnded(0);
  expectFilesIntact();
}

TEST_P(PacedReadout, SuspendAndResumeDuringAReadout) {
  ASSERT_NO_FATAL_FAILURE(runFromShell());
  ASSERT_NO_FATAL_FAILURE(toReadout(1));
  ASSERT_NO_FATAL_FAILURE(suspendAndCheckModes(false));
  ASSERT_NO_FATAL_FAILURE(expectBackAfterStop(" Pause-Break to stop scrolling"));
  ASSERT_NO_FATAL_FAILURE(awaitReadoutEnd());
  ASSERT_NO_FATAL_FAILURE(finishAfterReadout());
  ASSERT_TRUE(tmux().waitFor("shell>", false)) << tmux().lastScreen();
  expectShellSawStatus(0);
  ASSERT_NO_FATAL_FAILURE(leaveTheShell());
}

TEST_P(PacedReadout, HoldKeyStopsTheOutputAndTheNextKeyLetsItGoOn) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  ASSERT_NO_FATAL_FAILURE(toReadout(1));
  ASSERT_TRUE(changesWithin(e2e::kLoadedMachineDeadline)) << "the readout is not being written";
  tmux().sendKeys("C-s");
  ASSERT_TRUE(waitStill(GetParam().longestRest))
      << "the output did not stop: " << tmux().lastScreen();
  ASSERT_EQ(tmux().lastScreen().find(GetParam().readModeQuestion), std::string::npos)
      << "the readout ended before the hold: " << tmux().lastScreen();
  EXPECT_FALSE(changesWithin(1500ms)) << "the output went on while held";
  // The key that lets it go on is used for nothing else: a C here would
  // otherwise start the continuous readout at the question (or answer the
  // printer program's key wait after the plaintext).
  tmux().sendText("c");
  ASSERT_TRUE(changesWithin(e2e::kLoadedMachineDeadline)) << "the output did not go on";
  ASSERT_NO_FATAL_FAILURE(awaitReadoutEnd());
  EXPECT_FALSE(strayKeyAfterReadout()) << "the releasing key went on after the readout";
  ASSERT_NO_FATAL_FAILURE(finishAfterReadout());
  expectEnded(0);
  expectFilesIntact();
}

// The terminal holds the output (as XOFF holds it) while the readout is
// written, so that the program waits in the middle of an update of the
// screen: a stop signal that comes then stops the program at once, held
// output or not.
class StopSignals : public Robustness {
 protected:
  struct HeldOutput {
    int tty;
    explicit HeldOutput(const std::string& device)
        : tty(::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
      tcflow(tty, TCOOFF);
    }
    ~HeldOutput() {
      tcflow(tty, TCOON);
      ::close(tty);
    }
  };
  // Asleep in a write to the terminal that holds the output.
  static bool waitingToWrite(pid_t pid) {
    return e2e::stateOf(pid) == 'S' &&
           e2e::procFile(pid, "syscall").value_or("").starts_with(std::to_string(SYS_write) + " ");
  }
  // The program stops at once and the shell says so; fg brings `marker` back.
  void expectStoppedUntilFg(pid_t pid, const std::string& marker) {
    ASSERT_TRUE(e2e::within(e2e::kLoadedMachineDeadline, [&] { return e2e::stateOf(pid) == 'T'; }))
        << "the stop was lost: " << e2e::stateOf(pid);
    ASSERT_TRUE(tmux().waitFor("Stopped")) << tmux().lastScreen();
    tmux().sendText("fg");
    tmux().sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(expectBackAfterStop(marker));
  }
};

TEST_P(StopSignals, EachStopComesAtOnceDuringAReadout) {
  ASSERT_NO_FATAL_FAILURE(runFromShell());
  const pid_t pid = programPid();
  ASSERT_NO_FATAL_FAILURE(toReadout(1));
  for (int round = 0; round < 10; ++round) {
    const bool held = round % 2 == 0;
    SCOPED_TRACE((held ? "the output held, round " : "the output free, round ") +
                 std::to_string(round));
    {
      std::optional<HeldOutput> hold;
      if (held) {
        hold.emplace(tmux().paneTty());
        ASSERT_GE(hold->tty, 0) << tmux().paneTty();
        ASSERT_TRUE(e2e::within(e2e::kLoadedMachineDeadline, [&] { return waitingToWrite(pid); }))
            << "the program did not write to the terminal";
      }
      ASSERT_EQ(kill(-getpgid(pid), SIGTSTP), 0);
    }
    ASSERT_NO_FATAL_FAILURE(expectStoppedUntilFg(pid, " Pause-Break to stop scrolling"));
    ASSERT_EQ(tmux().lastScreen().find(GetParam().readModeQuestion), std::string::npos)
        << "the readout ended before the stops: " << tmux().lastScreen();
  }
  ASSERT_NO_FATAL_FAILURE(awaitReadoutEnd());
  ASSERT_NO_FATAL_FAILURE(finishAfterReadout());
  expectShellSawStatus(0);
  ASSERT_NO_FATAL_FAILURE(leaveTheShell());
}

// The wait for a terminal large enough is a key wait too: Ctrl+Z and the
// signal stop the program there, and fg brings the notice back.
TEST_P(StopSignals, StopsComeAtOnceAtTheEnlargeNotice) {
  ASSERT_NO_FATAL_FAILURE(runFromShell());
  const pid_t pid = programPid();
  tmux().resize(60, 20);
  ASSERT_TRUE(tmux().waitFor("Please enlarge the terminal")) << tmux().lastScreen();
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Ctrl+Z" : "the signal");
    if (byKey) {
      tmux().sendKeys("C-z");
    } else {
      ASSERT_EQ(kill(-getpgid(pid), SIGTSTP), 0);
    }
    ASSERT_NO_FATAL_FAILURE(expectStoppedUntilFg(pid, "Please enlarge the terminal"));
  }
  tmux().resize(80, 25);
  ASSERT_TRUE(tmux().waitFor(GetParam().title)) << tmux().lastScreen();
  tmux().sendKeys("C-c");
  ASSERT_TRUE(tmux().waitFor("Break:")) << tmux().lastScreen();
  expectShellSawStatus(130);
  ASSERT_NO_FATAL_FAILURE(leaveTheShell());
}

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

std::string programName(const ::testing::TestParamInfo<Program>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Programs, Robustness, ::testing::Values(kCadent, kCadentLp), programName);
INSTANTIATE_TEST_SUITE_P(Programs, PacedReadout, ::testing::Values(kCadent, kCadentLp),
                         programName);
INSTANTIATE_TEST_SUITE_P(Programs, StopSignals, ::testing::Values(kCadent), programName);

}  // namespace
