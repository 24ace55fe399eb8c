// The program's descendants, adopted and ended on its way out.
#include "os/descendants.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>

// Everything here runs inside signal handlers too: only async-signal-safe
// calls, no allocation, fixed tables.

namespace os {
namespace {

constexpr int kMostProcesses = 512;

struct Pids {
  pid_t pid[kMostProcesses];
  int count = 0;
  bool holds(pid_t p) const {
    for (int i = 0; i < count; ++i)
      if (pid[i] == p) return true;
    return false;
  }
  void add(pid_t p) {
    if (count < kMostProcesses && !holds(p)) pid[count++] = p;
  }
};

// A path under /proc, built without allocating.
class ProcPath {
 public:
  ProcPath& operator<<(const char* s) {
    while (*s != '\0' && at_ + 1 < sizeof text_) text_[at_++] = *s++;
    text_[at_] = '\0';
    return *this;
  }
  ProcPath& operator<<(pid_t pid) {
    char digits[16];
    int n = 0;
    for (auto v = static_cast<unsigned long>(pid); n == 0 || v > 0; v /= 10)
      digits[n++] = static_cast<char>('0' + v % 10);
    while (n > 0 && at_ + 1 < sizeof text_) text_[at_++] = digits[--n];
    text_[at_] = '\0';
    return *this;
  }
  const char* c_str() const { return text_; }

 private:
  char text_[64] = "/proc/";
  std::size_t at_ = 6;
};

// Up to `room` bytes of a small /proc file; how many were read.
std::size_t readSmall(const ProcPath& path, char* buf, std::size_t room) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t got = 0;
  for (ssize_t n; got < room && (n = ::read(fd, buf + got, room - got)) > 0;)
    got += static_cast<std::size_t>(n);
  ::close(fd);
  return got;
}

// The children of `pid`: those of its main thread, which forks ours.
void addChildren(pid_t pid, Pids& into) {
  ProcPath path;
  path << pid << "/task/" << pid << "/children";
  char buf[4096];
  const std::size_t n = readSmall(path, buf, sizeof buf);
  pid_t value = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    if (i < n && buf[i] >= '0' && buf[i] <= '9') {
      value = value * 10 + (buf[i] - '0');
    } else if (value > 0) {
      into.add(value);
      value = 0;
    }
  }
}

// Every process below us now, each child before its own.
void collect(Pids& all) {
  all.count = 0;
  addChildren(getpid(), all);
  for (int i = 0; i < all.count; ++i) addChildren(all.pid[i], all);
}

// The state letter of /proc/<pid>/stat ('R', 'S', 'T', 'Z' ...); '\0' when
// there is no such process.
char stateOf(pid_t pid) {
  ProcPath path;
  path << pid << "/stat";
  char buf[512];
  const std::size_t n = readSmall(path, buf, sizeof buf);
  for (std::size_t i = n; i > 0; --i)
    if (buf[i - 1] == ')') return i + 1 < n ? buf[i + 1] : '\0';
  return '\0';
}

// Running: not ended, and not a zombie that its parent has yet to reap.
bool running(pid_t pid) {
  const char state = stateOf(pid);
  return state != '\0' && state != 'Z' && state != 'X';
}

void reapOurs() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// Whether anything below us still runs; ended children are reaped first.
bool anyRunning(Pids& all) {
  reapOurs();
  collect(all);
  for (int i = 0; i < all.count; ++i)
    if (running(all.pid[i])) return true;
  return false;
}

void pause10ms() {
  timespec t{0, 10 * 1000000L};
  nanosleep(&t, nullptr);
}

}  // namespace

void adoptOrphans() {
#ifdef PR_SET_CHILD_SUBREAPER
  prctl(PR_SET_CHILD_SUBREAPER, 1L, 0L, 0L, 0L);
#endif
}

bool processStopped(pid_t pid) {
  const char state = stateOf(pid);
  return state == 'T' || state == 't';
}

void endDescendants(int sig) {
  const bool passedOn = sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT;
  const int asked = passedOn ? sig : SIGHUP;
  static Pids all, told;  // static: too large for a signal handler's stack
  told.count = 0;
  for (int round = 0; round < 100 && anyRunning(all); ++round) {
    // Asked once each; a process that appears later (a new child, or one
    // adopted when its parent ended) is asked when it is seen.
    for (int i = 0; i < all.count; ++i) {
      const pid_t p = all.pid[i];
      if (told.holds(p)) continue;
      kill(p, asked);
      kill(p, SIGCONT);
      told.add(p);
    }
    pause10ms();
  }
  for (int round = 0; round < 20 && anyRunning(all); ++round) {
    for (int i = 0; i < all.count; ++i) kill(all.pid[i], SIGKILL);
    pause10ms();
  }
  reapOurs();
}

}  // namespace os
