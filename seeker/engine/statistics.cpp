// The index program's statistics of controls: p values, spread, Poisson tails, Holm.
#include "seeker/engine/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace seeker {

double empiricalP(long atLeast, long controls) {
  return static_cast<double>(atLeast + 1) / static_cast<double>(controls + 1);
}

double smallestP(long controls) { return empiricalP(0, controls); }

// P(X >= k) for X of Poisson's law with mean x is the regularised gamma P(k, x): by its
// series below k + 1, by its continued fraction (Lentz's way) above.
double logPoissonTail(long found, double expected) {
  if (found <= 0) return 0;
  if (expected <= 0) return -std::numeric_limits<double>::infinity();
  const double a = static_cast<double>(found), x = expected;
  const double logFront = -x + a * std::log(x) - std::lgamma(a);
  constexpr double kEpsilon = 1e-15;
  constexpr int kSteps = 100000;
  if (x < a + 1) {
    double term = 1 / a, sum = term;
    for (int n = 1; n < kSteps && std::fabs(term) > std::fabs(sum) * kEpsilon; ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return std::min(0.0, logFront + std::log(sum));
  }
  constexpr double kTiny = 1e-300;
  double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
  for (int n = 1; n < kSteps; ++n) {
    const double an = -n * (n - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1) < kEpsilon) break;
  }
  // Here the tail is near 1: the upper part, Q = front x h, is what is small.
  return std::log1p(-std::min(1.0, std::exp(logFront) * h));
}

std::vector<std::size_t> holmPasses(const std::vector<double>& p, double level) {
  std::vector<std::size_t> order(p.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
  std::vector<std::size_t> passes;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (p[order[i]] > level / static_cast<double>(order.size() - i)) break;
    passes.push_back(order[i]);
  }
  return passes;
}

}  // namespace seeker
