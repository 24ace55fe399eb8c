// The index program's command line at a terminal: the break watched, progress shown.
#include "seeker/cli/terminal_watch.h"

#include <unistd.h>

#include <iostream>
#include <ostream>

namespace seeker {

namespace {
std::atomic<bool> breakSeen{false};

// Whether this program's group holds the terminal of standard error: a job the shell has
// sent to the background writes no progress over what the user types.
bool holdsTheTerminal() { return tcgetpgrp(2) == getpgrp(); }
extern "C" void onBreak(int) { breakSeen = true; }
}  // namespace

BreakWatch::BreakWatch() {
  breakSeen = false;
  struct sigaction action = {};
  action.sa_handler = onBreak;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &old_);
  // A break that was ignored when the program started (a job run in the background by a
  // shell without job control) stays ignored.
  if (old_.sa_handler == SIG_IGN) sigaction(SIGINT, &old_, nullptr);
}

BreakWatch::~BreakWatch() { sigaction(SIGINT, &old_, nullptr); }

const std::atomic<bool>& BreakWatch::seen() const { return breakSeen; }

Progress::Progress(std::ostream& err) : err_(err), shown_(&err == &std::cerr && isatty(2)) {}

void Progress::operator()(long done, long of) {
  const auto now = std::chrono::steady_clock::now();
  // From half a second on, ten times a second at most.
  if (!shown_ || now - start_ < std::chrono::milliseconds(500) ||
      now - drawnAt_ < std::chrono::milliseconds(100) || !holdsTheTerminal())
    return;
  drawnAt_ = now;
  err_ << "\rseeker: " << done << " of " << of << " controls" << std::flush;
  drawn_ = true;
}

Progress::~Progress() {
  if (drawn_ && holdsTheTerminal()) err_ << "\r\033[K" << std::flush;
}

}  // namespace seeker
