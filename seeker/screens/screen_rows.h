#pragma once
// Rows of the index program's screens: a text too long for one row goes on in the next, never cut.
#include <string>
#include <string_view>
#include <vector>

namespace con {
class Console;
}  // namespace con

namespace seeker {

// A row's text, short of the last column, so that a full row never makes the
// console wrap on its own.
inline constexpr int kRowWidth = 79;
// Rows that go on from a row above start this many blanks in.
inline constexpr int kGoOnIndent = 2;

using Rows = std::vector<std::string>;

// The text in rows of at most kRowWidth columns, broken at the last blank
// that fits (the blanks there dropped), or at the row's end in a run of
// letters longer than a row.  Rows after the first start with `indent`
// blanks.  Blanks that lead the text stay on its first row.
Rows wrapped(std::string_view text, int indent = kGoOnIndent);

// Each row printed on a line of its own.
void printRows(con::Console& console, const Rows& rows);

}  // namespace seeker
