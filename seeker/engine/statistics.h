#pragma once
// The index program's statistics of controls: p values, spread, Poisson tails, Holm.
#include <cstddef>
#include <cstdint>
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

// Holm's step-down rule at `level`: with the m p values in increasing order, the i-th
// (from 1) passes while p <= level / (m - i + 1); the first that fails stops it.  Gives
// the numbers of the values that pass, smallest p first.
std::vector<std::size_t> holmPasses(const std::vector<double>& p, double level);

}  // namespace seeker
