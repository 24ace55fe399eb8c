// Output that cannot be written is an error: the programs' answers on standard
// output (--help, --version, seeker's index for scripts) sent to a full
// device, a closed descriptor or a file on a full filesystem end with one line
// on standard error and status 1, never a silent 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tmux_session.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBin = CADENT_BIN_DIR;
const std::string kHidden = std::string(CADENT_SOURCE_DIR) + "/samples/HIDDEN";

struct Outcome {
  int status = -1;
  std::string errors;  // what it wrote on standard error
};

// Runs the program with standard output on `output` (a path opened for
// writing, or "" for a closed descriptor) and standard error on a pipe.
Outcome runWithOutput(const std::vector<std::string>& args, const std::string& output) {
  int err[2];
  if (pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output.empty()) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(err[1]);
  Outcome o;
  char buf[4096];
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;)
    o.errors.append(buf, static_cast<std::size_t>(n));
  close(err[0]);
  if (spawned != 0) return o;
  int status = 0;
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

struct Answer {
  std::vector<std::string> args;
};

// Every answer a program gives on standard output, by the command line.
std::vector<Answer> answers() {
  std::vector<Answer> all;
  for (const char* program : {"cadent", "cadentlp", "seeker"})
    for (const char* option : {"--help", "--version"})
      all.push_back({{kBin + "/" + program, option}});
  all.push_back({{kBin + "/seeker", kHidden, "VELSO"}});
  return all;
}

// One line, naming the program and saying the output was lost.
void expectOneLineSaying(const Outcome& o, const std::string& program) {
  EXPECT_EQ(o.status, 1);
  ASSERT_FALSE(o.errors.empty()) << "nothing said";
  EXPECT_EQ(o.errors.rfind(program + ": ", 0), 0u) << o.errors;
  EXPECT_NE(o.errors.find("standard output"), std::string::npos) << o.errors;
  EXPECT_EQ(o.errors.find('\n'), o.errors.size() - 1) << "not one line: " << o.errors;
}

TEST(LostOutput, AnswersThatReachTheirOutputEndWithZeroAndNothingSaid) {
  for (const Answer& a : answers()) {
    SCOPED_TRACE(a.args[0] + " " + a.args[1]);
    const Outcome o = runWithOutput(a.args, "/dev/null");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.errors, "");
  }
}

TEST(LostOutput, AFullDeviceOrAClosedDescriptorIsStatusOneAndOneLine) {
  for (const std::string output : {"/dev/full", ""}) {
    for (const Answer& a : answers()) {
      SCOPED_TRACE(a.args[0] + " " + a.args[1] + (output.empty() ? " >&-" : " > " + output));
      expectOneLineSaying(runWithOutput(a.args, output), fs::path(a.args[0]).filename());
    }
  }
}

// A small filesystem of our own, filled to the last block, and unmounted at
// the end.
class FullFilesystem : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::makeTempFolder("cadent-full");
    if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
      const std::string why = std::strerror(errno);
      fs::remove_all(dir_);
      dir_.clear();
      GTEST_SKIP() << "cannot mount a small filesystem here (" << why
                   << "); /dev/full stands for it in the test above";
    }
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  void TearDown() override {
    if (dir_.empty()) return;
    umount2(dir_.c_str(), MNT_DETACH);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(FullFilesystem, AnAnswerCutAtTheFilesystemsEndIsStatusOneAndOneLine) {
  for (const Answer& a : answers()) {
    SCOPED_TRACE(a.args[0] + " " + a.args[1]);
    expectOneLineSaying(runWithOutput(a.args, (dir_ / "out.txt").string()),
                        fs::path(a.args[0]).filename());
  }
}

// The printer program's closing line, which says where the printed output
// went, is written on standard error once the terminal is back.
TEST(LostOutput, AClosingLineThatCannotBeWrittenIsNoNormalEnd) {
  struct Case {
    const char* errors;
    int status;
  };
  for (const Case& c : {Case{"/dev/null", 0}, Case{"/dev/full", 1}}) {
    SCOPED_TRACE(c.errors);
    const fs::path dir = e2e::makeTempFolder("cadent-lost");
    {
      e2e::TmuxSession tmux;
      tmux.start("cd " + e2e::shellQuote(dir.string()) + " && " + kBin + "/cadentlp 2>" + c.errors);
      ASSERT_TRUE(tmux.waitFor("This is CADENTLP.EXE")) << tmux.lastScreen();
      tmux.sendKeys("Enter");
      ASSERT_TRUE(tmux.waitFor("Escape")) << tmux.lastScreen();
      tmux.sendKeys("Escape");
      EXPECT_EQ(tmux.exitStatus(), c.status) << tmux.lastScreen();
    }
    fs::remove_all(dir);
  }
}

}  // namespace
