// The keeper of a command: it tells the program of the command and ends the command's whole tree.
#include "os/command_keeper.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "os/descendants.h"

// The keeper is a fork of the program, which may have threads: only
// async-signal-safe calls on its side.

namespace os {
namespace {

constexpr char kStopped = 'S';
constexpr char kEnded = 'E';
constexpr int kNewsDescriptor = 3;  // where the keeper keeps its end of the news

// What the keeper waits for: the stops and ends of its command and of what
// it adopts, and a hangup or a termination signal, the program's end among
// them.
sigset_t waitedFor() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGCHLD);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGTERM);
  return set;
}

void setAction(int sig, void (*action)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = action;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// None of the program's descriptors but the news stays open here: a pipe
// the program writes to the command would otherwise never reach its end,
// nor one the command stops reading its failure.  The terminal on 0 to 2
// stays.
void keepOnly(int news) {
  if (news != kNewsDescriptor) {
    dup2(news, kNewsDescriptor);
    close(news);
  }
  if (syscall(SYS_close_range, kNewsDescriptor + 1U, ~0U, 0U) == 0) return;
  for (int fd = kNewsDescriptor + 1; fd < 65536; ++fd) close(fd);
}

void tell(char what, int status) {
  char message[1 + sizeof status];
  message[0] = what;
  std::memcpy(message + 1, &status, sizeof status);
  [[maybe_unused]] auto n = write(kNewsDescriptor, message, sizeof message);
}

// Ends by a signal, as the command did or as the keeping was ended.
[[noreturn]] void endBy(int sig) {
  setAction(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);
}

// Ends as the command ended: with its exit status, or by its signal.
[[noreturn]] void endAs(int status) {
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  endBy(WIFSIGNALED(status) ? WTERMSIG(status) : SIGKILL);
}

}  // namespace

bool becomeKeeper(pid_t program) {
  const sigset_t waited = waitedFor();
  sigprocmask(SIG_BLOCK, &waited, nullptr);
  // The program's handlers are not the keeper's: a crash here is only a
  // crash, and the stop the program records is not the keeper's to record.
  for (int sig = 1; sig < NSIG; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP) setAction(sig, SIG_DFL);
  // The terminal's job signals are the command's: the keeper never stops
  // of its own, and ends only as told below.
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) setAction(sig, SIG_IGN);
  // The program's end, however it ends, comes as a hangup.
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (getppid() != program) return false;
  prctl(PR_SET_CHILD_SUBREAPER, 1L, 0L, 0L, 0L);
  // Ending by the command's signal leaves no core of the keeper's.
  const rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
  return true;
}

// The command's end is told by the keeper's own where nothing is left below
// it (the program reaps it as it would the command), else on the news.
void keep(pid_t command, int news) {
  keepOnly(news);
  const sigset_t waited = waitedFor();
  bool ended = false, told = false;
  int ending = 0;  // the command's wait status
  for (;;) {
    siginfo_t info;
    const int sig = sigwaitinfo(&waited, &info);
    if (sig < 0) continue;
    if (sig != SIGCHLD) {
      endDescendants(sig);
      endBy(sig);
    }
    bool nothingLeft = false;
    for (;;) {
      int status = 0;
      const pid_t done = waitpid(-1, &status, WNOHANG | WUNTRACED);
      nothingLeft = done < 0 && errno == ECHILD;
      if (done <= 0) break;
      if (done != command || ended) continue;  // one it adopted
      if (!WIFSTOPPED(status)) {
        ended = true;
        ending = status;
      } else if (processStopped(command)) {  // a stop already gone by is none
        tell(kStopped, status);
      }
    }
    if (ended && nothingLeft) {
      if (told) _exit(0);
      endAs(ending);
    }
    if (ended && !told) {
      tell(kEnded, ending);
      told = true;
    }
  }
}

KeeperNews keeperNews(int news, pid_t keeper, bool wait, int& status) {
  if (!wait) {
    pollfd ready{news, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0) return KeeperNews::Nothing;
  }
  char message[1 + sizeof status];
  ssize_t n;
  while ((n = read(news, message, sizeof message)) < 0 && errno == EINTR) {
  }
  if (n == static_cast<ssize_t>(sizeof message)) {
    std::memcpy(&status, message + 1, sizeof status);
    if (message[0] == kStopped) return KeeperNews::Stopped;
    return KeeperNews::Ended;
  }
  pid_t done;
  while ((done = waitpid(keeper, &status, 0)) < 0 && errno == EINTR) {
  }
  if (done != keeper) status = W_EXITCODE(0, SIGKILL);  // waited for elsewhere: gone all the same
  return KeeperNews::Ended;
}

}  // namespace os
