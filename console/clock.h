#pragma once
// The clock the readout's pace and the output throttle read, so that tests need not sleep.
#include <chrono>

namespace con {

// The readout's pace and the output throttle read time through this, so that
// tests can count pause steps without sleeping.
class Clock {
 public:
  using time_point = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  virtual time_point now() = 0;
  virtual void sleepUntil(time_point deadline) = 0;
};

class SteadyClock final : public Clock {
 public:
  time_point now() override;
  void sleepUntil(time_point deadline) override;
};

}  // namespace con
