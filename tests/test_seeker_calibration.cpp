// The tests against chance judged on natural texts that hold no planted words, and on texts
// with words planted: the leading test is calibrated and keeps its power; the letter
// shuffles are not calibrated there, which is why they are named as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/index.h"
#include "seeker/engine/matched.h"
#include "seeker/engine/shuffles.h"
#include "seeker/engine/word_list.h"
#include "support/text.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLicences = "/usr/share/common-licenses";
constexpr std::size_t kMostLetters = 32767;  // a cipher file's

// Each licence text once (some are links to others), its letters taken as the converter
// takes them and kept as a cipher file keeps them, then read out as the readout does.
std::vector<std::pair<std::string, std::string>> licencePlaintexts() {
  std::map<std::string, std::string> byText;
  if (!fs::is_directory(kLicences)) return {};
  for (const auto& entry : fs::directory_iterator(kLicences)) {
    if (!entry.is_regular_file()) continue;
    const std::string raw = testing_support::slurp(entry.path());
    std::string letters;
    for (char c : raw)
      if (auto letter = core::convertSourceCharacter(static_cast<unsigned char>(c)))
        if (letters.size() < kMostLetters) letters += *letter;
    byText.emplace(letters, entry.path().filename().string());
  }
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [letters, name] : byText)
    texts.emplace_back(name, seeker::plaintextOf(letters, false));
  std::sort(texts.begin(), texts.end());
  return texts;
}

const seeker::Dictionary* dictionary() {
  static const auto held = []() -> std::optional<seeker::Dictionary> {
    if (!fs::exists(seeker::kDefaultDictionary)) return std::nullopt;
    return seeker::readDictionary(seeker::kDefaultDictionary);
  }();
  return held ? &*held : nullptr;
}

// A random dictionary list of `size` words, drawn by the seed: as a hunter draws one, lines
// of 4 to 7 characters of the dictionary's file read by the word rules (so "Al's" seeks
// ALS); or words of any length as seeker reads the dictionary.
std::vector<std::string> randomList(std::size_t size, bool hunters, std::uint32_t seed) {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> fit;
    for (const auto& line :
         testing_support::linesOf(testing_support::slurp(seeker::kDefaultDictionary)))
      if (line.size() >= 4 && line.size() <= 7) fit.push_back(line);
    return fit;
  }();
  const auto& from = hunters ? lines : dictionary()->words;
  std::mt19937 draw(seed);
  std::vector<std::string> chosen;
  std::sample(from.begin(), from.end(), std::back_inserter(chosen), static_cast<long>(size), draw);
  std::shuffle(chosen.begin(), chosen.end(), draw);
  seeker::WordListReader reader({std::numeric_limits<std::size_t>::max(), false});
  for (const auto& line : chosen) reader.read(line + "\n");
  return reader.finish().words;
}

struct Outcome {
  std::vector<double> listP;       // per run
  std::vector<double> wordP;       // words expected 5 times or more
  std::vector<double> foundWordP;  // words found once or more
};

Outcome calibrationRuns(seeker::ControlKind kind, long controls) {
  Outcome outcome;
  const auto texts = licencePlaintexts();
  const std::size_t sizes[] = {200, 500, 1000, 2000};
  std::uint32_t seed = 1;
  for (const auto& [name, plaintext] : texts) {
    for (std::size_t list = 0; list < 8; ++list) {
      const std::size_t size = sizes[list % 4];
      const seeker::Index index({name, plaintext, false}, randomList(size, list < 4, seed));
      seeker::ControlOrder order;
      order.controls = controls;
      order.seed = seed++;
      const seeker::ControlRun run =
          kind == seeker::ControlKind::Matched
              ? seeker::runMatched(*dictionary(), plaintext, index.words(), index.foundCounts(),
                                   index.expectedCounts(), order)
              : seeker::runShuffles(index.matcher(), plaintext, index.foundCounts(), order);
      outcome.listP.push_back(run.list.p);

      for (std::size_t w = 0; w < index.size(); ++w) {
        if (!run.tested[w]) continue;
        if (index.expected(w) >= 5) outcome.wordP.push_back(run.p[w]);
        if (index.found(w) >= 1) outcome.foundWordP.push_back(run.p[w]);
      }
    }
  }
  return outcome;
}

double shareAtMost(const std::vector<double>& p, double level) {
  if (p.empty()) return 0;
  const auto at = std::count_if(p.begin(), p.end(), [&](double v) { return v <= level; });
  return static_cast<double>(at) / static_cast<double>(p.size());
}

// The share of p values in the two tails, at most 0.05 or above 0.95: about a tenth for a
// test that is right, fewer where ties make it cautious.
double tails(const std::vector<double>& p) {
  return shareAtMost(p, 0.05) + 1 - shareAtMost(p, 0.95);
}

// How far the p values stand from the uniform law, at the levels a reader looks at.
double farthestFromUniform(const std::vector<double>& p) {
  double farthest = 0;
  for (double level : {0.05, 0.1, 0.2, 0.5, 0.8, 0.9, 0.95})
    farthest = std::max(farthest, std::fabs(shareAtMost(p, level) - level));
  return farthest;
}

