// The index program's figures of a test: mean, r and p per word, by chance, the list's p.
#include "seeker/engine/control_figures.h"

#include <cmath>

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

void fillFigures(ControlRun& run, const ControlTally& tally, std::span<const std::uint32_t> found) {
  const std::size_t words = found.size();
  const long n = run.controls;
  if (run.tested.empty()) run.tested.assign(words, 1);
  run.mean.assign(words, 0);
  run.atLeast.assign(words, 0);
  run.p.assign(words, 1);
  double at05 = 0, at01 = 0;
  std::int64_t text = 0;
  for (std::size_t w = 0; w < words; ++w) {
    if (!run.tested[w]) continue;
    text += found[w];
    const auto counts = tally.countsOf(static_cast<std::uint32_t>(w), n);
    double sum = 0;
    std::uint64_t atLeast = 0;
    for (const auto& [v, times] : counts) {
      sum += static_cast<double>(v) * static_cast<double>(times);
      if (v >= found[w]) atLeast += times;
    }
    run.mean[w] = sum / static_cast<double>(n);
    run.atLeast[w] = static_cast<std::uint32_t>(atLeast);
    run.p[w] = empiricalP(static_cast<long>(atLeast), n);
    at05 += static_cast<double>(passing(counts, n, kLevel05));
    at01 += static_cast<double>(passing(counts, n, kLevel01));
  }
  run.byChanceAt05 = at05 / static_cast<double>(n);
  run.byChanceAt01 = at01 / static_cast<double>(n);
  run.totals = tally.totals();
  run.list.text = text;
  const Spread spread = spreadOf(run.totals);
  run.list.mean = spread.mean;
  run.list.deviation = spread.deviation;
  run.list.atLeast = 0;
  for (auto t = run.totals.lower_bound(text); t != run.totals.end(); ++t)
    run.list.atLeast += t->second;
  run.list.p = empiricalP(static_cast<long>(run.list.atLeast), n);
}

}  // namespace seeker
