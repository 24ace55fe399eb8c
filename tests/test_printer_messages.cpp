// What a printer command writes to its standard error stays bounded: the
// first part is kept with a line saying how much more was cut, the command
// never blocks on it, nothing of it piles up on disk, and it is kept also
// where no temporary file can be made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "devices/printer_port.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;
using testing_support::errorOf;

constexpr std::size_t kKept = 64 * 1024;

// The largest regular file this process holds open (a temporary file
// included), in bytes.
off_t largestOpenFile() {
  off_t largest = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    struct stat st = {};
    if (stat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
      largest = std::max(largest, st.st_size);
  }
  return largest;
}

// A command that writes 10 MB of messages before it reads what is printed: it
// must neither block the program nor have its messages kept whole.
TEST(PrinterCommandMessages, TheFirstPartIsKeptAndTheRestCountedAndDropped) {
  constexpr std::size_t kWritten = 10'000'000;
  auto printer = dev::openPrinter("|head -c " + std::to_string(kWritten) +
                                  " /dev/zero | tr '\\0' e >&2; cat >/dev/null");
  printer->printLine("AB");
  EXPECT_EQ(errorOf([&] { printer->close(); }), 0);
  EXPECT_LT(largestOpenFile(), off_t{1024 * 1024}) << "the messages pile up in a file";
  const std::string said = printer->messages();
  ASSERT_GT(said.size(), kKept);
  EXPECT_EQ(said.substr(0, kKept), std::string(kKept, 'e'));
  EXPECT_EQ(said.substr(kKept),
            "\n[" + std::to_string(kWritten - kKept) + " more bytes of its messages cut]\n");
}

// Messages within the bound are kept whole and say nothing of a cut.
TEST(PrinterCommandMessages, MessagesWithinTheBoundAreKeptWhole) {
  auto printer = dev::openPrinter("|cat >/dev/null; head -c " + std::to_string(kKept) +
                                  " /dev/zero | tr '\\0' m >&2");
  printer->printLine("AB");
  EXPECT_EQ(errorOf([&] { printer->close(); }), 0);
  EXPECT_EQ(printer->messages(), std::string(kKept, 'm'));
}

// With /tmp read-only (in a mount namespace of a child process of ours) no
// temporary file can be made there: the messages are kept all the same.
TEST(PrinterCommandMessages, KeptWhereNoTemporaryFileCanBeMade) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(report[0]);
    auto say = [&](const std::string& what, int status) {
      [[maybe_unused]] auto n = write(report[1], what.data(), what.size());
      _exit(status);
    };
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", "/tmp", "tmpfs", MS_RDONLY, "size=16k") != 0)
      say(std::strerror(errno), 2);
    auto printer = dev::openPrinter("|cat >/dev/null; echo 'lp: no queue' >&2");
    try {
      printer->printLine("AB");
      printer->close();
    } catch (...) {
      say("the printer failed", 1);
    }
    say(printer->messages(), 0);
  }
  ASSERT_GT(pid, 0);
  close(report[1]);
  std::string said;
  char buf[256];
  for (ssize_t n; (n = read(report[0], buf, sizeof buf)) > 0;)
    said.append(buf, static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2)
    GTEST_SKIP() << "cannot make /tmp read-only in a mount namespace here: " << said;
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_EQ(said, "lp: no queue\n");
}

}  // namespace
