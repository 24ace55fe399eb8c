#pragma once
// The index program's test against chance on the screens.
#include <string>

#include "seeker/engine/index.h"

namespace con {
class Console;
}  // namespace con

namespace seeker {

inline constexpr long kDefaultControls = 1000;
inline constexpr long kMostScreenControls = 1000000;

// Asks for N (Return: 1000), runs N shuffled controls of the index shown with their
// progress on the screen once they take half a second (Escape stops them), then shows
// what the command line prints after the tables: the figures, the words at small p and
// the histogram of the controls' totals, the text's marked; for a word list, then its
// words by p, smallest first.  The figures stay with the index.
void testAgainstChance(con::Console& console, Index& index);

}  // namespace seeker
