#pragma once
// The index program's text of the controls: where the text stands among them.
#include <iosfwd>

#include "seeker/engine/index.h"

namespace seeker {

// The level of Holm's correction.
inline constexpr double kHolmLevel = 0.05;

// The text against its shuffled controls, from the figures the index holds.
void writeAgainstChance(std::ostream& out, const Index& index);

// A word list's words by p from the controls, smallest first: the words whose counts
// chance reaches least often first.
void writeWordsByP(std::ostream& out, const Index& index);

// Per word and for the list, each other text's found/expected beside the text's, and the
// text's rank among them all by found over expected (1: the highest; "-" when nothing is
// expected in the text).
void writeOtherTexts(std::ostream& out, const Index& index);

}  // namespace seeker
