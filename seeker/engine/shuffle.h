#pragma once
// The index program's shuffles: each control's letters in an order of its own, from a seed.
// The controls' draws: each control's letters in an order of its own, from a seed and the
// control's number alone, so that a run repeats exactly on any machine and with any number
// of threads.
#include <cstdint>

#include "seeker/engine/series_matcher.h"

namespace seeker {

// splitmix64: one step of the stream, and the mixing of one number.
std::uint64_t splitmix64(std::uint64_t& state);
std::uint64_t mixed(std::uint64_t value);

// The numbers of one control: a splitmix64 stream that starts from the seed and the
// control's number mixed together.
class ControlDraw {
 public:
  ControlDraw(std::uint64_t seed, std::uint64_t control);
  // A number from 0 to bound - 1, each as likely (Lemire's multiply and reject).
  std::uint32_t below(std::uint32_t bound);

 private:
  std::uint64_t state_;
  std::uint64_t spare_ = 0;
  bool hasSpare_ = false;
  std::uint32_t next32();
};

// The letters in a uniformly random order (Fisher-Yates).
void shuffleLetters(LetterCodes& letters, ControlDraw& draw);

// A seed drawn from the system's entropy, for a run that names none.
std::uint64_t drawSeed();

}  // namespace seeker
