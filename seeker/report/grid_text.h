#pragma once
// The index program's picture of a find as text: the rows, the find in capitals and brackets.
#include <iosfwd>
#include <string>

#include "seeker/engine/grid.h"

namespace seeker {

// Rows around the find, above it and below, in the plain text's picture.
inline constexpr int kGridRowsAround = 8;

// "VELSO at Fourth (3), letter 6, position 23, forwards".
std::string findPhrase(const Index& index, FindAt find);

// "VELSO, find 1 of 3: at Fourth (3), letter 6, position 23, forwards."
std::string gridTitle(const Index& index, FindAt find);

// Why a choice means no find: "BOXER is not among the words sought.", "VELSO has 1 find:
// there is no find 3.", "None of the words is in the series of skips 2 to 10."
std::string noSuchFind(const Index& index, const FindChoice& choice);

// The picture as plain text: the index's title, the find's, a line saying how to read
// it; the column headings (the series), then each row under the plaintext position of
// its first letter, a letter in lower case each followed by a blank, the find's letters in
// capitals between brackets and the other finds' in capitals; then the other finds of the
// index that cross the rows, a line each.  The rows are the find's and kGridRowsAround
// either side, within the text.
void writeGrid(std::ostream& out, const Index& index, FindAt find);

}  // namespace seeker
