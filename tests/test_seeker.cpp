#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "seeker/word_index.h"

namespace seeker {
void PrintTo(const Occurrence& o, std::ostream* os) {
  *os << "{skip " << o.skip << ", series " << o.series << ", position " << o.position
      << (o.direction == Direction::Forwards ? ", forwards}" : ", backwards}");
}
}  // namespace seeker

namespace {

using seeker::Direction;
using seeker::Occurrence;

// A plaintext of `length` filler letters with `word` set at series k of
// skip n from the series' index j (0-based).
std::string plantWord(int length, const std::string& word, int n, int k, int j) {
  std::string plain(static_cast<std::size_t>(length), 'A');
  for (std::size_t i = 0; i < word.size(); ++i)
    plain[static_cast<std::size_t>(k - 1 + (j + static_cast<int>(i)) * n)] = word[i];
  return plain;
}

std::string plaintextOf(std::string cipher) {
  core::decodeText(cipher);
  return cipher;
}

TEST(WordIndex, FindsAnEncodedWordAtItsSkipAndSeriesOnly) {
  // The cipher file's letters are the shifted-back plaintext, as a file
  // prepared from a hidden message would be.
  const std::string cipher = core::encodeText(plantWord(60, "VELSO", 3, 2, 4));
  const auto found = seeker::findWord(plaintextOf(cipher), "VELSO");
  EXPECT_EQ(found, (std::vector<Occurrence>{{3, 2, 14, Direction::Forwards}}));
}

TEST(WordIndex, ReadsBackwardsFromTheWordsFirstLetter) {
  const std::string plain = plantWord(60, "OSLEV", 5, 4, 1);  // VELSO read backwards
  // The V is the last planted letter: series index 5, position 4 + 5 * 5.
  EXPECT_EQ(seeker::findWord(plain, "VELSO"),
            (std::vector<Occurrence>{{5, 4, 29, Direction::Backwards}}));
}

TEST(WordIndex, OverlapsPalindromesAndAbsentWords) {
  struct Case {
    std::string plain, word;
    std::vector<Occurrence> found;
  };
  const Case cases[] = {
      // BABABA: series 1 of skip 2 is BBB (two overlapping finds), series 1
      // of skip 4 is BB; a word that reads the same both ways is listed once.
      {"BABABA", "BB",
       {{2, 1, 1, Direction::Forwards}, {2, 1, 3, Direction::Forwards},
        {4, 1, 1, Direction::Forwards}}},
      {"BABABA", "BC", {}},
      {"", "VELSO", {}},
      {"BCDE", "", {}},
      // Skip 3 series 1 of BAACAA is BC: forwards; series reversed reads CB.
      {"BAACAA", "CB", {{3, 1, 4, Direction::Backwards}}},
  };
  for (const auto& c : cases) EXPECT_EQ(seeker::findWord(c.plain, c.word), c.found) << c.plain << "/" << c.word;
}

TEST(WordIndex, WordsAreTypedInTheAlphabetByTheConvertersRule) {
  EXPECT_EQ(seeker::normaliseWord("velso"), "VELSO");
  EXPECT_EQ(seeker::normaliseWord("Jewel-box 2"), "IEVELBO");
  EXPECT_EQ(seeker::normaliseWord("xz 9!"), "");
}

TEST(WordIndex, TheHiddenSampleHoldsVelsoAtSkip4Series3) {
  std::ifstream in(std::filesystem::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const auto found = seeker::findWord(plaintextOf(s.str()), "VELSO");
  EXPECT_EQ(found, (std::vector<Occurrence>{{4, 3, 23, Direction::Forwards}}));
}

}  // namespace
