// The index program's shuffles: splitmix64 draws and Fisher-Yates.
#include "seeker/engine/shuffle.h"

#include <random>
#include <utility>

namespace seeker {

// Turns a seed and a control's number into a repeatable stream of draws that puts that control's
// letters in order. ControlDraw holds the stream's state, and shuffleLetters takes one draw from
// it for each swap.
std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::uint64_t splitmix64(std::uint64_t& state) {
  state += 0x9e3779b97f4a7c15ull;
  return mixed(state);
}

ControlDraw::ControlDraw(std::uint64_t seed, std::uint64_t control)
    : state_(mixed(seed) ^ mixed(control + 0x632be59bd9b4e019ull)) {}

std::uint32_t ControlDraw::next32() {
  // Each 64-bit step serves two calls: the low half at once, the high half from spare_ at the
  // next.
  if (hasSpare_) {
    hasSpare_ = false;
    return static_cast<std::uint32_t>(spare_ >> 32);
  }
  spare_ = splitmix64(state_);
  hasSpare_ = true;
  return static_cast<std::uint32_t>(spare_);
}

std::uint32_t ControlDraw::below(std::uint32_t bound) {
  std::uint64_t m = std::uint64_t{next32()} * bound;
  auto low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    // This is 2^32 mod bound; redrawing below it leaves each result the same number of draws. For
    // bound 6 it is 4, so low parts 0 to 3 are drawn again.
    const std::uint32_t floor = static_cast<std::uint32_t>(-bound) % bound;
    while (low < floor) {
      m = std::uint64_t{next32()} * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

void shuffleLetters(LetterCodes& letters, ControlDraw& draw) {
  for (std::size_t i = letters.size(); i > 1; --i)
    std::swap(letters[i - 1], letters[draw.below(static_cast<std::uint32_t>(i))]);
}

std::uint64_t drawSeed() {
  std::random_device entropy;
  return (std::uint64_t{entropy()} << 32 | entropy()) >> 1;  // kept below 2^63 for scripts
}

}  // namespace seeker
