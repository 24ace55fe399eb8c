#pragma once
// A clock that never sleeps: time moves only when a pause sleeps to a deadline.
#include <chrono>

#include "console/clock.h"

namespace con {

class FakeClock final : public Clock {
 public:
  time_point now() override { return now_ += tick_; }
  void sleepUntil(time_point deadline) override {
    if (deadline > now_) now_ = deadline;
  }
  void advance(std::chrono::nanoseconds by) { now_ += by; }
  // From now on every reading of the time moves it on by `step`, as time passes in a
  // long computation that asks for it now and then.
  void tickOnEveryReading(std::chrono::nanoseconds step) { tick_ = step; }

 private:
  time_point now_{};
  std::chrono::nanoseconds tick_{};
};

}  // namespace con
