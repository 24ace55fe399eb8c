// The controls and their statistics, shown to be right: p values of random texts spread
// evenly, the controls' mean meets the expected figure, planted and absent words get the
// extreme p, a seed repeats a run whatever the threads; and the figures worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "seeker/engine/chance.h"
#include "seeker/engine/control_tally.h"
#include "seeker/engine/control_threads.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/index.h"
#include "seeker/engine/matched.h"
#include "seeker/engine/series_matcher.h"
#include "seeker/engine/shuffle.h"
#include "seeker/engine/shuffles.h"
#include "seeker/engine/statistics.h"
#include "seeker/report/histogram.h"
#include "seeker/report/index_text.h"

namespace {

using seeker::ControlOrder;
using seeker::ControlRun;

std::string randomText(int length, const std::string& letters, std::uint32_t seed) {
  std::mt19937 draw(seed);
  std::string text;
  for (int i = 0; i < length; ++i) text += letters[draw() % letters.size()];
  return text;
}

// With `runBytes`, a list counted in several passes.
ControlRun shuffled(const std::vector<std::string>& words, const std::string& text, long controls,
                    std::uint64_t seed, unsigned threads = 0,
                    std::size_t runBytes = seeker::SeriesMatcher::kRunBytes) {
  const seeker::SeriesMatcher matcher(words, runBytes);
  const auto found = matcher.counts(text);
  ControlOrder order;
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
    p.insert(p.end(), run.p.begin(), run.p.end());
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
// (the counts' spread over the controls, over the square root of their number), on a long
// text and on one of 200 letters, where a word with a letter twice (EE) is expected some 4%
// less often than letters drawn independently would give.
TEST(SeekerControls, TheControlsMeanMeetsTheExpectedFigure) {
  struct Case {
    int length;
    long controls;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {3000, 400, {"AB", "ABA", "CAB", "DEA", "AAAB", "EDCBA"}},
      {200, 4000, {"EE", "DED", "AA", "BEEB"}},
  };
  for (const auto& c : cases) {
    const std::string text = randomText(c.length, "AAABBCDE", 11);
    const auto run = shuffled(c.words, text, c.controls, 5);
    const seeker::ChanceModel chance(text);
    for (std::size_t w = 0; w < c.words.size(); ++w) {
      const double expected = chance.expected(c.words[w]);
      // A count of places is near Poisson's law: its variance about its mean, more for the
      // overlapping finds of short words, so twice that is allowed.
      const double error = std::sqrt(2 * std::max(expected, 1.0) / static_cast<double>(c.controls));
      EXPECT_NEAR(run.mean[w], expected, 4 * error) << c.words[w] << " in " << c.length;
    }
  }
}

// Counts of any size: every two-letter word, some 400 finds each in 10,000 letters, so that
// each stands among the controls by its own count and chance brings about 1 in 20 of them
// to p <= 0.05: with N = 199, about 441 x 10 / 199 = 22.2 when no two counts tie.
TEST(SeekerControls, CountsAboveAByteStandApart) {
  const std::string letters = "ABCDEFGHIKLMNOPQRSTVY";
  std::vector<std::string> words;
  for (char a : letters)
    for (char b : letters) words.push_back(std::string{a, b});
  const std::string text = randomText(10000, letters, 8);
  const auto run = shuffled(words, text, 199, 3);
  // All but the 21 that read the same both ways, listed once.
  EXPECT_EQ(std::count_if(run.mean.begin(), run.mean.end(), [](double m) { return m > 255; }), 420);
  EXPECT_GT(run.byChanceAt05, 15);
  EXPECT_LE(run.byChanceAt05, 441.0 * 10 / 199);
}

// What chance brings to p <= 0.05, worked out from the controls themselves, against texts
// that hold nothing: over 300 texts of random letters, each with 19 controls, the words
// found at p <= 0.05 on average and the figure the runs give agree.
TEST(SeekerControls, TheWordsChanceBringsToSmallPAgreeWithTextsThatHoldNothing) {
  const std::string letters = "ABCDE";
  std::vector<std::string> words;
  for (int w = 0; w < 42; ++w)
    words.push_back(randomText(3, letters, 900 + static_cast<std::uint32_t>(w)));
  double atSmallP = 0, byChance = 0;
  const int texts = 300;
  for (int t = 0; t < texts; ++t) {
    const auto run =
        shuffled(words, randomText(1000, letters, 5000 + static_cast<std::uint32_t>(t)), 19,
                 static_cast<std::uint64_t>(t));
    for (std::size_t w = 0; w < words.size(); ++w)
      atSmallP += seeker::atLevel(run.atLeast[w], run.controls, seeker::kLevel05);
    byChance += run.byChanceAt05;
  }
  atSmallP /= texts;
  byChance /= texts;
  EXPECT_GT(byChance, 0.5);
  EXPECT_NEAR(byChance, atSmallP, 0.15 * atSmallP) << byChance << " against " << atSmallP;
}

TEST(SeekerControls, NoMoreThreadsThanCores) {
  seeker::ControlOrder order;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  order.threads = 1024;
  EXPECT_EQ(seeker::threadsFor(order, 100000), cores);
  order.threads = 0;
  EXPECT_EQ(seeker::threadsFor(order, 100000), cores);
  EXPECT_EQ(seeker::threadsFor(order, 1), 1u);
  order.threads = 1;
  EXPECT_EQ(seeker::threadsFor(order, 100000), 1u);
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
  std::uint64_t totals = 0;
  for (const auto& [total, times] : run.totals) totals += times;
  EXPECT_EQ(totals, 300u);
}

TEST(SeekerControls, TheSameSeedGivesTheSameRunWithOneThreadOrMany) {
  const std::string text = randomText(1500, "ABCDE", 21);
  std::vector<std::string> words;
  for (int w = 0; w < 60; ++w) words.push_back(randomText(2 + w % 3, "ABCDE", 500 + w));
  const auto one = shuffled(words, text, 101, 77, 1);
  const auto many = shuffled(words, text, 101, 77, 8);
  EXPECT_EQ(one.mean, many.mean);
  EXPECT_EQ(one.atLeast, many.atLeast);
  EXPECT_EQ(one.totals, many.totals);
  EXPECT_EQ(one.byChanceAt05, many.byChanceAt05);
  EXPECT_NE(shuffled(words, text, 101, 78, 8).totals, one.totals);
  // A list counted in several passes: each control's total made of its passes' shares.
  std::vector<std::string> longer;
  for (int w = 0; w < 60; ++w) longer.push_back(randomText(4 + w % 3, "ABCDE", 900 + w));
  const auto whole = shuffled(longer, text, 101, 77, 8);
  for (unsigned threads : {1u, 8u}) {
    const auto passes = shuffled(longer, text, 101, 77, threads, 2000);
    ASSERT_GT(seeker::SeriesMatcher(longer, 2000).passes(), 2u);
    EXPECT_EQ(passes.mean, whole.mean);
    EXPECT_EQ(passes.atLeast, whole.atLeast);
    EXPECT_EQ(passes.totals, whole.totals);
    EXPECT_EQ(passes.list.atLeast, whole.list.atLeast);
  }
}

// A stop that comes once every control is done leaves the run whole; one that comes
// before leaves it cut short.
TEST(SeekerControls, ARunIsWholeWhenEveryControlWasDone) {
  std::atomic<bool> stop{false};
  seeker::ControlOrder order;
  order.threads = 1;
  order.stop = &stop;
  for (const std::size_t stopAt : {std::size_t{9}, std::size_t{4}}) {
    stop = false;
    const bool whole = seeker::runOnThreads(
        order, 10, [&](std::size_t c, unsigned) { stop = stop || c == stopAt; }, 0, 10);
    EXPECT_EQ(whole, stopAt == 9) << "stopped at control " << stopAt;
  }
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
    EXPECT_NEAR(std::exp(seeker::logPoissonTail(c.found, c.expected)), c.tail,
                c.tail * 1e-4 + 1e-15)
        << c.found << " of " << c.expected;
  // Far below the smallest double, the tail keeps its size: 80 finds of a word expected
  // 0.001 times, about 10^-359, and a word found 81 times further still.
  const double log80 = seeker::logPoissonTail(80, 0.001), log81 = seeker::logPoissonTail(81, 0.001);
  EXPECT_NEAR(log80 / std::log(10.0), 80 * -3.0 - std::lgamma(81.0) / std::log(10.0), 0.01);
  EXPECT_LT(log81, log80);
  EXPECT_EQ(seeker::poissonFigure(log80), "<1e-300");
  EXPECT_EQ(seeker::fullFromLog(log80).substr(seeker::fullFromLog(log80).find('e')), "e-359");
  EXPECT_EQ(seeker::poissonFigure(std::log(0.0123)), "0.0123");
  // The controls' totals as a running tally: their mean, spread and those at least the
  // text's, whether whole or scaled.
  seeker::ControlTally tally(0, 5);
  for (double total : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) tally.addTotal(total);
  EXPECT_DOUBLE_EQ(tally.totalsMean(), 5);
  EXPECT_NEAR(tally.totalsDeviation(), std::sqrt(32.0 / 7), 1e-12);
  EXPECT_EQ(tally.totalsAtLeast(), 4u);
  tally.addTotal(4.9999999999999);  // within rounding of 5
  EXPECT_EQ(tally.totalsAtLeast(), 5u);
  EXPECT_EQ(tally.totals().at(4), 3u);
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
  std::map<std::int64_t, std::uint64_t> totals;
  std::mt19937 draw(4);
  std::normal_distribution<double> spread(500, 40);
  for (int i = 0; i < 1000; ++i) ++totals[static_cast<std::int64_t>(spread(draw))];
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

namespace {

// The bands of the matched controls worked out by hand: the 50 dictionary words of a word's
// length nearest it by expected count, 25 either side, their counts scaled to the word's
// expected count; the end of a length's words; no word of the length at all.
TEST(SeekerMatched, EachWordStandsAmongItsBandAsWorkedOutByHand) {
  const std::string text = randomText(2000, "AAAABBCDE", 31);
  const seeker::ChanceModel chance(text);
  std::vector<std::string> fours;
  for (std::uint32_t seed = 1; fours.size() < 101; ++seed) {
    const std::string w = randomText(4, "ABCDE", seed);
    if (std::find(fours.begin(), fours.end(), w) == fours.end()) fours.push_back(w);
  }
  std::sort(fours.begin(), fours.end(), [&](const std::string& a, const std::string& b) {
    const double ea = chance.expected(a), eb = chance.expected(b);
    return ea != eb ? ea < eb : a < b;
  });
  const std::string middle = fours[50];  // 50 words below it, 50 above
  seeker::Dictionary dictionary{"made", {}};
  for (const auto& w : fours)
    if (w != middle) dictionary.words.push_back(w);
  for (const char* w : {"BCD", "CDE", "BBC"}) dictionary.words.push_back(w);
  // AAA is expected more often than any three-letter word of the dictionary; no word of the
  // dictionary has six letters.
  const std::vector<std::string> words = {middle, "AAA", "ABCDEA"};
  const seeker::Index index({"T", text, false}, words);
  seeker::ControlOrder order;
  order.controls = 200;
  order.seed = 4;
  const auto run = seeker::runMatched(dictionary, text, words, index.foundCounts(),
                                      index.expectedCounts(), order);
  EXPECT_EQ(run.bands.oneSided, 1u);
  EXPECT_EQ(run.bands.none, 1u);
  EXPECT_EQ(run.bands.narrow, 0u);
  EXPECT_EQ((std::vector<std::uint8_t>(run.tested.begin(), run.tested.end())),
            (std::vector<std::uint8_t>{1, 1, 0}));
  EXPECT_EQ(run.against[0], 50u);
  EXPECT_EQ(run.against[1], 3u);
  // The middle word's band: the 25 either side of it, scaled to its expected count.
  const std::vector<std::string> band(fours.begin() + 25, fours.begin() + 76);
  const auto counts = seeker::SeriesMatcher(band).counts(text);
  std::uint32_t atLeast = 0;
  double sum = 0;
  for (std::size_t i = 0; i < band.size(); ++i) {
    if (band[i] == middle) continue;
    const double scaled =
        std::round(counts[i] * chance.expected(middle) / chance.expected(band[i]));
    sum += scaled;
    atLeast += scaled >= index.found(0);
  }
  EXPECT_EQ(run.atLeast[0], atLeast);
  EXPECT_NEAR(run.mean[0], sum / 50, 1e-12);
  EXPECT_DOUBLE_EQ(run.p[0], (atLeast + 1) / 51.0);
  // The list's total: of the two words tested, against the 200 control lists.
  EXPECT_EQ(run.list.text, index.found(0) + index.found(1));
  std::uint64_t lists = 0;
  for (const auto& [total, times] : run.totals) lists += times;
  EXPECT_EQ(lists, 200u);
  EXPECT_DOUBLE_EQ(run.list.p, static_cast<double>(run.list.atLeast + 1) / 201.0);
}

// A stop asked for while the bands are made and their words sought (a long dictionary, a
// long text) ends the run there: the progress is called before any control runs.
TEST(SeekerMatched, AStopWhileTheBandsAreMadeEndsTheRunBeforeTheControls) {
  const std::string text = randomText(20000, "ABCDE", 5);
  seeker::Dictionary dictionary{"made", {}};
  for (std::uint32_t seed = 1; dictionary.words.size() < 20000; ++seed)
    dictionary.words.push_back(randomText(5 + seed % 4, "ABCDE", seed));
  const std::vector<std::string> words = {"ABCDE", "EDCBAB"};
  const seeker::Index index({"T", text, false}, words);
  std::atomic<bool> stop{false};
  long calls = 0;
  seeker::ControlOrder order;
  order.controls = 1000;
  order.stop = &stop;
  order.progress = [&](long done, long) {
    EXPECT_EQ(done, 0);
    ++calls;
    stop = true;
  };
  const auto run = seeker::runMatched(dictionary, text, words, index.foundCounts(),
                                      index.expectedCounts(), order);
  EXPECT_TRUE(run.stopped);
  EXPECT_GE(calls, 1);
}

}  // namespace
