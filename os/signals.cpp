// Following our children on signals: the process groups that end with the program.
#include "os/signals.h"

#include <signal.h>
#include <sys/wait.h>

#include <ctime>

namespace os {
namespace {

// The process groups of our children that go with us (0: a free place), and
// the one of them that holds the terminal's foreground.
volatile sig_atomic_t g_followed[4] = {};
volatile sig_atomic_t g_foreground = 0;

void sleepMilliseconds(long ms) {
  timespec t{0, ms * 1000000L};
  nanosleep(&t, nullptr);
}

// Whether a followed group still has a process; leaders that have ended are
// reaped on the way.
bool followedGroupLeft() {
  bool left = false;
  for (const auto& group : g_followed) {
    const pid_t g = group;
    if (g <= 0) continue;
    waitpid(g, nullptr, WNOHANG);
    if (kill(-g, 0) == 0) left = true;
  }
  return left;
}

}  // namespace

// In a handler: the followed groups get the signal (stopped ones are woken
// to take it) and up to a second to end; what is left then is killed.
void endFollowedGroups(int sig) {
  const bool passedOn = sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT;
  bool any = false;
  for (const auto& group : g_followed) {
    const pid_t g = group;
    if (g <= 0) continue;
    kill(-g, passedOn ? sig : SIGHUP);
    kill(-g, SIGCONT);
    any = true;
  }
  if (!any) return;
  for (int i = 0; i < 100 && followedGroupLeft(); ++i) sleepMilliseconds(10);
  for (const auto& group : g_followed)
    if (const pid_t g = group; g > 0 && kill(-g, 0) == 0) kill(-g, SIGKILL);
  for (int i = 0; i < 20 && followedGroupLeft(); ++i) sleepMilliseconds(5);
}

pid_t followedForeground() { return g_foreground; }

void followOnSignals(pid_t group, bool foreground) {
  for (auto& place : g_followed) {
    if (place == 0) {
      place = group;
      break;
    }
  }
  if (foreground) g_foreground = group;
}

void forgetOnSignals(pid_t group) {
  for (auto& place : g_followed)
    if (place == group) place = 0;
  if (g_foreground == group) g_foreground = 0;
}

}  // namespace os
