#pragma once
// The index program's screens of an index: the places and the totals, a page at a time.
#include <string>
#include <vector>

#include "seeker/engine/index.h"

namespace con {
class Console;
}  // namespace con

namespace seeker {

// Rows of places shown on one page before a key is awaited (fewer by the
// notes, and by a title of more than one row); the rows below them hold the
// totals of one word, the help lines and the next question.
inline constexpr int kLinesPerPage = 11;
// Words whose totals share one page of a word list's totals, each in its
// three rows (fewer when rows wrap).
inline constexpr int kTotalsPerPage = 5;

// Shows the index a page at a time under its title: the places, then the
// totals, on the last page of places for one word and on pages of their own
// for a word list.  Every row shows whole what the command line prints for
// it: a row too long for the screen goes on in the rows below it, and a
// place is never split between pages.  Escape at the places goes on to the
// totals, at the totals stops them (and the prompt goes).  `notes` stand
// once, under the first page's title.  Ends with the help lines that state
// how the expected figure is worked out, the cursor on the row below.
void showIndex(con::Console& console, const Index& index, const std::vector<std::string>& notes);

}  // namespace seeker
