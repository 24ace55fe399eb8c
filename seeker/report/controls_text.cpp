// The index program's text of the controls: figures, Holm's correction, other texts.
#include "seeker/report/controls_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <ostream>

#include "seeker/engine/statistics.h"
#include "seeker/report/formatted.h"
#include "seeker/report/histogram.h"
#include "seeker/report/index_text.h"

namespace seeker {

namespace {

constexpr std::size_t kNamedPasses = 20;  // of the words that pass Holm's rule, those named

std::string controlsPhrase(long n) {
  return std::to_string(n) + (n == 1 ? " control" : " controls");
}

std::string byChance(double words) {
  return words < 0 ? "" : ", " + formatFigure(words) + " by chance";
}

// The rank of `mine` among `all` by found over expected: 1 + the number above it.
std::string rankAmong(std::optional<double> mine,
                      const std::vector<std::optional<double>>& others) {
  if (!mine) return "-";
  long above = 0;
  for (const auto& r : others)
    if (r && *r > *mine) ++above;
  return std::to_string(above + 1) + " of " + std::to_string(others.size() + 1);
}

std::string foundOverExpected(std::uint64_t found, double expected) {
  return std::to_string(found) + "/" + formatFigure(expected);
}

}  // namespace

void writeAgainstChance(std::ostream& out, const Index& index) {
  const ShuffleRun& run = *index.controls();
  const long n = run.controls;
  const std::size_t words = index.size();
  out << "\nAgainst chance: " << controlsPhrase(n) << ", the letters shuffled (seed " << run.seed
      << ").\np = (r + 1) / (N + 1), r: the controls with at least as many finds.\n";
  const auto text = static_cast<std::int64_t>(index.totalFound());
  const Spread spread = spreadOf(run.totals);
  const auto atLeast = std::count_if(run.totals.begin(), run.totals.end(),
                                     [&](std::int64_t t) { return t >= text; });
  const double p = empiricalP(static_cast<long>(atLeast), n);
  if (words == 1) {
    out << index.word(0) << ": " << text << " found; the controls " << formatFigure(spread.mean)
        << " on average;\n"
        << atLeast << " of " << n << " at least as many: p = " << formatFigure(p) << ".\n";
  } else {
    out << "The list: " << text << " found; the controls' totals " << formatFigure(spread.mean)
        << " on average, standard deviation " << formatFigure(spread.deviation) << ";\n"
        << atLeast << " of " << n << " at least as many: p = " << formatFigure(p) << ".\n";
    const auto at = [&](double level) {
      return std::count_if(run.p.begin(), run.p.end(), [&](double v) { return v <= level; });
    };
    out << "Words at p <= 0.05: " << at(0.05) << byChance(run.byChanceAt05)
        << "; at p <= 0.01: " << at(0.01) << byChance(run.byChanceAt01) << ".\n";
    const auto passes = holmPasses(run.p, kHolmLevel);
    out << "Holm's correction for " << words << " words at " << formatFigure(kHolmLevel) << ": ";
    if (passes.empty()) {
      out << "no word passes.\n";
    } else {
      out << passes.size() << (passes.size() == 1 ? " word passes:" : " words pass:");
      for (std::size_t i = 0; i < passes.size() && i < kNamedPasses; ++i)
        out << ' ' << index.word(passes[i]);
      if (passes.size() > kNamedPasses) out << " and " << passes.size() - kNamedPasses << " more";
      out << ".\n";
    }
  }
  // What this many controls can show at all.
  const double least = smallestP(n);
  const double holmNeeds = kHolmLevel / static_cast<double>(words);
  if (least > 0.01)
    out << "With " << controlsPhrase(n) << " no p is below " << formatFigure(least)
        << ": p <= 0.01 cannot be reached.\n";
  if (words > 1 && least > holmNeeds)
    out << "With " << controlsPhrase(n) << " no p is below " << formatFigure(least)
        << "; Holm's correction for " << words << " words\nneeds p <= " << formatFigure(holmNeeds)
        << " to pass a word: " << formatFigure(std::ceil(1 / holmNeeds) - 1)
        << " controls or more.\n";
  out << "The controls' " << (words == 1 ? "finds" : "totals") << ", the text's marked:\n";
  for (const auto& line : histogramLines(run.totals, text)) out << line << '\n';
}

void writeWordsByP(std::ostream& out, const Index& index) {
  const ShuffleRun& run = *index.controls();
  const int column = wordColumn(index, 4, std::string::npos, false);
  out << "The words by p, smallest first:\n"
      << formatted("%-*s %6s %12s %8s %10s", column, "Word", "Found", "Control_mean", "At_least",
                   "P")
      << '\n';
  for (auto w : bySmallest(run.p))
    out << formatted("%-*s %6u %12s %8u %10s", column, index.word(w).c_str(), index.found(w),
                     formatFigure(run.mean[w]).c_str(), run.atLeast[w],
                     formatFigure(run.p[w]).c_str())
        << '\n';
}

void writeOtherTexts(std::ostream& out, const Index& index) {
  const auto& others = index.otherTexts();
  const int width = 8;
  std::size_t column = 10;
  for (const auto& o : others) column = std::max(column, o.name.size() + 1);
  const auto wordWidth =
      static_cast<std::size_t>(wordColumn(index, width, std::string::npos, false));
  out << "\nOther texts, searched the same way (found/expected), and the text's rank by ratio:\n";
  out << formatted("%-*s %*s", static_cast<int>(wordWidth), "Word", static_cast<int>(column),
                   "Text");
  for (const auto& o : others) out << formatted(" %*s", static_cast<int>(column), o.name.c_str());
  out << "  Rank\n";
  auto row = [&](const std::string& name, std::uint64_t mine, double mineExpected, auto foundOf,
                 auto expectedOf) {
    out << formatted("%-*s %*s", static_cast<int>(wordWidth), name.c_str(),
                     static_cast<int>(column), foundOverExpected(mine, mineExpected).c_str());
    std::vector<std::optional<double>> ratios;
    for (const auto& o : others) {
      const double e = expectedOf(o);
      const std::uint64_t f = foundOf(o);
      out << formatted(" %*s", static_cast<int>(column), foundOverExpected(f, e).c_str());
      ratios.push_back(chanceRatio(static_cast<int>(f), e));
    }
    out << "  " << rankAmong(chanceRatio(static_cast<int>(mine), mineExpected), ratios) << '\n';
  };
  for (auto w : index.order())
    row(
        index.word(w), index.found(w), index.expected(w),
        [&](const OtherText& o) { return std::uint64_t{o.found[w]}; },
        [&](const OtherText& o) { return o.expected[w]; });
  if (index.size() > 1) {
    auto sum = [](const auto& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    row(
        "The list", index.totalFound(), index.totalExpected(),
        [&](const OtherText& o) { return static_cast<std::uint64_t>(sum(o.found)); },
        [&](const OtherText& o) { return sum(o.expected); });
  }
}

}  // namespace seeker
