#pragma once
// The index program's figures of a test, worked out from the controls' running tally.
#include <cstdint>
#include <span>

#include "seeker/engine/control_tally.h"
#include "seeker/engine/controls.h"

namespace seeker {

// The run's figures from what its controls gave: per word (those with `tested` set, all
// when it is empty) against its `found`, and for the list of those words.
void fillFigures(ControlRun& run, const ControlTally& tally, std::span<const std::uint32_t> found);
// The list's figures alone, from the controls' totals.
void fillListFigures(ControlRun& run, const ControlTally& tally);

// A word's figures against counts that stand for it where nothing was planted (each count
// with how many gave it, smallest first): the mean, r (those with at least `found`),
// p = (r + 1) / (N + 1), and how many of them pass at 1/20 and 1/100 when each stands among
// the others by the same threshold.
struct WordFigures {
  std::uint64_t against = 0;
  double mean = 0;
  std::uint64_t atLeast = 0;
  double p = 1;
  std::uint64_t passing05 = 0, passing01 = 0;
};
WordFigures wordFigures(const std::vector<std::pair<std::uint32_t, std::uint64_t>>& counts,
                        std::uint32_t found);
// The same against counts given one by one, which need not be whole (a band's counts
// scaled to the word's expected count); counts within rounding of each other are equal.
WordFigures wordFigures(std::vector<double> counts, std::uint32_t found);

}  // namespace seeker
