// Terminals that go away or cannot be used.  A terminal that vanishes without
// a hangup signal (the program in a session of its own, the tmux server
// killed) ends the program as a hangup does, whatever it is waiting for; a
// terminal that cannot place the cursor is refused before anything is drawn.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "process_watch.h"
#include "tests/support/pty_program.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using e2e::shellQuote;

std::string binary(const std::string& name) { return std::string(CADENT_BIN_DIR) + "/" + name; }

using e2e::slurp;

struct Folder {
  Folder() { path = e2e::makeTempFolder("cadent-vanish"); }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// One wait the program can be in when its terminal goes: the keys (tmux
// names, or literal text when `literal`) that lead there and what the pane
// then shows.
struct Step {
  std::string keys;
  bool literal;
  std::string shown;
};

struct WaitCase {
  const char* what;
  std::string program;
  std::vector<Step> steps;
  int width = 80, height = 25;
};

class VanishedTerminal : public ::testing::TestWithParam<WaitCase> {};

// The pane runs a shell in a session of its own (so no hangup reaches it or
// the program when the terminal goes), which records the program's pid and
// then its exit status.
TEST_P(VanishedTerminal, EndsTheProgramAsAHangupDoes) {
  const WaitCase& c = GetParam();
  Folder folder;
  // 1000 letters: at the slowest pace (8 s a letter) the readout lasts for hours.
  std::ofstream(folder.path / "BIG") << std::string(1000, 'A') << "\r\n";
  std::ofstream(folder.path / "run.sh") << "sh -c 'echo $$ > pid; exec \"$0\"' "
                                        << shellQuote(binary(c.program)) << "\necho $? > status\n";
  std::optional<e2e::TmuxSession> tmux(std::in_place);
  e2e::SessionOptions o;
  o.width = c.width;
  o.height = c.height;
  tmux->start(
      "cd " + shellQuote(folder.path.string()) + " && CADENTLP_PRINTER=printed setsid -w sh run.sh",
      o);
  ASSERT_TRUE(
      tmux->waitUntil([&](const std::string&) { return !slurp(folder.path / "pid").empty(); }));
  const pid_t pid = e2e::pidIn(folder.path / "pid");
  ASSERT_GT(pid, 1);
  // Whatever happens, the program does not stay behind spinning.
  struct Reaper {
    pid_t pid;
    fs::path status;
    ~Reaper() {
      if (slurp(status).empty()) kill(pid, SIGKILL);
    }
  } reaper{pid, folder.path / "status"};
  for (const Step& s : c.steps) {
    if (s.literal) {
      tmux->sendText(s.keys);
    } else if (!s.keys.empty()) {
      tmux->sendKeys(s.keys);
    }
    ASSERT_TRUE(tmux->waitFor(s.shown)) << s.shown << "\n" << tmux->lastScreen();
  }
  tmux.reset();  // kills the tmux server, and with it the terminal

  const auto deadline = Clock::now() + 10s;
  while (slurp(folder.path / "status").empty() && Clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(slurp(folder.path / "status"), "129\n")
      << "the program did not end when its terminal went";
}

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.what; }

const std::string kTitle = " To begin, hit a key ";

INSTANTIATE_TEST_SUITE_P(
    Waits, VanishedTerminal,
    ::testing::Values(WaitCase{"cadent_key_wait", "cadent", {{"", false, kTitle}}},
                      WaitCase{"cadentlp_key_wait", "cadentlp", {{"", false, kTitle}}},
                      WaitCase{"seeker_question", "seeker", {{"", false, "(Return to exit)"}}},
                      WaitCase{"cadent_editor_poll",
                               "cadent",
                               {{"", false, kTitle},
                                {" ", true, "hit Return:"},
                                {"Enter", false, "(Hit Escape to abort)"}}},
                      WaitCase{"cadent_paced_pause",
                               "cadent",
                               {{"", false, kTitle},
                                {" ", true, "To read a disk file"},
                                {"D", true, "To read a disk file"},
                                {"Enter", false, "Enter name of file to read"},
                                {"BIG", true, "BIG"},
                                {"Enter", false, "To reverse ciphertext enter D"},
                                {"Enter", false, "To set lower printout speed"},
                                {"1600", true, "1600"},
                                {"Enter", false, "Plaintext, +4 is:"}}},
                      WaitCase{"cadent_enlarge_notice",
                               "cadent",
                               {{"", false, "Please enlarge the terminal"}},
                               60,
                               20}),
    [](const ::testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.what); });

// ---------------------------------------------------------------------------

// Everything the program writes to its terminal until it ends, and its exit
// status (-1 when it had to be stopped).
struct Finished {
  std::string output;
  int status = -1;
};

Finished runToTheEnd(const std::string& program, const std::string& term) {
  pty::Child child = pty::spawnInPty({binary(program)}, "/tmp", {"TERM=" + term});
  Finished f;
  const auto deadline = Clock::now() + 5s;
  while (Clock::now() < deadline) {
    pollfd p{child.fd, POLLIN, 100};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(child.fd, buf, sizeof buf);
    if (n <= 0) break;  // the program has ended
    f.output.append(buf, static_cast<std::size_t>(n));
  }
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child.pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  if (done != child.pid) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
  } else if (WIFEXITED(status)) {
    f.status = WEXITSTATUS(status);
  }
  close(child.fd);
  return f;
}

TEST(UnusableTerminal, IsRefusedWithOneLineAndStatus2BeforeTheScreenIsTouched) {
  for (const char* program : {"cadent", "cadentlp", "seeker"}) {
    for (const char* term : {"dumb", "no-such-terminal"}) {
      SCOPED_TRACE(std::string(program) + " TERM=" + term);
      const Finished f = runToTheEnd(program, term);
      EXPECT_EQ(f.status, 2);
      // One line of text and nothing else: no escape sequence, no screen.
      EXPECT_EQ(f.output.find('\x1b'), std::string::npos) << f.output;
      EXPECT_EQ(f.output.find("\r\n"), f.output.size() - 2) << f.output;
      std::string name = program;
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(f.output.rfind(name + ": ", 0), 0u) << f.output;
      EXPECT_NE(f.output.find(term), std::string::npos)
          << "the line names the terminal: " << f.output;
    }
  }
}

}  // namespace
