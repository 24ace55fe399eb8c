#pragma once
// The index program's watch over a long computation on the screens: a stop, the break, Escape.
#include <cstdint>
#include <string>

#include "console/clock.h"
#include "seeker/engine/checkpoint.h"

namespace con {
class Console;
}  // namespace con

namespace seeker {

// What the watch throws at Escape: the computation is left, nothing is kept of it.
struct LeftByEscape {};

// The screens' checkpoint.  Called as often as a computation likes, it polls the console
// every 20 ms at most: a stop asked for (Ctrl+Z, kill -TSTP) is carried out there, the
// break ends the program as at any key, and Escape throws LeftByEscape; other keys typed
// meanwhile are dropped.  While a computation is watched (see Watching) and once it has
// taken half a second, the cursor's row says what it is doing.
class ScreenWatch {
 public:
  explicit ScreenWatch(con::Console& console);
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  void operator()();
  // The checkpoint for the engine: this watch, which must outlive what holds it.
  Checkpoint checkpoint() {
    return [this] { (*this)(); };
  }
  // How much of its work the computation watched has done, in its unit.
  void count(std::uint64_t done) { done_ = done; }

  // One computation watched, from its start to its end, however it ends: `what` ("Seeking
  // 3 words"), and the unit its count is in (none: no count), stand on the cursor's row
  // once it has taken half a second, and go at the end.
  class Watching {
   public:
    Watching(ScreenWatch& watch, std::string what, std::string unit = {});
    ~Watching();
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

   private:
    ScreenWatch& watch_;
  };

 private:
  void show();

  con::Console& c_;
  con::Clock::time_point lastPoll_;
  con::Clock::time_point started_;
  bool watching_ = false;
  std::string what_, unit_;
  std::uint64_t done_ = 0;
  int row_ = 0;            // the row it stands on
  std::size_t shown_ = 0;  // the length of what stands there
};

}  // namespace seeker
