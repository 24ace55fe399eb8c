// The index program's figures of a test: mean, r and p per word, by chance, the list's p.
#include "seeker/engine/control_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "seeker/engine/statistics.h"

namespace seeker {

namespace {

// The controls among `counts` (each count with the controls that gave it, smallest first)
// that pass at 1/den when each stands among the others by the text's threshold: a control
// whose count v is reached by G(v) controls (itself among them) has r = G(v) - 1 and
// passes when (r + 1) den <= N + 1.
std::uint64_t passing(const std::vector<std::pair<std::uint32_t, std::uint64_t>>& counts,
                      long controls, long den) {
  std::uint64_t reaching = 0, passed = 0;
  for (auto c = counts.rbegin(); c != counts.rend(); ++c) {
    reaching += c->second;
    if (reaching * static_cast<std::uint64_t>(den) > static_cast<std::uint64_t>(controls) + 1)
      break;
    passed += c->second;
  }
  return passed;
}

}  // namespace

bool atLevel(std::uint32_t atLeast, long controls, long levelDenominator) {
  return (std::uint64_t{atLeast} + 1) * static_cast<std::uint64_t>(levelDenominator) <=
         static_cast<std::uint64_t>(controls) + 1;
}

WordFigures wordFigures(const std::vector<std::pair<std::uint32_t, std::uint64_t>>& counts,
                        std::uint32_t found) {
  WordFigures f;
  double sum = 0;
  for (const auto& [v, times] : counts) {
    f.against += times;
    sum += static_cast<double>(v) * static_cast<double>(times);
    if (v >= found) f.atLeast += times;
  }
  const long n = static_cast<long>(f.against);
  if (n == 0) return f;
  f.mean = sum / static_cast<double>(n);
  f.p = empiricalP(static_cast<long>(f.atLeast), n);
  f.passing05 = passing(counts, n, kLevel05);
  f.passing01 = passing(counts, n, kLevel01);
  return f;
}

WordFigures wordFigures(std::vector<double> counts, std::uint32_t found) {
  constexpr double kRounding = 1e-9;
  auto atLeast = [&](double v, double threshold) {
    return v >= threshold - kRounding * std::max(1.0, std::fabs(threshold));
  };
  WordFigures f;
  f.against = counts.size();
  if (counts.empty()) return f;
  const long n = static_cast<long>(counts.size());
  std::sort(counts.begin(), counts.end(), std::greater<>());
  double sum = 0;
  for (double v : counts) {
    sum += v;
    if (atLeast(v, found)) ++f.atLeast;
  }
  f.mean = sum / static_cast<double>(n);
  f.p = empiricalP(static_cast<long>(f.atLeast), n);
  // Largest first: a count reached by G of them (itself among them) passes at 1/den when
  // G den <= N + 1.
  std::size_t reaching = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    while (reaching < counts.size() && atLeast(counts[reaching], counts[i])) ++reaching;
    const auto g = static_cast<std::uint64_t>(reaching);
    if (g * kLevel05 <= static_cast<std::uint64_t>(n) + 1) ++f.passing05;
    if (g * kLevel01 <= static_cast<std::uint64_t>(n) + 1) ++f.passing01;
  }
  return f;
}

void fillListFigures(ControlRun& run, const ControlTally& tally) {
  run.totals = tally.totals();
  run.list.mean = tally.totalsMean();
  run.list.deviation = tally.totalsDeviation();
  run.list.atLeast = tally.totalsAtLeast();
  run.list.p = empiricalP(static_cast<long>(run.list.atLeast), run.controls);
}

void fillFigures(ControlRun& run, const ControlTally& tally, std::span<const std::uint32_t> found) {
  const std::size_t words = found.size();
  const long n = run.controls;
  if (run.tested.empty()) run.tested.assign(words, 1);
  run.against.assign(words, static_cast<std::uint32_t>(n));
  run.mean.assign(words, 0);
  run.atLeast.assign(words, 0);
  run.p.assign(words, 1);
  double at05 = 0, at01 = 0;
  for (std::size_t w = 0; w < words; ++w) {
    if (!run.tested[w]) continue;
    const WordFigures f = wordFigures(tally.countsOf(static_cast<std::uint32_t>(w), n), found[w]);
    run.mean[w] = f.mean;
    run.atLeast[w] = static_cast<std::uint32_t>(f.atLeast);
    run.p[w] = f.p;
    at05 += static_cast<double>(f.passing05);
    at01 += static_cast<double>(f.passing01);
  }
  run.byChanceAt05 = at05 / static_cast<double>(n);
  run.byChanceAt01 = at01 / static_cast<double>(n);
  fillListFigures(run, tally);
}

}  // namespace seeker
