// The stop the shell asks for: recorded as its signal comes, carried out where that is safe.
#include "os/stop_signal.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace os {
namespace {

int g_wake = -1;            // an eventfd: readable while a stop is asked for
struct sigaction g_before;  // the signal's action before it was taken

extern "C" void recordStop(int) {
  const int saved = errno;
  const std::uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(g_wake, &one, sizeof one);
  errno = saved;
}

void setStopAction(void (*handler)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  // The program's own reads and writes go on after the handler; the waits
  // that must wake poll the descriptor.
  sa.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
}

}  // namespace

void takeStopSignal() {
  if (g_wake >= 0) return;
  struct sigaction current = {};
  sigaction(SIGTSTP, nullptr, &current);
  if (current.sa_handler == SIG_IGN) return;
  // Without the descriptor the signal is left as it is (and curses takes it).
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return;
  g_wake = fd;
  g_before = current;
  setStopAction(recordStop);
}

void releaseStopSignal() {
  if (g_wake < 0) return;
  sigaction(SIGTSTP, &g_before, nullptr);
  const bool asked = takeStopRequest();
  ::close(g_wake);
  g_wake = -1;
  if (asked) raise(SIGTSTP);
}

void stopAtOnce(bool atOnce) {
  if (g_wake >= 0) setStopAction(atOnce ? SIG_DFL : recordStop);
}

int stopWakeDescriptor() { return g_wake; }

bool takeStopRequest() {
  if (g_wake < 0) return false;
  std::uint64_t count = 0;
  return ::read(g_wake, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

void askToStopTheJob() {
  struct sigaction current = {};
  sigaction(SIGTSTP, nullptr, &current);
  if (current.sa_handler != SIG_IGN) kill(0, SIGTSTP);
}

void stopUntilContinued() {
  sigset_t stop, old;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &old);
  struct sigaction ours = {};
  sigaction(SIGTSTP, nullptr, &ours);
  if (ours.sa_handler == SIG_IGN) {
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return;
  }
  setStopAction(SIG_DFL);
  takeStopRequest();
  // Held until the action is the default, so that one signal makes one stop.
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  // Continued.
  sigaction(SIGTSTP, &ours, nullptr);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace os
