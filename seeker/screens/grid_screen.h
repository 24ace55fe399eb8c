#pragma once
// The index program's picture of a find on the screens: its rows in colour, strips side by side.
#include "seeker/engine/grid.h"

namespace con {
class Console;
}  // namespace con

namespace seeker {

// The find's colours, and the other finds': white on red, black on cyan, among the
// letters' yellow on blue and the headings' light cyan on blue.
struct CellColours {
  int fg, bg;
};
inline constexpr CellColours kFindColours{15, 4};
inline constexpr CellColours kOtherFindColours{0, 3};

// Draws the picture of a find on a screen of its own and waits for a key: the find's
// title, a row saying how to read it, the series' numbers over the columns, then as many
// rows of the plaintext laid out as the skip is wide as the screen holds, in strips set
// side by side as far as the width allows, each row under the plaintext position of its
// first letter.  The find's letters and those of the other finds that cross the rows
// stand in capitals in their colours, the others in lower case.
void showGrid(con::Console& console, const Index& index, FindAt find);

}  // namespace seeker
