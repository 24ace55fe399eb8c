// The stop the shell asks for: recorded as its signal comes, carried out later, or ignored.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "os/stop_signal.h"

namespace {

// Each case runs in a child that leads a process group of its own, which
// stops as a job does, so that a stop that should not come stops only the
// child, never the tests.
pid_t childInAGroupOfItsOwn() {
  const pid_t child = fork();
  if (child == 0) setpgid(0, 0);
  return child;
}

// Whether `pid` stops (true) rather than ends.
bool stops(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
}

// The child's exit status; -1 when it stopped instead (it is then killed).
int endOf(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, WUNTRACED) != child) return -2;
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

bool wakes() {
  pollfd wake{os::stopWakeDescriptor(), POLLIN, 0};
  return ::poll(&wake, 1, 0) == 1 && (wake.revents & POLLIN);
}

sighandler_t stopAction() {
  struct sigaction now = {};
  sigaction(SIGTSTP, nullptr, &now);
  return now.sa_handler;
}

// In the child, the checks in turn: the exit status is the first that fails.
[[noreturn]] void exitWithFirstFailure(std::initializer_list<bool> checks) {
  int n = 1;
  for (bool ok : checks) {
    if (!ok) _exit(n);
    ++n;
  }
  _exit(0);
}

TEST(StopSignal, ASignalIsRecordedAndWakesTheWaitsInsteadOfStopping) {
  const pid_t child = childInAGroupOfItsOwn();
  ASSERT_GE(child, 0);
  if (child == 0) {
    os::takeStopSignal();
    const bool quietBefore = !wakes() && !os::takeStopRequest();
    raise(SIGTSTP);
    raise(SIGTSTP);
    const bool woken = wakes();
    const bool asked = os::takeStopRequest();
    const bool oneStop = !wakes() && !os::takeStopRequest();  // the two are one stop
    exitWithFirstFailure({quietBefore, woken, asked, oneStop});
  }
  EXPECT_EQ(endOf(child), 0) << "-1: the signal stopped the program; n: check n failed";
}

TEST(StopSignal, StaysIgnoredWhereItWasIgnored) {
  const pid_t child = childInAGroupOfItsOwn();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGTSTP, SIG_IGN);
    os::takeStopSignal();
    const bool notTaken = os::stopWakeDescriptor() == -1 && stopAction() == SIG_IGN;
    os::askToStopTheJob();  // Ctrl+Z
    raise(SIGTSTP);
    const bool nothingAsked = !os::takeStopRequest();
    os::stopUntilContinued();
    os::releaseStopSignal();
    exitWithFirstFailure({notTaken, nothingAsked, stopAction() == SIG_IGN});
  }
  EXPECT_EQ(endOf(child), 0) << "-1: the program stopped; n: check n failed";
}

// The stop carried out stops the program until it is continued and takes the
// signal again afterwards; the end carries out a stop asked for and not yet
// carried out, and gives the signal its default action back.
TEST(StopSignal, TheStopAndTheEndStopTheProgramUntilItIsContinued) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = childInAGroupOfItsOwn();
  ASSERT_GE(child, 0);
  if (child == 0) {
    os::takeStopSignal();
    os::stopUntilContinued();
    raise(SIGTSTP);
    const char asked = os::takeStopRequest() ? 'y' : 'n';
    [[maybe_unused]] auto n = write(report[1], &asked, 1);
    raise(SIGTSTP);
    os::releaseStopSignal();
    exitWithFirstFailure({stopAction() == SIG_DFL});
  }
  close(report[1]);
  EXPECT_TRUE(stops(child)) << "the stop was not carried out";
  kill(child, SIGCONT);
  pollfd reported{report[0], POLLIN, 0};
  char asked = '?';
  if (::poll(&reported, 1, 5000) == 1) {
    EXPECT_EQ(read(report[0], &asked, 1), 1);
  }
  close(report[0]);
  EXPECT_EQ(asked, 'y') << "the signal was not taken again after the stop";
  if (asked != 'y') kill(child, SIGKILL);
  EXPECT_TRUE(stops(child)) << "the end did not carry out the stop asked for";
  kill(child, SIGCONT);
  EXPECT_EQ(endOf(child), 0);
}

}  // namespace
