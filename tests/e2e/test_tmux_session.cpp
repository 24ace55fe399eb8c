// The tmux session every end-to-end test runs in: what it leaves behind once it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/tmux_session.h"

namespace {

// The pane's own view of its server ($TMUX begins with the socket's path):
// once the session has ended, neither the server nor its socket is left.
TEST(TmuxSession, LeavesNoServerSocketBehind) {
  std::string socket;
  {
    e2e::TmuxSession tmux;
    tmux.start("echo \"SOCKET=${TMUX%%,*}=\"");
    ASSERT_TRUE(tmux.waitFor("=\n")) << tmux.lastScreen();
    const std::string pane = tmux.lastScreen();
    const auto from = pane.find("SOCKET=") + 7;
    socket = pane.substr(from, pane.find('=', from) - from);
    ASSERT_TRUE(std::filesystem::exists(socket)) << socket << "\n" << pane;
  }
  int status = 0;
  e2e::runShell("tmux -S " + e2e::shellQuote(socket) + " has-session", &status);
  EXPECT_NE(status, 0) << "the server still runs";
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket << " was left behind";
}

// A test process killed in the middle (a time-out, Ctrl+C on the test run) leaves its server
// and what runs in it; the next session ends them.
TEST(TmuxSession, TheServerOfATestKilledOnTheWayGoesWithTheNextSession) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    close(ready[0]);
    e2e::TmuxSession tmux;
    tmux.start("sleep 1000");
    const std::string& socket = tmux.serverName();
    if (write(ready[1], socket.data(), socket.size()) < 0) _exit(1);
    close(ready[1]);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char buf[128] = {};
  const ssize_t n = read(ready[0], buf, sizeof buf - 1);
  close(ready[0]);
  const std::string socket(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  kill(test, SIGKILL);
  waitpid(test, nullptr, 0);
  ASSERT_FALSE(socket.empty());
  int status = 0;
  e2e::runShell("tmux -L " + socket + " has-session", &status);
  ASSERT_EQ(status, 0) << "the killed test's server should still run here";

  e2e::TmuxSession next;
  e2e::runShell("tmux -L " + socket + " has-session", &status);
  EXPECT_NE(status, 0) << socket << " still runs";
  EXPECT_FALSE(std::filesystem::exists("/tmp/" + socket + ".conf"));
}

}  // namespace
