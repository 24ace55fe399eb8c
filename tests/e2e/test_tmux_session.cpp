// The tmux session every end-to-end test runs in: what it leaves behind once it ends.
#include <gtest/gtest.h>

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

}  // namespace
