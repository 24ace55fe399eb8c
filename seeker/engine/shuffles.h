#pragma once
// The index program's letter shuffles: the test against independent letters.
#include <cstdint>
#include <span>
#include <string_view>

#include "seeker/engine/controls.h"
#include "seeker/engine/series_matcher.h"

namespace seeker {

// Runs the shuffles: control c is the plaintext's letters in the order that the seed and
// c give (so the same seed gives the same run whatever the threads), searched for every
// word of the matcher.  `found` holds the text's own finds, word by word.  Its null is a
// text of independent letters: a natural text, whose letters are not, often beats it.
ControlRun runShuffles(const SeriesMatcher& matcher, std::string_view plaintext,
                       std::span<const std::uint32_t> found, const ControlOrder& order);

}  // namespace seeker
