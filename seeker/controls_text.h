#pragma once
// The index program's text of the controls: where the text stands among them.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "seeker/controls.h"
#include "seeker/index_text.h"

namespace seeker {

// The level of Holm's correction.
inline constexpr double kHolmLevel = 0.05;

// A run's figures word by word, as a listing holds them: the controls' mean, r and p.
Listing::Controls controlsOf(const ShuffleRun& run);

// The text against its shuffled controls; `found` holds the text's finds, word by word.
void writeAgainstChance(std::ostream& out, const Listing& listing, const ShuffleRun& run,
                        const std::vector<std::uint32_t>& found);

// Another text searched the same way: its finds and expected counts, word by word.
struct OtherText {
  std::string name;
  std::size_t letters = 0;
  std::vector<std::uint32_t> found;
  std::vector<double> expected;
};

// Per word and for the list, each text's found/expected beside the text's, and the text's
// rank among them all by found over expected (1: the highest; "-" when nothing is expected
// in the text).
void writeOtherTexts(std::ostream& out, const Listing& listing,
                     const std::vector<std::uint32_t>& found, const std::vector<OtherText>& others);

}  // namespace seeker
