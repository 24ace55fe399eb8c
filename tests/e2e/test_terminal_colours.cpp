// The colour question at start-up, with the test as the terminal: which
// terminals are asked, what their answers give, and the keys typed while the
// program waits for them.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_program.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kQuestionEnd = "\x1b[c";  // the device attributes: the question's last part
const std::string kAttributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";  // Debian's xterm
const std::string kColour255 = "\x1b]4;255;rgb:eeee/eeee/eeee\x1b\\";

class TerminalColours : public ::testing::Test {
 protected:
  void TearDown() override { stop(); }

  void stop() {
    if (child_.pid > 0) {
      kill(child_.pid, SIGKILL);
      waitpid(child_.pid, nullptr, 0);
      close(child_.fd);
      child_.pid = -1;
    }
    output_.clear();
  }
  void start(const std::string& term, const std::vector<std::string>& env = {},
             const std::string& program = "cadent") {
    std::vector<std::string> all = {"TERM=" + term};
    all.insert(all.end(), env.begin(), env.end());
    env_ = all;  // putenv keeps pointers to these
    child_ = pty::spawnInPty({std::string(CADENT_BIN_DIR) + "/" + program}, folder_, env_);
    ASSERT_GT(child_.pid, 0);
  }
  // What the program has written within `wait`; false once there is nothing
  // more to read.
  bool read(std::chrono::milliseconds wait) {
    pollfd p{child_.fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buf[8192];
    const ssize_t n = ::read(child_.fd, buf, sizeof buf);
    if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
    return n > 0;
  }
  // Reads the program's output until `text` has come; false when it does not
  // come in time.
  bool waitFor(const std::string& text, std::chrono::seconds limit = 10s) {
    const auto deadline = Clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() > deadline) return false;
      read(100ms);
    }
    return true;
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(write(child_.fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The program's exit status, its output read meanwhile; nothing on time-out.
  std::optional<int> exitStatus() {
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(child_.pid, &status, WNOHANG) == child_.pid) {
        while (read(100ms)) {
        }
        child_.pid = -1;
        close(child_.fd);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      read(50ms);
    }
    return std::nullopt;
  }

  testing_support::ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.path();
  std::vector<std::string> env_;
  pty::Child child_;
  std::string output_;
};

// The title screen is drawn in the 256-colour palette (its blue is 19) or in
// the base colours (blue is 4).
TEST_F(TerminalColours, TerminalsAreAskedUnlessTheirDescriptionOrCOLORTERMSays) {
  struct Case {
    const char* what;
    std::string term;
    std::vector<std::string> env;
    bool asked;
    std::optional<std::string> answer;  // none: the terminal says nothing
    bool with256;
  };
  const Case cases[] = {
      {"Debian's xterm: its colour 255", "xterm", {}, true, kColour255 + kAttributes, true},
      {"colors=256", "xterm", {}, true, "\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?1;2c", true},
      {"only the device attributes", "xterm", {}, true, "\x1b[?1;2c", false},
      {"no answer at all", "xterm", {}, true, std::nullopt, false},
      {"COLORTERM=truecolor", "xterm", {"COLORTERM=truecolor"}, false, std::nullopt, true},
      {"the Linux console", "linux", {}, false, std::nullopt, false},
      {"a 256-colour description", "xterm-256color", {}, false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stop();
    start(c.term, c.env);
    if (c.asked) {
      ASSERT_TRUE(waitFor(kQuestionEnd)) << "not asked";
      if (c.answer) send(*c.answer);
    }
    ASSERT_TRUE(waitFor("hit a key")) << output_;
    EXPECT_EQ(output_.find("\x1b]4;255;?") != std::string::npos, c.asked);
    if (c.with256) {
      EXPECT_NE(output_.find("\x1b[48;5;19m"), std::string::npos) << "not 256 colours";
    } else {
      EXPECT_EQ(output_.find("48;5;"), std::string::npos) << "256 colours";
      EXPECT_NE(output_.find("\x1b[44m"), std::string::npos) << "no blue of the base colours";
    }
  }
}

// A paste while the program waits for the answer: every key reaches the entry
// editor in its order, the answer none of them.
TEST_F(TerminalColours, KeysTypedWhileTheProgramWaitsAreKeptInOrder) {
  start("xterm");
  ASSERT_TRUE(waitFor(kQuestionEnd));
  send("q\r" + std::string(300, 'a'));
  send(kColour255 + kAttributes);
  ASSERT_TRUE(waitFor("(Hit Escape to abort)")) << output_;
  send("\x1b");
  ASSERT_TRUE(waitFor("To quit enter X")) << "keys were lost";
  output_.clear();
  send("X\r\r");
  ASSERT_TRUE(waitFor("letters)"));
  EXPECT_NE(output_.find("300"), std::string::npos) << "the last-file report names 300 letters";
}

// A terminal that answers after the program has stopped waiting (over a
// link with a long round trip), whole, in pieces or among garbage: its answer
// is dropped whenever it comes, never taken as keys, and the keys typed
// around it keep their order.  Taken as keys, it would be typed at the index
// program's prompt, and it would leave the title screen of the other two.
TEST_F(TerminalColours, ALateAnswerIsNeverTakenAsKeys) {
  const std::string colours = "\x1bP1+r636f6c6f7273=323536\x1b\\";
  const std::vector<std::string> inPieces = {"\x1b]4;255;rgb:ee", "ee/eeee/eeee\x1b",
                                             "\\\x1bP1+r636f", "6c6f7273=323536\x1b\\\x1b[?6",
                                             "2;22c"};
  const std::vector<std::string> amongGarbage = {"\x1b[?62;2", "\x1bP1+r636f6c6f7273=zz\x1b\\",
                                                 "\x1bP>|xterm(367)\x1b\\",
                                                 "\x1b]4;255;rgb:0/0/0\x07", kAttributes};
  struct Case {
    const char* what;
    std::string program;
    std::chrono::milliseconds after;  // from the question
    std::vector<std::string> pieces;  // written 60 ms apart
  };
  const Case cases[] = {
      {"the device attributes alone, 0.25 s", "seeker", 250ms, {"\x1b[?62;22c"}},
      {"all three in pieces, 3 s", "seeker", 3000ms, inPieces},
      {"all three whole, 1 s", "cadent", 1000ms, {kColour255 + colours + kAttributes}},
      {"among garbage, 0.25 s", "cadent", 250ms, amongGarbage},
      {"all three in pieces, 1 s", "cadentlp", 1000ms, inPieces},
      {"the device attributes alone, 3 s", "cadentlp", 3000ms, {kAttributes}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + ": " + c.what);
    stop();
    start("xterm", {}, c.program);
    ASSERT_TRUE(waitFor(kQuestionEnd)) << "not asked";
    const auto asked = Clock::now();
    const bool seeker = c.program == "seeker";
    // The program has stopped waiting for the answer once its screen is up.
    ASSERT_TRUE(waitFor(seeker ? "(Return to exit)?" : "hit a key")) << output_;
    if (seeker) send("HID");
    std::this_thread::sleep_until(asked + c.after);
    for (const std::string& piece : c.pieces) {
      send(piece);
      std::this_thread::sleep_for(60ms);
    }
    if (seeker) {
      send("DEN\r");
      EXPECT_TRUE(waitFor("Diskfile HIDDEN cannot be read")) << output_;
      continue;
    }
    // Still on the title screen: M leads to the information screen, and on
    // from there the printer program shows its printer warning.
    send("m");
    EXPECT_TRUE(waitFor("(To select B, the file SEEKER.EXE")) << output_;
    if (c.program != "cadentlp") continue;
    send("q");
    EXPECT_TRUE(waitFor("Hit a key to continue or Escape to exit.")) << output_;
  }
}

TEST_F(TerminalColours, TheBreakTypedWhileTheProgramWaitsEndsIt) {
  start("xterm");
  ASSERT_TRUE(waitFor(kQuestionEnd));
  send("\x03");
  send(kAttributes);
  EXPECT_EQ(exitStatus(), std::optional<int>(130));
  EXPECT_NE(output_.find("Break: CADENT stopped."), std::string::npos) << output_;
}

}  // namespace
