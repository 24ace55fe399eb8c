#pragma once
// The index program's index as text: its lines, figures and phrases, on screen and in files.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/engine/index.h"
#include "seeker/engine/word_list.h"

namespace seeker {

// "1 letter", "60 letters"; "1 place", "3 places"; "1 word", "2 words".
std::string lettersPhrase(long n);
std::string placesPhrase(long n);
std::string wordsPhrase(long n);

// How the text names its text, its word list and a list's words: quoted for a terminal
// (names and lines from outside, as the command line and standard error show them), or
// as given (the screens' names, typed on the console, which shows each of their codes as
// its glyph; the JSON document's notes, data for scripts).
enum class Names { Quoted, AsGiven };

// What became of a list's words besides those sought, one remark each, the same on the
// command line and on the screens: the words left out for an X or a Z (the first five
// named as typed, then how many more, `keepHint` after "left out"), the words that lost
// one and were kept, the words longer than the longest series, `longest` letters.
std::vector<std::string> listRemarks(const WordList& list, std::size_t longest,
                                     std::string_view keepHint = {}, Names names = Names::Quoted);

// A figure in three significant digits at most, in every range: "0.0123",
// "116", "4.5e-7", "4.63e15" (a power of ten from 1000 up and below
// 0.0001); "-" for a ratio when nothing is expected.  The screens, the
// command line and a saved index all write a figure so.
std::string formatFigure(double value);
std::string formatRatio(std::optional<double> ratio);
// A p given by its natural logarithm: as a figure, or "<1e-300" below that.
std::string poissonFigure(double logP);
// A figure given by its natural logarithm in full precision, also below the smallest
// double ("4.5e-335").
std::string fullFromLog(double logValue);

// The find in its series line as the readout writes it, letters in lower
// case each followed by a blank: up to three letters either side, the word's
// letters in capitals between brackets, as they stand in the line.
std::string seriesContext(std::string_view plaintext, const Occurrence& o, int wordLength);

// "151,667": a count with its thousands set apart by commas.
std::string withThousands(std::uint64_t n);

// "Diskfile HIDDEN: 200 letters. Seeking VELSO." (", reversed" after the letters for the
// reversed ciphertext; for several words their number, the word list and the order); for
// a plain text "Text GENESIS.TXT: 151,667 letters of 193,231 characters. Seeking ...".
std::string indexTitle(const Index& index, Names names = Names::Quoted);

// "The list: 28 found, 27.6 expected by chance, ratio 1.01.": the line under a word
// list's title.
std::string listSummary(const Index& index);

// The width of a column of the index's words: its longest word (of those with a place,
// with `placedOnly`), from `narrowest` to `widest`.
int wordColumn(const Index& index, std::size_t narrowest, std::size_t widest, bool placedOnly);

// The plain text: the title (and a word list's summary); the places' field names and one
// place a line (when the index keeps its places); a blank line; the totals' field names
// and one word a line, in the index's order, with the controls' figures or the Poisson p
// when the index has them.
void writeIndex(std::ostream& out, const Index& index, Names names = Names::Quoted);
// The same two tables as tab-separated text, each under one header row, a blank line
// between them, numbers in full precision; `named`, each row begins with the text's name,
// quoted for a terminal (for the tables of several texts).
void writeIndexTsv(std::ostream& out, const Index& index, bool named = false);

// The index as the command line prints it: writeIndex's text, then the tests against
// chance and the other texts it holds.
// Written as it is worked out, so that a long index is never held whole.
void writeIndexText(std::ostream& out, const Index& index, Names names = Names::Quoted);
std::string indexText(const Index& index, Names names = Names::Quoted);

}  // namespace seeker
