#pragma once
// The index program's checkpoints: a long computation's calls, every few ms, that may abandon it.
#include <cstddef>
#include <functional>

namespace seeker {

// Called by a long computation (a list sought in a text, its matcher built, its words put
// in an order) every few milliseconds of its work, on the thread that asked for it, so
// that a stop, the break or Escape is taken at once.  Whatever it throws abandons the
// computation and goes on; nothing half made is kept.  An empty one is never called.
using Checkpoint = std::function<void()>;

// Reaches a checkpoint once in every `stride` units of work (letters walked, words taken),
// so that a loop can count its work without asking the time.
class CheckpointPace {
 public:
  CheckpointPace(const Checkpoint& checkpoint, std::size_t stride)
      : checkpoint_(checkpoint), stride_(stride) {}
  void operator()(std::size_t work = 1) {
    if ((done_ += work) < stride_) return;
    done_ = 0;
    if (checkpoint_) checkpoint_();
  }

 private:
  const Checkpoint& checkpoint_;
  const std::size_t stride_;
  std::size_t done_ = 0;
};

}  // namespace seeker
