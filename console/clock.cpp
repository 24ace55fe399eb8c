// The steady clock that paces the readout and throttles the output.
#include "console/clock.h"

#include <thread>

namespace con {

Clock::time_point SteadyClock::now() { return std::chrono::steady_clock::now(); }

void SteadyClock::sleepUntil(time_point deadline) { std::this_thread::sleep_until(deadline); }

}  // namespace con
