#pragma once
// The index program's statistics of controls: p values, spread, Poisson tails, Holm.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace seeker {

// The empirical p of a text against `controls` controls, `atLeast` of which hold at
// least as many finds: (r + 1) / (N + 1).  The smallest it can be is 1 / (N + 1).
double empiricalP(long atLeast, long controls);
double smallestP(long controls);

// The natural logarithm of the chance that a count whose mean is `expected` reaches `found`
// or more, for counts that follow Poisson's law: 0 for nothing found, minus infinity when
// nothing is expected.  Worked in logarithms, so that a tail far below the smallest double
// (a word planted 80 times) keeps its size.
double logPoissonTail(long found, double expected);

// The mean and the standard deviation (over N - 1) of the controls' totals, given as the
// number of controls that gave each total.
struct Spread {
  double mean = 0, deviation = 0;
};
Spread spreadOf(const std::map<std::int64_t, std::uint64_t>& totals);

// Holm's step-down rule at `level`: with the m p values in increasing order, the i-th
// (from 1) passes while p <= level / (m - i + 1); the first that fails stops it.  Gives
// the numbers of the values that pass, smallest p first.
std::vector<std::size_t> holmPasses(const std::vector<double>& p, double level);

}  // namespace seeker
