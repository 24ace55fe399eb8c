// The index program's matcher against a reference reading letter by letter, and the chance figure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/alphabet.h"
#include "fuzz/series_reference.h"
#include "seeker/engine/chance.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/index.h"
#include "seeker/engine/series_matcher.h"
#include "seeker/engine/word_index.h"
#include "support/text.h"

namespace seeker {
void PrintTo(const Occurrence& o, std::ostream* os) {
  *os << "{skip " << o.skip << ", series " << o.series << ", position " << o.position
      << (o.direction == Direction::Forwards ? ", forwards}" : ", backwards}");
}
}  // namespace seeker

namespace {

using seeker::Direction;
using seeker::Occurrence;

using fuzzcheck::referencePlaces;

// A word's places as the matcher finds them, sought alone.
std::vector<Occurrence> placesOf(const std::string& plain, const std::string& word) {
  return seeker::SeriesMatcher({word}).find(plain).front();
}

// A plaintext of `length` letters drawn from `letters`, the same every run.
std::string randomText(int length, const std::string& letters, std::uint32_t seed) {
  std::mt19937 draw(seed);
  std::string text;
  for (int i = 0; i < length; ++i) text += letters[draw() % letters.size()];
  return text;
}

// A plaintext of `length` filler letters with `word` set at series k of
// skip n from the series' index j (0-based).
std::string plantWord(int length, const std::string& word, int n, int k, int j) {
  std::string plain(static_cast<std::size_t>(length), 'A');
  for (std::size_t i = 0; i < word.size(); ++i)
    plain[static_cast<std::size_t>(k - 1 + (j + static_cast<int>(i)) * n)] = word[i];
  return plain;
}

TEST(SeekerIndex, ManyWordsInOnePassFindWhatTheReferenceFinds) {
  // Few letters, so that words overlap, nest in each other and stand at
  // series ends; one reads the same both ways, one is the reverse of another,
  // one comes twice.
  const std::vector<std::string> words = {"AB", "BA",   "ABA",     "AAAA", "ABCAB",
                                          "C",  "CCBA", "BACCAAB", "BA"};
  struct Fixture {
    std::string plain;
  };
  const Fixture fixtures[] = {
      {randomText(61, "ABC", 1)},
      {randomText(997, "ABC", 2)},
      {randomText(400, "AB", 3) + "E" + randomText(40, "ABC", 4)},  // a letter no word has
      {""},
  };
  for (const auto& f : fixtures) {
    const auto found = seeker::SeriesMatcher(words).find(f.plain);
    ASSERT_EQ(found.size(), words.size());
    for (std::size_t w = 0; w < words.size(); ++w) {
      EXPECT_EQ(found[w], referencePlaces(f.plain, words[w]))
          << words[w] << " in " << f.plain.size() << " letters";
      EXPECT_EQ(placesOf(f.plain, words[w]), found[w]);
    }
  }
}

// Random lists over few letters, so that words overlap, nest, repeat and read the same both
// ways, on random texts; also cut into runs of a few nodes each, as a very long list is.
TEST(SeekerIndex, RandomListsFindWhatTheReferenceFinds) {
  std::mt19937 draws(7);
  auto draw = [&] { return static_cast<std::uint32_t>(draws()); };
  for (int trial = 0; trial < 12; ++trial) {
    const std::string letters = trial % 2 ? "AB" : "ABCE";
    std::vector<std::string> words(20 + draw() % 80);
    for (auto& w : words) w = randomText(1 + static_cast<int>(draw() % 6), letters, draw());
    const std::string plain = randomText(50 + static_cast<int>(draw() % 400), letters, draw());
    const std::size_t runBytes = trial < 6 ? seeker::SeriesMatcher::kRunBytes : 200000;
    const seeker::SeriesMatcher matcher(words, runBytes);
    if (trial >= 6) {
      EXPECT_GT(matcher.passes(), 1u);
    }
    const auto found = matcher.find(plain);
    const auto counts = matcher.counts(plain);
    for (std::size_t w = 0; w < words.size(); ++w) {
      EXPECT_EQ(found[w], referencePlaces(plain, words[w])) << words[w] << " in " << plain;
      EXPECT_EQ(counts[w], found[w].size()) << words[w];
    }
  }
}

// A list so long that its automaton has more nodes than those near the root that have a whole
// row each (32,768 of them): the deeper nodes list their children and follow failure links.
// Words of seven and eight letters planted both ways in a random text lead the walk down to them.
TEST(SeekerIndex, AListPastTheWholeRowsFindsWhatTheReferenceFinds) {
  std::mt19937 draws(11);
  auto draw = [&](std::uint32_t below) { return static_cast<int>(draws() % below); };
  const std::string letters(core::kAlphabet);
  std::vector<std::string> words(20000);
  for (auto& w : words) w = randomText(4 + draw(5), letters, static_cast<std::uint32_t>(draws()));
  // The letter tree's nodes: the root and each distinct start of a word read either way.
  std::unordered_set<std::string> starts;
  for (const auto& w : words)
    for (const std::string& way : {w, std::string(w.rbegin(), w.rend())})
      for (std::size_t m = 1; m <= way.size(); ++m) starts.insert(way.substr(0, m));
  ASSERT_GT(starts.size() + 1, 40000u);

  const int length = 1500;
  std::string plain = randomText(length, letters, 12);
  const int planted = 80;
  for (int i = 0; i < planted; ++i) {
    std::string word;
    while (word.size() < 7) word = words[static_cast<std::size_t>(draw(20000))];
    if (i % 2) word.assign(word.rbegin(), word.rend());
    const int n = 2 + draw(9), k = 1 + draw(static_cast<std::uint32_t>(n));
    const int series = (length - k) / n + 1, m = static_cast<int>(word.size());
    const int j = draw(static_cast<std::uint32_t>(series - m + 1));
    for (int t = 0; t < m; ++t) plain[static_cast<std::size_t>(k - 1 + (j + t) * n)] = word[t];
  }
  const seeker::SeriesMatcher matcher(words);
  ASSERT_EQ(matcher.passes(), 1u);
  const auto found = matcher.find(plain);
  const auto counts = matcher.counts(plain);
  std::size_t deep = 0;  // places of words of seven letters or more, which chance hardly gives
  for (std::size_t w = 0; w < words.size(); ++w) {
    const auto want = referencePlaces(plain, words[w]);
    EXPECT_EQ(found[w], want) << words[w];
    EXPECT_EQ(counts[w], want.size()) << words[w];
    if (words[w].size() >= 7) deep += want.size();
  }
  EXPECT_GE(deep, planted / 4u);  // the words planted later overwrite some of the others
}

TEST(SeekerIndex, PlacesByHand) {
  struct Case {
    std::string plain, word;
    std::vector<Occurrence> found;
  };
  const Case cases[] = {
      // VELSO set at series 2 of skip 3 from its fifth letter: position 14.
      {plantWord(60, "VELSO", 3, 2, 4), "VELSO", {{3, 2, 14, Direction::Forwards}}},
      // Read backwards the word starts at the last letter set, series index 5.
      {plantWord(60, "OSLEV", 5, 4, 1), "VELSO", {{5, 4, 29, Direction::Backwards}}},
      // Series 10 of skip 10 in 20 letters is positions 10 and 20: a word
      // on its last letters, and no series of skip 10 runs past the text.
      {plantWord(20, "BC", 10, 10, 0), "BC", {{10, 10, 10, Direction::Forwards}}},
      // BABABA: series 1 of skip 2 is BBB (two overlapping finds), of skip 4
      // BB; a word that reads the same both ways is listed once.
      {"BABABA",
       "BB",
       {{2, 1, 1, Direction::Forwards},
        {2, 1, 3, Direction::Forwards},
        {4, 1, 1, Direction::Forwards}}},
      {"BABABA", "BC", {}},
      {"BCDE", "", {}},
      {"BCDE", "bc", {}},  // not in the alphabet
  };
  for (const auto& c : cases)
    EXPECT_EQ(placesOf(c.plain, c.word), c.found) << c.plain << "/" << c.word;
}

TEST(SeekerIndex, TheReversedTextIsTheCiphertextReadFromItsEnd) {
  const std::string plain = plantWord(60, "VELSO", 3, 2, 4);  // positions 14, 17, ..., 26
  const std::string cipher = core::encodeText(plain);
  EXPECT_EQ(seeker::plaintextOf(cipher, false), plain);
  const std::string reversed = seeker::plaintextOf(cipher, true);
  EXPECT_EQ(reversed, std::string(plain.rbegin(), plain.rend()));
  // Turned round, position p is 61 - p: O S L E V stand at 35, 38, ..., 47,
  // series 2 of skip 3, and VELSO reads backwards from 47.
  EXPECT_EQ(placesOf(reversed, "VELSO"),
            (std::vector<Occurrence>{{3, 2, 47, Direction::Backwards}}));
  const std::string text = randomText(500, "ABC", 5);
  for (const std::string word : {"ABC", "CAB", "BCB"})
    EXPECT_EQ(placesOf(seeker::plaintextOf(core::encodeText(text), true), word),
              referencePlaces(std::string(text.rbegin(), text.rend()), word));
}

TEST(SeekerIndex, TheHiddenSampleHoldsVelsoAtSkip4Series3) {
  const std::string hidden =
      testing_support::slurp(std::filesystem::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN");
  EXPECT_EQ(placesOf(seeker::plaintextOf(hidden, false), "VELSO"),
            (std::vector<Occurrence>{{4, 3, 23, Direction::Forwards}}));
}

TEST(SeekerWords, TypedByTheConvertersRule) {
  struct Case {
    std::string typed, word;
    bool lostXOrZ;
  };
  const Case cases[] = {
      {"velso", "VELSO", false},
      {"Jewel-box 2", "IEVELBO", true},
      {"xz 9!", "", true},
      {"Zeus", "EVS", true},
      // Accented letters folded, in UTF-8 or in Latin-1, as a plain text's are.
      {"\xc3\xa9t\xc3\xa9", "ETE", false},
      {"caf\xe9", "CAFE", false},
      {"Stra\xc3\x9f"
       "e",
       "STRASSE", false},
      {"\xc5\xbd"
       "ena",
       "ENA", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(seeker::normaliseWord(c.typed), c.word) << c.typed;
    EXPECT_EQ(seeker::losesXOrZ(c.typed), c.lostXOrZ) << c.typed;
  }
  EXPECT_EQ(seeker::letterInSeries({3, 2, 14, Direction::Forwards}), 5);
}

TEST(SeekerChance, ExpectedFiguresWorkedByHand) {
  // Half A, half B, twelve letters.  A word of 2 letters can start at L - 1
  // places of a series of L letters, N - n over the series of skip n:
  // 9 x 12 - (2 + ... + 10) = 54 for skips 2 to 10, each way.  Two places of
  // the text, its letters in a random order, hold A then B with the chance
  // 6/12 x 6/11; A then A, 6/12 x 5/11: the A drawn first is not there again.
  const seeker::ChanceModel chance("AAAAAABBBBBB");
  EXPECT_DOUBLE_EQ(chance.expected("AB"), 2 * 54 * (6.0 / 12 * 6.0 / 11));
  EXPECT_DOUBLE_EQ(chance.expected("AA"), 54 * (6.0 / 12 * 5.0 / 11));
  // ABA reads the same both ways: one way.  Series of skips 2 to 5 have
  // 6+6, 4+4+4, 3 x 4 and 3+3+2+2+2 letters, so 8 + 6 + 4 + 2 starts; the
  // series of skips 6 to 10 are too short.
  EXPECT_DOUBLE_EQ(chance.expected("ABA"), 20 * (6.0 / 12 * 6.0 / 11 * 5.0 / 10));
  // Seven letters: the series of skip 2 hold 4 and 3, of skip 3 3, 2 and 2; a word of 3
  // starts at 2 + 1 and 1 of them, and in no series of a longer skip.
  EXPECT_DOUBLE_EQ(seeker::ChanceModel("AAAAAAA").expected("AAA"), 4.0);
  EXPECT_DOUBLE_EQ(chance.expected("AC"), 0.0);
  EXPECT_FALSE(seeker::chanceRatio(0, 0.0).has_value());
  EXPECT_DOUBLE_EQ(*seeker::chanceRatio(3, 1.5), 2.0);
}

TEST(SeekerChance, TheExpectedFigureIsWhatRandomTextsGiveOnAverage) {
  // Texts of independent letters in fixed proportions: over many of them the
  // places found average out at the figure worked from each text.
  const std::string letters = "AAABBC";
  double found = 0, expected = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    const std::string text = randomText(300, letters, seed);
    for (const std::string word : {"AB", "CAB", "ABA"}) {
      found += static_cast<double>(placesOf(text, word).size());
      expected += seeker::ChanceModel(text).expected(word);
    }
  }
  EXPECT_NEAR(found / expected, 1.0, 0.02);
}

TEST(SeekerChance, TalliesCountEachSkipAndDirection) {
  const std::vector<Occurrence> places = {{2, 1, 1, Direction::Forwards},
                                          {2, 2, 4, Direction::Forwards},
                                          {2, 1, 5, Direction::Backwards},
                                          {10, 3, 3, Direction::Backwards}};
  const auto tally = seeker::tallyOf(places);
  EXPECT_EQ(tally.at(2, Direction::Forwards), 2);
  EXPECT_EQ(tally.at(2, Direction::Backwards), 1);
  EXPECT_EQ(tally.at(10, Direction::Backwards), 1);
  EXPECT_EQ(tally.at(10, Direction::Forwards), 0);
  EXPECT_EQ(tally.total(), 4);
}

// The index reaches its checkpoint as it is built and as its words are put in an order;
// what the checkpoint throws leaves nothing half made: no index, or the order as it was.
TEST(SeekerIndex, ACheckpointIsReachedAndWhatItThrowsAbandonsTheWork) {
  std::mt19937 draws(3);
  const std::string letters = "ABCDEFGHIKLMNOPQRSTVY";
  std::string plain(32767, 'A');
  for (char& c : plain) c = letters[draws() % letters.size()];
  std::vector<std::string> words(20000);
  for (auto& w : words)
    for (std::size_t i = 0, m = 3 + draws() % 5; i < m; ++i) w += letters[draws() % letters.size()];
  struct Stop {};
  long calls = 0;
  const seeker::Index whole({"T", plain, false}, words, "list", seeker::Places::Kept,
                            [&] { ++calls; });
  ASSERT_GT(calls, 10);
  for (const long at : {1L, calls / 2, calls}) {
    long reached = 0;
    EXPECT_THROW(seeker::Index({"T", plain, false}, words, "list", seeker::Places::Kept,
                               [&] {
                                 if (++reached == at) throw Stop{};
                               }),
                 Stop)
        << "thrown at checkpoint " << at << " of " << calls;
  }
  bool armed = false;
  seeker::Index index({"T", plain, false}, words, "list", seeker::Places::Kept, [&] {
    if (armed) throw Stop{};
  });
  const auto given = index.order();
  armed = true;
  for (const auto by : {seeker::WordOrder::ByRatio, seeker::WordOrder::ByPoissonP}) {
    EXPECT_THROW(index.orderBy(by), Stop);
    EXPECT_EQ(index.by(), seeker::WordOrder::AsGiven);
    EXPECT_EQ(index.order(), given);
    EXPECT_TRUE(index.poissonLogP().empty());
  }
}

}  // namespace
