#pragma once
// The index program's text of the controls: where the text stands among them.
#include <iosfwd>
#include <string>
#include <vector>

#include "seeker/engine/index.h"

namespace seeker {

// The level of Holm's correction.
inline constexpr double kHolmLevel = 0.05;

// The tests the index holds, the leading one first, from the figures it holds: for each,
// what it holds the text against, the figures word by word and for the list, Holm's
// correction, the same test on the other texts, and the histogram of the controls' totals.
void writeAgainstChance(std::ostream& out, const Index& index);

// One test's text in its two parts: the figures, and the histogram (which the screens
// keep whole on one page).
struct TestText {
  std::vector<std::string> figures, histogram;
};
TestText testText(const Index& index, const ControlRun& run);

// A table's text: its heading lines (which the screens repeat on every page) and rows.
struct TableText {
  std::vector<std::string> heading, rows;
};
// A word list's words by p from the leading test, smallest first: the words whose counts
// chance reaches least often first.
TableText wordsByPText(const Index& index);

// Per word and for the list, each other text's found/expected beside the text's, and the
// text's rank among them all by found over expected (1: the highest; "-" when nothing is
// expected in the text).
void writeOtherTexts(std::ostream& out, const Index& index);

}  // namespace seeker
