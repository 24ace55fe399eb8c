// The controls and their statistics, shown to be right: p values of random texts spread
// evenly, the controls' mean meets the expected figure, planted and absent words get the
// extreme p, a seed repeats a run whatever the threads; and the figures worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "seeker/engine/chance.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/series_matcher.h"
#include "seeker/engine/shuffle.h"
#include "seeker/engine/statistics.h"
#include "seeker/report/histogram.h"

namespace {

using seeker::ShuffleOrder;
using seeker::ShuffleRun;

std::string randomText(int length, const std::string& letters, std::uint32_t seed) {
  std::mt19937 draw(seed);
  std::string text;
  for (int i = 0; i < length; ++i) text += letters[draw() % letters.size()];
  return text;
}

ShuffleRun shuffled(const std::vector<std::string>& words, const std::string& text, long controls,
                    std::uint64_t seed, unsigned threads = 0) {
  const seeker::SeriesMatcher matcher(words);
  const auto found = seeker::findsIn(matcher, text);
  ShuffleOrder order;
  order.controls = controls;
  order.seed = seed;
  order.threads = threads;
  return seeker::runShuffles(matcher, text, found, order);
}

// Texts of independent letters hold no message: each word's p is then as likely to fall
// in any tenth of (0, 1] as in another.  Words of three letters of four are found some 60
// times in 700 letters, so p is nearly continuous.  400 p values (40 texts, 10 words each,
// 99 controls) against the uniform law: the Kolmogorov-Smirnov distance must stay below
// 0.1 (its 1% point for 400 values is 0.08, and p moves in steps of 0.01).
TEST(SeekerControls, PValuesOfRandomTextsAreUniform) {
  std::vector<double> p;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::vector<std::string> words;
    for (int w = 0; w < 10; ++w) words.push_back(randomText(3, "ABCE", seed * 100 + w));
    const std::string text = randomText(700, "ABCE", seed);
    const auto run = shuffled(words, text, 99, seed);
    const seeker::SeriesMatcher matcher(words);
    for (std::size_t w = 0; w < words.size(); ++w)
      p.push_back(seeker::empiricalP(run.atLeast[w], run.controls));
  }
  std::sort(p.begin(), p.end());
  double distance = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double n = static_cast<double>(p.size());
    distance = std::max({distance, std::fabs(p[i] - static_cast<double>(i) / n),
                         std::fabs(p[i] - static_cast<double>(i + 1) / n)});
  }
  EXPECT_LT(distance, 0.1);
}

// The controls' mean against the figure expected by chance: within four standard errors
// (the counts' spread over the controls, over the square root of their number).
TEST(SeekerControls, TheControlsMeanMeetsTheExpectedFigure) {
  const std::string text = randomText(3000, "AAABBCDE", 11);
  const std::vector<std::string> words = {"AB", "ABA", "CAB", "DEA", "AAAB", "EDCBA"};
  const long controls = 400;
  const auto run = shuffled(words, text, controls, 5);
  const seeker::ChanceModel chance(text);
  for (std::size_t w = 0; w < words.size(); ++w) {
    const double mean = static_cast<double>(run.sums[w]) / controls;
    const double expected = chance.expected(words[w]);
    // A count of places is near Poisson's law: its variance about its mean, more for the
    // overlapping finds of short words, so twice that is allowed.
    const double error = std::sqrt(2 * std::max(expected, 1.0) / controls);
    EXPECT_NEAR(mean, expected, 4 * error) << words[w];
  }
}

TEST(SeekerControls, APlantedWordHasTheSmallestPAndAnAbsentOneP1) {
  // VELSO five times at skip 4 in 2000 random letters: no shuffle brings it back so often.
  std::string text = randomText(2000, "ABCDEFGHIKLMNOPQRSTVY", 3);
  for (int copy = 0; copy < 5; ++copy)
    for (int i = 0; i < 5; ++i)
      text[static_cast<std::size_t>(100 + copy * 300 + i * 4)] = "VELSO"[i];
  const long controls = 300;
  const auto run = shuffled({"VELSO", "QQQQQQQ"}, text, controls, 9);
  EXPECT_EQ(run.atLeast[0], 0u);
  EXPECT_DOUBLE_EQ(seeker::empiricalP(run.atLeast[0], controls), 1.0 / 301);
  EXPECT_EQ(run.atLeast[1], 300u);  // 0 found: every control has at least as many
  EXPECT_DOUBLE_EQ(seeker::empiricalP(run.atLeast[1], controls), 1.0);
  ASSERT_EQ(run.totals.size(), 300u);
}

