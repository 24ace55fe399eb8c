// The real terminal behind the screen model: the wait for a device without a keyboard.
#include "console/terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

namespace con {

bool Terminal::waitReady(std::span<pollfd> fds, Clock& clock,
                         std::optional<Clock::time_point> deadline, std::string_view) {
  if (fds.empty()) {
    if (deadline) clock.sleepUntil(*deadline);
    return false;
  }
  for (;;) {
    int timeout = -1;
    if (deadline) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*deadline - clock.now()).count();
      timeout = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }
    const int n = ::poll(fds.data(), fds.size(), timeout);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return false;
  }
}

}  // namespace con
