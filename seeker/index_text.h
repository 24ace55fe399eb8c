#pragma once
// The index program's index as text: its lines, figures and phrases, on screen and in files.
#include <optional>
#include <string>
#include <string_view>

#include "seeker/index_run.h"

namespace seeker {

// "1 letter", "60 letters"; "1 place", "3 places".
std::string lettersPhrase(long n);
std::string placesPhrase(long n);

// A figure in three significant digits at most, in every range: "0.0123",
// "116", "4.5e-7", "4.63e15" (a power of ten from 1000 up and below
// 0.0001); "-" for a ratio when nothing is expected.  The screens, the
// command line and a saved index all write a figure so.
std::string formatFigure(double value);
std::string formatRatio(std::optional<double> ratio);

// The find in its series line as the readout writes it, letters in lower
// case each followed by a blank: up to three letters either side, the word's
// letters in capitals between brackets, as they stand in the line.
std::string seriesContext(std::string_view plaintext, const Occurrence& o, int wordLength);

// "Diskfile HIDDEN: 200 letters. Seeking VELSO." (", reversed" after the
// letters for the reversed ciphertext; for several words their number and
// the word list).
std::string indexTitle(const IndexRun& run);

// The index as plain text: the title; the places' field names and one
// place a line; a blank line; the totals' field names and one word a line.
std::string indexText(const IndexRun& run);

}  // namespace seeker
