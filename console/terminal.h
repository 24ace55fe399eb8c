#pragma once
// The real terminal behind the screen model: a renderer and a key reader behind an interface.
#include <poll.h>

#include <optional>
#include <span>
#include <string_view>

#include "console/clock.h"
#include "console/keys.h"

namespace con {

class ScreenModel;

// The real terminal behind the screen model: a renderer and a key reader.
// Program code never sees it; only the console's operations use it.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Bring the terminal up to date with the model (called at every key wait,
  // every pause and, throttled, while long text is written).  While text is
  // being written (`writing`), the hold key and the break are honoured here.
  virtual void present(const ScreenModel& model, bool writing) = 0;

  // Block until a key arrives.  Throws BreakRequested on the break.
  virtual Key readKey() = 0;

  // A key if one is waiting, at once; never blocks.
  virtual std::optional<Key> pollKey() = 0;

  // Drop keys typed ahead.
  virtual void discardTypeAhead() = 0;

  virtual void beep() = 0;

  // Wait until one of `fds` is ready (for poll's events; their revents are
  // set) or until `deadline` (none: no limit), whichever comes first, and
  // keep the keyboard alive meanwhile as while text is written: the break
  // and the hold key act at once, other keys wait for the next key wait.
  // While it lasts, a non-empty `notice` (one line of ours) stands on the
  // bottom row.  Gives whether a descriptor is ready.  This default has no
  // keyboard to watch: it polls, or sleeps on the clock without descriptors.
  virtual bool waitReady(std::span<pollfd> fds, Clock& clock,
                         std::optional<Clock::time_point> deadline, std::string_view notice);

  // Hand the real terminal to a child program and take it back afterwards
  // (the screen is redrawn from the model by the next present).
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

}  // namespace con
