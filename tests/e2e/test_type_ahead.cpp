// Keys typed faster than the program takes them (a paste) are all kept.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/pty_program.h"
#include "support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class PastedKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    child_ = pty::spawnInPty({std::string(CADENT_BIN_DIR) + "/cadent"}, folder_.path().string());
    ASSERT_GT(child_.pid, 0);
  }
  void TearDown() override {
    if (child_.pid > 0) {
      kill(child_.pid, SIGKILL);
      waitpid(child_.pid, nullptr, 0);
      close(child_.fd);
    }
  }

  // Reads the program's output until `text` has come and then nothing more
  // for a moment (or the program ends); false when it does not come in time.
  bool waitFor(const std::string& text, std::chrono::seconds limit = 10s) {
    const auto deadline = Clock::now() + limit;
    bool seen = false;
    while (Clock::now() < deadline) {
      pollfd p{child_.fd, POLLIN, 0};
      if (poll(&p, 1, 100) == 0) {
        if (seen) return true;
        continue;
      }
      char buf[8192];
      const ssize_t n = read(child_.fd, buf, sizeof buf);
      if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
      seen = seen || output_.find(text) != std::string::npos;
      if (n <= 0) return seen;  // the program has ended
    }
    return seen;
  }
  void send(const std::string& keys) {
    ASSERT_EQ(write(child_.fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  testing_support::ScratchFolder folder_;
  pty::Child child_;
  std::string output_;
};

TEST_F(PastedKeys, AllOfThemReachTheEntryEditor) {
  ASSERT_TRUE(waitFor("hit a key"));
  send("q");
  ASSERT_TRUE(waitFor("Return:"));
  send("\r");
  ASSERT_TRUE(waitFor("(Hit Escape to abort)"));
  // 300 letters and Escape in one write: Escape leads to the menu only when
  // no key before it was lost.
  send(std::string(300, 'a') + "\x1b");
  ASSERT_TRUE(waitFor("To quit enter X")) << "keys were lost";
  output_.clear();
  send("X\r\r");
  ASSERT_TRUE(waitFor("letters)"));
  EXPECT_NE(output_.find("300"), std::string::npos) << "the last-file report names 300 letters";
}

}  // namespace
