// The skip series of a plaintext, their headings and lines, the reversal and the pieces.
#include "core/series.h"

#include <array>

namespace core {

// Picks every n-th character of a text, starting at the k-th, and builds headings and printable
// lines for such series. Positions count from 1, and seriesPositions feeds seriesLetters, which
// piecewiseSeriesLetters repeats over pieces like those splitIntoPieces makes. Nothing is shared
// between calls, so they need no set order.
std::vector<int> seriesPositions(int n, int k, int length) {
  std::vector<int> positions;
  // A step of 0 would never end the loop, and a k of 0 would make seriesLetters read before the
  // text.
  if (n < 1 || k < 1) return positions;
  for (int i = k; i <= length; i += n) positions.push_back(i);
  return positions;
}

char seriesItem(char c) { return static_cast<char>(static_cast<unsigned char>(c) + 32); }

std::string_view skipLabel(int n) {
  static constexpr std::array<std::string_view, 9> labels = {
      "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth", "Tenth"};
  // The index is n - 2, so any other skip would read outside the table.
  if (n < kFirstSkip || n > kLastSkip) return {};
  return labels[static_cast<std::size_t>(n - kFirstSkip)];
}

std::string_view seriesSuffix(int k) {
  static constexpr std::array<std::string_view, 10> suffixes = {
      " (1):", " (2):", " (3):", " (4):", " (5):", " (6):", " (7):", " (8):", " (9):", " (10):"};
  if (k < 1 || k > 10) return {};
  return suffixes[static_cast<std::size_t>(k - 1)];
}

std::string seriesHeading(int n, int k) {
  std::string heading(skipLabel(n));
  heading += seriesSuffix(k);
  return heading;
}

// Of "ABCDEFGH" with n = 3 and k = 2 it takes positions 2, 5 and 8: "BEH".
std::string seriesLetters(std::string_view plaintext, int n, int k) {
  std::string letters;
  for (int i : seriesPositions(n, k, static_cast<int>(plaintext.size())))
    letters += plaintext[static_cast<std::size_t>(i - 1)];
  return letters;
}

std::string seriesLine(std::string_view letters) {
  std::string line;
  line.reserve(letters.size() * 2);
  for (char c : letters) {
    line += seriesItem(c);
    line += ' ';
  }
  return line;
}

std::string reverseText(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

int pieceOfLetter(int i) {
  if (i <= kPieceLength) return 1;
  if (i <= 2 * kPieceLength) return 2;
  if (i <= 3 * kPieceLength) return 3;
  return 4;
}

// Index 251 is letter 252 and ends piece 1; index 252 begins piece 2.
Pieces splitIntoPieces(std::string_view letters) {
  Pieces pieces;
  for (std::size_t i = 0; i < letters.size(); ++i)
    pieces[static_cast<std::size_t>(pieceOfLetter(static_cast<int>(i) + 1) - 1)] += letters[i];
  return pieces;
}

std::string piecewiseSeriesLetters(std::span<const std::string> pieces, int n, int k) {
  std::string letters;
  // With n = 5 and k = 1, a full first piece ends at letter 251 and the next starts at letter 253,
  // not 256.
  for (const auto& piece : pieces) letters += seriesLetters(piece, n, k);
  return letters;
}

}  // namespace core