// Over the licence texts (each searched with eight random dictionary lists of 200 to 2,000
// words, half drawn as a hunter would), where nothing was planted.  The leading test: the
// list's p at most 0.05 in at most a tenth of the runs, and the words' p, for words
// expected 5 times or more, near the uniform law (their counts are whole numbers, so
// somewhat above it: never below).  The letter shuffles on the same runs: the list's p at
// most 0.05 more often, and in the two tails far more often than a tenth of the runs (a
// natural text holds a list's words more often or less often than its shuffles do), and the
// words' p far from the uniform law.
TEST(SeekerCalibration, OnNaturalTextsTheLeadingTestIsCalibratedAndTheShufflesAreNot) {
  if (!dictionary()) GTEST_SKIP() << "no dictionary at " << seeker::kDefaultDictionary;
  if (licencePlaintexts().empty()) GTEST_SKIP() << "no licence texts in " << kLicences;
  const Outcome matched = calibrationRuns(seeker::ControlKind::Matched, 200);
  ASSERT_GE(matched.listP.size(), 40u);
  EXPECT_LE(shareAtMost(matched.listP, 0.05), 0.10);
  EXPECT_LE(tails(matched.listP), 0.12);
  ASSERT_GE(matched.wordP.size(), 500u);
  EXPECT_LE(farthestFromUniform(matched.wordP), 0.1);
  for (double level : {0.05, 0.1, 0.2, 0.5}) EXPECT_LE(shareAtMost(matched.wordP, level), level);
  // Among the words merely found once or more, a sound test shows some 9% at p <= 0.05.
  EXPECT_LE(shareAtMost(matched.foundWordP, 0.05), 0.11);

  const Outcome shuffled = calibrationRuns(seeker::ControlKind::Shuffles, 200);
  EXPECT_GT(shareAtMost(shuffled.listP, 0.05), 2 * shareAtMost(matched.listP, 0.05));
  EXPECT_GT(tails(shuffled.listP), 0.2);
  EXPECT_GT(farthestFromUniform(shuffled.wordP), 0.12);
  EXPECT_GT(shareAtMost(shuffled.wordP, 0.05), 0.075);
}

// Fifteen words of a list of 200 words of 6 to 9 letters planted in a natural text, each
// once at a skip of 2 to 10, by changing its ciphertext so that the plaintext holds them: the
// leading test puts the list at p <= 0.01, and the planted words at its smallest p.
TEST(SeekerCalibration, PlantedWordsInANaturalTextAreFoundByTheLeadingTest) {
  if (!dictionary()) GTEST_SKIP() << "no dictionary at " << seeker::kDefaultDictionary;
  const fs::path gpl = fs::path(kLicences) / "GPL-3";
  if (!fs::exists(gpl)) GTEST_SKIP() << "no " << gpl;
  std::string cipher;
  for (char c : testing_support::slurp(gpl))
    if (auto letter = core::convertSourceCharacter(static_cast<unsigned char>(c)))
      if (cipher.size() < kMostLetters) cipher += *letter;
  std::vector<std::string> list;
  for (const auto& w : dictionary()->words)
    if (w.size() >= 6 && w.size() <= 9) list.push_back(w);
  std::mt19937 draw(11);
  std::shuffle(list.begin(), list.end(), draw);
  list.resize(200);
  constexpr std::size_t kPlanted = 15;
  std::string plain = seeker::plaintextOf(cipher, false);
  for (std::size_t k = 0; k < kPlanted; ++k) {
    const std::size_t skip = 2 + k % 9, from = 500 + k * 1700;
    for (std::size_t i = 0; i < list[k].size(); ++i) plain[from + i * skip] = list[k][i];
  }
  cipher = core::encodeText(plain);  // the ciphertext changed...
  const seeker::Index index({"GPL-3", seeker::plaintextOf(cipher, false), false}, list);
  for (std::size_t k = 0; k < kPlanted; ++k)
    ASSERT_GE(index.found(k), 1u) << list[k];  // ...holds them

  seeker::ControlOrder order;
  order.controls = 1000;
  order.seed = 5;
  const seeker::ControlRun run =
      seeker::runMatched(*dictionary(), index.plaintext(), index.words(), index.foundCounts(),
                         index.expectedCounts(), order);
  EXPECT_LE(run.list.p, 0.01);
  // The planted words have the list's smallest p: every one below every other word's; and
  // most of them the smallest a band of theirs allows (a word whose band holds words found
  // by chance as often cannot).
  double plantedMost = 0, othersLeast = 1;
  std::size_t smallest = 0;
  for (std::size_t w = 0; w < index.size(); ++w) {
    ASSERT_TRUE(run.tested[w]) << list[w];
    if (w < kPlanted) {
      plantedMost = std::max(plantedMost, run.p[w]);
      smallest += run.p[w] == 1.0 / (run.against[w] + 1);
    } else {
      othersLeast = std::min(othersLeast, run.p[w]);
    }
  }
  EXPECT_LT(plantedMost, othersLeast);
  EXPECT_LE(plantedMost, 0.1);
  EXPECT_GE(smallest, 12u);
}

}  // namespace
