#pragma once
// The index program's paragraphs: a sentence or two of its text in lines that fit a row.
#include <iosfwd>
#include <string_view>

namespace seeker {

// The plain text's line width: as the screens' rows, short of the last column.
inline constexpr std::size_t kLineWidth = 79;

// Writes the text in lines of at most kLineWidth characters, broken at blanks (a word
// longer than a line stands alone on its line).
void writeParagraph(std::ostream& out, std::string_view text);

}  // namespace seeker
