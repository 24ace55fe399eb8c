#pragma once
// The index program's screens of an index: the places and the totals, a page at a time.
#include <string>
#include <vector>

#include "seeker/engine/index.h"

namespace con {
class Console;
}  // namespace con

namespace seeker {

// The last row of a page that goes on in the next: the row below, the text
// window's last, holds its More.
inline constexpr int kLastPageRow = 23;
// Rows of a page that ends with the help lines, title included: the choices
// and the next question follow below them.  A word list's last page of
// places and its pages of totals end by the row above the help lines, which
// stand where the More stood when Escape stops the pages.
inline constexpr int kIndexRows = 20;

// Shows the index a page at a time under its title and the column headings:
// the places, as many a page as its rows hold, then the totals, on the last
// page of places for one word and on pages of their own for a word list.  Every row shows whole
// what the command line prints for it: a row too long for the screen goes on in the rows below it,
// and a place is never split between pages.  Escape at the places goes on to the totals, at the
// totals stops them (and the prompt goes).  `notes` stand once, under the first page's title.  Ends
// with the help lines that state how the expected figure is worked out, the cursor on the row
// below.
void showIndex(con::Console& console, const Index& index, const std::vector<std::string>& notes);

}  // namespace seeker