TEST(SeekerControls, TheSameSeedGivesTheSameRunWithOneThreadOrMany) {
  const std::string text = randomText(1500, "ABCDE", 21);
  std::vector<std::string> words;
  for (int w = 0; w < 60; ++w) words.push_back(randomText(2 + w % 3, "ABCDE", 500 + w));
  const auto one = shuffled(words, text, 101, 77, 1);
  const auto many = shuffled(words, text, 101, 77, 8);
  EXPECT_EQ(one.sums, many.sums);
  EXPECT_EQ(one.atLeast, many.atLeast);
  EXPECT_EQ(one.totals, many.totals);
  EXPECT_EQ(one.byChanceAt05, many.byChanceAt05);
  EXPECT_NE(shuffled(words, text, 101, 78, 8).totals, one.totals);
}

TEST(SeekerControls, AShuffleIsAUniformPermutation) {
  // Each of the six orders of three letters about as often: 6000 each of 36000 within 4%.
  std::map<std::vector<std::uint8_t>, int> seen;
  for (std::uint64_t c = 0; c < 36000; ++c) {
    seeker::LetterCodes letters = {0, 1, 2};
    seeker::ControlDraw draw(12, c);
    seeker::shuffleLetters(letters, draw);
    ++seen[letters];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, times] : seen) EXPECT_NEAR(times, 6000, 240);
  // The same seed and number, the same draws; another number, others.
  seeker::ControlDraw a(5, 1), b(5, 1), c(5, 2);
  std::vector<std::uint32_t> da, db, dc;
  for (int i = 0; i < 20; ++i) {
    da.push_back(a.below(1000));
    db.push_back(b.below(1000));
    dc.push_back(c.below(1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  EXPECT_TRUE(std::all_of(da.begin(), da.end(), [](std::uint32_t v) { return v < 1000; }));
}

TEST(SeekerStatistics, FiguresWorkedByHand) {
  EXPECT_DOUBLE_EQ(seeker::empiricalP(9, 1000), 10.0 / 1001);
  EXPECT_DOUBLE_EQ(seeker::smallestP(999), 0.001);
  struct Case {
    long found;
    double expected, tail;
  };
  const Case tails[] = {
      {0, 3.0, 1.0},
      {1, 0.0, 0.0},
      {1, 0.5, 1 - std::exp(-0.5)},
      {2, 0.01, 1 - std::exp(-0.01) * 1.01},
      {10, 5.0, 0.031828057306204811},  // P(X >= 10), mean 5
      {3, 20.0, 1 - std::exp(-20.0) * (1 + 20 + 200)},
      {30, 10.0, 2.509951201527921e-07},  // the sum of the terms from 30 on
  };
  for (const auto& c : tails)
    EXPECT_NEAR(seeker::poissonTail(c.found, c.expected), c.tail, c.tail * 1e-4 + 1e-15)
        << c.found << " of " << c.expected;
  const auto spread = seeker::spreadOf({2, 4, 4, 4, 5, 5, 7, 9});
  EXPECT_DOUBLE_EQ(spread.mean, 5);
  EXPECT_NEAR(spread.deviation, std::sqrt(32.0 / 7), 1e-12);
}

TEST(SeekerStatistics, HolmsRuleStopsAtTheFirstThatFails) {
  // Four values: 0.01 <= 0.05 / 4 passes, 0.02 <= 0.05 / 3 fails, and stops 0.0167 too...
  EXPECT_EQ(seeker::holmPasses({0.04, 0.01, 0.02, 0.5}, 0.05), (std::vector<std::size_t>{1}));
  // ...while 0.012 and 0.016 and 0.024 pass (0.0125, 0.0167, 0.025) and 0.06 does not.
  EXPECT_EQ(seeker::holmPasses({0.024, 0.06, 0.012, 0.016}, 0.05),
            (std::vector<std::size_t>{2, 3, 0}));
  EXPECT_TRUE(seeker::holmPasses({0.2, 0.3}, 0.05).empty());
  EXPECT_TRUE(seeker::holmPasses({}, 0.05).empty());
}

TEST(SeekerHistogram, FitsTheScreenAndMarksTheText) {
  std::vector<std::int64_t> totals;
  std::mt19937 draw(4);
  std::normal_distribution<double> spread(500, 40);
  for (int i = 0; i < 1000; ++i) totals.push_back(static_cast<std::int64_t>(spread(draw)));
  for (std::int64_t text : {std::int64_t{510}, std::int64_t{900}, std::int64_t{3}}) {
    const auto lines = seeker::histogramLines(totals, text);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 15u);
    long counted = 0, marked = 0;
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), 78u) << line;
      const auto mark = line.find(" <- the text (" + std::to_string(text) + ")");
      marked += mark != std::string::npos;
      const std::string bar = line.substr(0, mark);
      counted += std::stol(bar.substr(bar.rfind(' ') + 1));
      // The text's total lies in the range of its bar.
      if (mark != std::string::npos) {
        const long from = std::stol(line), to = std::stol(line.substr(line.find('-') + 1));
        EXPECT_TRUE(from <= text && text <= to) << line;
      }
    }
    EXPECT_EQ(counted, 1000);
    EXPECT_EQ(marked, 1);
  }
}

}  // namespace
