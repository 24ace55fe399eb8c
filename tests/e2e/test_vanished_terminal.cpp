// Terminals that go away or cannot be used: the program ends as a hangup does, or refuses.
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

#include "support/process_watch.h"
#include "support/pty_program.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"
#include "support/tmux_steps.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using e2e::shellQuote;

std::string binary(const std::string& name) { return std::string(CADENT_BIN_DIR) + "/" + name; }

using e2e::slurp;

// One wait the program can be in when its terminal goes: the steps that lead
// there.
struct WaitCase {
  const char* what;
  std::string program;
  std::vector<e2e::Step> steps;
  int width = 80, height = 25;
};

class VanishedTerminal : public ::testing::TestWithParam<WaitCase> {};

// A terminal that vanishes without a hangup signal ends the program as a
// hangup does, whatever it is waiting for.  The pane runs a shell in a
// session of its own (so no hangup reaches it or the program when the
// terminal goes: the tmux server is killed), which records the program's pid
// and then its exit status.
TEST_P(VanishedTerminal, EndsTheProgramAsAHangupDoes) {
  const WaitCase& c = GetParam();
  const testing_support::ScratchFolder folder;
  // 1000 letters: at the slowest pace (8 s a letter) the readout lasts for hours.
  folder.write("BIG", std::string(1000, 'A') + "\r\n");
  folder.write("run.sh", "sh -c 'echo $$ > pid; exec \"$0\"' " + shellQuote(binary(c.program)) +
                             "\necho $? > status\n");
  std::optional<e2e::TmuxSession> tmux(std::in_place);
  e2e::SessionOptions o;
  o.width = c.width;
  o.height = c.height;
  tmux->start("cd " + shellQuote(folder.path().string()) +
                  " && CADENTLP_PRINTER=printed setsid -w sh run.sh",
              o);
  ASSERT_TRUE(tmux->waitUntil([&](const std::string&) { return !slurp(folder / "pid").empty(); }));
  const pid_t pid = e2e::pidIn(folder / "pid");
  ASSERT_GT(pid, 1);
  // Whatever happens, the program does not stay behind spinning.
  struct Reaper {
    pid_t pid;
    fs::path status;
    ~Reaper() {
      if (slurp(status).empty()) kill(pid, SIGKILL);
    }
  } reaper{pid, folder / "status"};
  ASSERT_TRUE(e2e::play(*tmux, c.steps));
  tmux.reset();  // kills the tmux server, and with it the terminal

  const auto deadline = Clock::now() + 10s;
  while (slurp(folder / "status").empty() && Clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(slurp(folder / "status"), "129\n") << "the program did not end when its terminal went";
}

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.what; }

const std::string kTitle = " To begin, hit a key ";

INSTANTIATE_TEST_SUITE_P(
    Waits, VanishedTerminal,
    ::testing::Values(
        WaitCase{"cadent_key_wait", "cadent", {{"", "", kTitle}}},
        WaitCase{"cadentlp_key_wait", "cadentlp", {{"", "", kTitle}}},
        WaitCase{"seeker_question", "seeker", {{"", "", "(Return to exit)"}}},
        WaitCase{
            "cadent_editor_poll",
            "cadent",
            {{"", "", kTitle}, {" ", "", "hit Return:"}, {"", "Enter", "(Hit Escape to abort)"}}},
        WaitCase{"cadent_paced_pause",
                 "cadent",
                 {{"", "", kTitle},
                  {" ", "", "To read a disk file"},
                  {"D", "", "To read a disk file"},
                  {"", "Enter", "Enter name of file to read"},
                  {"BIG", "", "BIG"},
                  {"", "Enter", "To reverse ciphertext enter D"},
                  {"", "Enter", "To set lower printout speed"},
                  {"1600", "", "1600"},
                  {"", "Enter", "Plaintext, +4 is:"}}},
        WaitCase{
            "cadent_enlarge_notice", "cadent", {{"", "", "Please enlarge the terminal"}}, 60, 20}),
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

// A terminal that cannot place the cursor is refused before anything is drawn.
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
