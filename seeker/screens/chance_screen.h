#pragma once
// The index program's test against chance on the screens.
#include <string>

#include "seeker/engine/index.h"
#include "seeker/engine/matched.h"

namespace con {
class Console;
}  // namespace con

namespace seeker {

inline constexpr long kDefaultControls = 1000;
inline constexpr long kMostScreenControls = 1000000;

// Is it more than chance?  Asks for N (Return: 1000) and a seed (Return: one drawn, and
// shown), runs N matched control lists of the index shown from the dictionary (N letter
// shuffles, the test against independent letters, without one) with their progress on
// the screen once they take half a second (Escape stops them), then shows what the
// command line prints after the tables: the figures, the words at small p and the
// histogram of the controls' totals (whole on one page), the text's marked; for a word
// list, then its words by p, smallest first, under their headings on every page.  The
// figures stay with the index.
void testAgainstChance(con::Console& console, Index& index, const Dictionary* dictionary);

}  // namespace seeker
