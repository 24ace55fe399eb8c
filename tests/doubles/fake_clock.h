#pragma once
// A clock that never sleeps: time moves only when a pause sleeps to a deadline.
#include <chrono>

#include "console/clock.h"

namespace con {

class FakeClock final : public Clock {
 public:
  time_point now() override { return now_; }
  void sleepUntil(time_point deadline) override {
    if (deadline > now_) now_ = deadline;
  }
  void advance(std::chrono::nanoseconds by) { now_ += by; }

 private:
  time_point now_{};
};

}  // namespace con
