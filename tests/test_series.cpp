// Skip series: their positions, headings and lines, reversal, and pieces of typed letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/alphabet.h"
#include "core/series.h"
#include "support/text.h"

namespace {

using V = std::vector<int>;

// Positions count from 1: start at k, go on by n, and stop at the text's length. For n = 3, k = 3
// and length 11 that gives 3, 6, 9, as 12 is past the end. A start beyond the length gives an
// empty series.
TEST(SeriesPositions, CutEveryNthPositionWithoutWrapping) {
  struct Case {
    int n, k, length;
    V positions;
  };
  const Case cases[] = {
      {3, 1, 12, {1, 4, 7, 10}}, {3, 2, 12, {2, 5, 8, 11}},
      {3, 3, 12, {3, 6, 9, 12}}, {3, 1, 11, {1, 4, 7, 10}},
      {3, 2, 11, {2, 5, 8, 11}}, {3, 3, 11, {3, 6, 9}},
      {10, 1, 9, {1}},           {10, 9, 9, {9}},
      {10, 10, 9, {}},           {2, 1, 0, {}},
      {10, 10, 0, {}},           {2, 2, 5, {2, 4}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::seriesPositions(c.n, c.k, c.length), c.positions)
        << "n=" << c.n << " k=" << c.k << " L=" << c.length;
}

// For a given skip the series k = 1 to n must share out the positions with none lost or repeated,
// even when the length is no multiple of the skip or is 0.
TEST(SeriesPositions, EverySkipUsesEachPositionOnce) {
  for (int length : {0, 1, 9, 11, 12, 37}) {
    for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
      // One slot more than the length lets positions from 1 index it directly.
      std::vector<int> used(static_cast<std::size_t>(length) + 1, 0);
      for (int k = 1; k <= n; ++k)
        for (int i : core::seriesPositions(n, k, length)) ++used[static_cast<std::size_t>(i)];
      for (int i = 1; i <= length; ++i)
        EXPECT_EQ(used[static_cast<std::size_t>(i)], 1) << n << " " << i;
    }
  }
}

TEST(SeriesText, LabelsSuffixesHeadingsAndItems) {
  const char* labels[] = {"Second",  "Third",  "Fourth", "Fifth", "Sixth",
                          "Seventh", "Eighth", "Ninth",  "Tenth"};
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(core::skipLabel(n), labels[n - 2]);
  // Just outside the skips 2 to 10 the label is empty.
  EXPECT_EQ(core::skipLabel(1), "");
  EXPECT_EQ(core::skipLabel(11), "");
  EXPECT_EQ(core::seriesSuffix(1), " (1):");
  EXPECT_EQ(core::seriesSuffix(10), " (10):");
  EXPECT_EQ(core::seriesHeading(2, 1), "Second (1):");
  EXPECT_EQ(core::seriesHeading(10, 10), "Tenth (10):");
  // The three expected items agree with setting bit 32: 0x42 becomes 0x62, 0 becomes 0x20 (a
  // blank), and 0x15 becomes 0x35.
  EXPECT_EQ(core::seriesItem('B'), 'b');
  EXPECT_EQ(core::seriesItem('\0'), ' ');
  EXPECT_EQ(core::seriesItem('\x15'), '5');  // a folded digit gets its digit back
  // A blank follows each letter, the last one included.
  EXPECT_EQ(core::seriesLine("AIB"), "a i b ");
  EXPECT_EQ(core::seriesLine(""), "");
}

// Takes the text by value because decodeText changes it in place. The result has two lines for
// each k, so the heading of series k is at 2(k - 1) and its letters come next.
std::vector<std::string> skipLines(std::string cipher, int n) {
  core::decodeText(cipher);
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) {
    lines.push_back(core::seriesHeading(n, k));
    lines.push_back(core::seriesLine(core::seriesLetters(cipher, n, k)));
  }
  return lines;
}

