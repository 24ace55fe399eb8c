#pragma once
// The skip series of a plaintext, their headings and lines, the reversal and the pieces.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Skips run from 2 to 10; series k of skip n from 1 to n.
inline constexpr int kFirstSkip = 2;
inline constexpr int kLastSkip = 10;

// The ascending positions k, k + n, k + 2n, ... up to `length`; empty when
// k is greater than the length.  No wrap-around.
std::vector<int> seriesPositions(int n, int k, int length);

// The character written for one plaintext character: its code plus 32, so
// alphabet letters come out in lower case and a folded blank as a blank.
char seriesItem(char c);

// "Second" to "Tenth" for skips 2 to 10; empty for any other skip.
std::string_view skipLabel(int n);
// " (1):" to " (10):" for series 1 to 10; empty for any other number.
std::string_view seriesSuffix(int k);
// The skip label followed by the series suffix, e.g. "Third (2):".
std::string seriesHeading(int n, int k);

// The plaintext characters of series k of skip n, in position order.
std::string seriesLetters(std::string_view plaintext, int n, int k);
// A series line: the item of every character, each followed by one blank.
std::string seriesLine(std::string_view letters);

// A new text with the characters in reverse order.
std::string reverseText(std::string_view text);

// The printer program's ciphertext pieces.  Typed letters are split by their
// number i counted from 1: up to 252 piece 1, to 504 piece 2, to 756 piece 3,
// the rest piece 4.
inline constexpr int kPieceCount = 4;
inline constexpr int kPieceLength = 252;
using Pieces = std::array<std::string, kPieceCount>;

int pieceOfLetter(int i);  // 1 to 4
Pieces splitIntoPieces(std::string_view letters);

// Series k of skip n taken from each piece in turn, starting again at
// position k in every piece (the readout's series line; one piece for CADENT).
std::string piecewiseSeriesLetters(std::span<const std::string> pieces, int n, int k);

}  // namespace core
