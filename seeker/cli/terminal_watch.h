#pragma once
// The index program's command line at a terminal: the break watched, progress on standard error.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iosfwd>

namespace seeker {

// While it lives, the break (SIGINT) is noted instead of ending the program, so that a
// long run can stop and say so.  A break that was ignored when the program started stays
// ignored.
class BreakWatch {
 public:
  BreakWatch();
  ~BreakWatch();
  BreakWatch(const BreakWatch&) = delete;
  BreakWatch& operator=(const BreakWatch&) = delete;
  const std::atomic<bool>& seen() const;

 private:
  struct sigaction old_ = {};
};

// "seeker: 350 of 1000 controls" on a terminal's standard error, once a run has taken
// half a second, and wiped at the end.
class Progress {
 public:
  explicit Progress(std::ostream& err);
  void operator()(long done, long of);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

 private:
  std::ostream& err_;
  const bool shown_;
  bool drawn_ = false;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawnAt_{};
};

}  // namespace seeker