TEST(SeriesText, WorkedExampleForwardsAndReversed) {
  const std::vector<std::string> forwards = {
      "Third (1):", "a y q a ", "Third (2):", "i i i e ", "Third (3):", "g b a l "};
  EXPECT_EQ(skipLines("SECRETMESSAG", 3), forwards);
  const std::vector<std::string> reversed = {
      "Third (1):", "l a b g ", "Third (2):", "e i i i ", "Third (3):", "a q y a "};
  // The cipher text is reversed before it is decoded. With 12 letters and skip 3 the series come
  // out in opposite order, each backwards: the old third, "g b a l", is the new first, "l a b g".
  EXPECT_EQ(skipLines(core::reverseText("SECRETMESSAG"), 3), reversed);
}

// Nine letters at skip 10 leave the ninth series one letter and the tenth none, yet the tenth
// keeps its heading and an empty line.
TEST(SeriesText, ShortTextStillGivesEveryHeading) {
  const auto lines = skipLines("ABCDEFGHI", 10);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[16], "Tenth (9):");
  EXPECT_EQ(lines[17], "n ");
  EXPECT_EQ(lines[18], "Tenth (10):");
  EXPECT_EQ(lines[19], "");
}

TEST(Reversal, OfFileText) {
  EXPECT_EQ(core::reverseText(""), "");
  EXPECT_EQ(core::reverseText("A"), "A");
  EXPECT_EQ(core::reverseText("ABCDE"), "EDCBA");
  EXPECT_EQ(core::reverseText("ABCDEF"), "FEDCBA");
}

TEST(Pieces, TypedLettersSplitAt252504And756) {
  struct Case {
    int i, piece;
  };
  // Letters count from 1, so 252 is the last of piece 1 and 253 the first of piece 2.
  for (const auto& c : {Case{1, 1}, Case{252, 1}, Case{253, 2}, Case{504, 2}, Case{505, 3},
                        Case{756, 3}, Case{757, 4}, Case{1000, 4}})
    EXPECT_EQ(core::pieceOfLetter(c.i), c.piece) << c.i;
  const std::string letters = testing_support::alphabetRun(1000);
  const auto pieces = core::splitIntoPieces(letters);
  EXPECT_EQ(pieces[0], letters.substr(0, 252));
  EXPECT_EQ(pieces[1], letters.substr(252, 252));
  EXPECT_EQ(pieces[2], letters.substr(504, 252));
  // The last piece takes what remains, here 1000 - 756 = 244 letters.
  EXPECT_EQ(pieces[3], letters.substr(756));
  const auto few = core::splitIntoPieces("ABC");
  EXPECT_EQ(few[0], "ABC");
  EXPECT_TRUE(few[1].empty() && few[2].empty() && few[3].empty());
}

TEST(Pieces, EverySeriesStartsAgainInEachPiece) {
  struct Case {
    core::Pieces pieces;
    int n, k;
    std::string letters;
  };
  // The third case tells a fresh start from a series running on: the pieces give A F L, then N S,
  // then Y, while the joined text would give A F L Q Y. Empty pieces add nothing.
  const Case cases[] = {
      {{"AB", "CD", "", ""}, 2, 1, "AC"},
      {{"AB", "CD", "", ""}, 2, 2, "BD"},
      {{"ABCDEFGHIKLM", "NOPQRSTV", "", "Y"}, 5, 1, "AFLNSY"},
      {{"ABC", "", "DEFG", ""}, 3, 3, "CF"},
      {{"", "", "", ""}, 2, 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::piecewiseSeriesLetters(c.pieces, c.n, c.k), c.letters) << c.n << "/" << c.k;
  // One piece gives the series of the whole text.
  const core::Pieces one = {"SECRETMESSAG", "", "", ""};
  EXPECT_EQ(core::piecewiseSeriesLetters(one, 3, 2), core::seriesLetters("SECRETMESSAG", 3, 2));
}

}  // namespace
