// The index program's running tally of the controls: counts by word, totals by value.
#include "seeker/engine/control_tally.h"

#include <algorithm>
#include <cmath>

namespace seeker {

// Gathers, while controls run on many threads, how often each word reached each count, and running
// sums of the list's totals. Counts up to kLow go to atomic slots, higher ones to hash maps under
// striped locks, totals to sums under one lock. The getters take none of those locks, so addCount
// and addTotal calls must be over, their threads joined, before reading begins.
ControlTally::ControlTally(std::size_t words, std::int64_t textTotal)
    : low_(new std::atomic<std::uint32_t>[words * kLow]),
      stripes_(new Stripe[kStripes]),
      words_(words),
      textTotal_(textTotal) {
  for (std::size_t i = 0; i < words * kLow; ++i) low_[i].store(0, std::memory_order_relaxed);
}

void ControlTally::addCount(std::uint32_t w, std::uint32_t count) {
  if (count == 0) return;
  if (count <= kLow) {
    low_[std::size_t{w} * kLow + count - 1].fetch_add(1, std::memory_order_relaxed);
    return;
  }
  Stripe& stripe = stripes_[w % kStripes];
  const std::lock_guard<std::mutex> guard(stripe.lock);
  ++stripe.times[std::uint64_t{w} << 32 | count];
}

void ControlTally::addTotal(double total) {
  // A scaled total that stands within rounding of the text's has reached it.
  constexpr double kRounding = 1e-9;
  const std::lock_guard<std::mutex> guard(totalsLock_);
  ++totals_[std::llround(total)];
  if (total >= static_cast<double>(textTotal_) - kRounding * std::max(1.0, std::fabs(total)))
    ++atLeast_;
  n_ += 1;
  sum_ += total;
  squares_ += static_cast<long double>(total) * total;
}

double ControlTally::totalsMean() const { return n_ > 0 ? static_cast<double>(sum_ / n_) : 0; }

double ControlTally::totalsDeviation() const {
  if (n_ < 2) return 0;
  const long double mean = sum_ / n_;
  // The sum of squared deviations, as squares minus n times the mean squared; rounding can leave
  // it just below zero when totals are equal, hence the test before the root.
  const long double squares = squares_ - n_ * mean * mean;
  return squares > 0 ? static_cast<double>(std::sqrt(squares / (n_ - 1))) : 0;
}

std::vector<std::pair<std::uint32_t, std::uint64_t>> ControlTally::countsOf(std::uint32_t w,
                                                                            long controls) const {
  // The first call sorts the high counts of all words; one added afterwards would not be seen.
  std::call_once(sorted_, [this] {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> all;
    for (std::size_t s = 0; s < kStripes; ++s)
      all.insert(all.end(), stripes_[s].times.begin(), stripes_[s].times.end());
    std::sort(all.begin(), all.end());
    highFirst_.assign(words_ + 1, 0);
    // Tallied one slot late so that the running sum gives starts: with 2, 0 and 1 high counts, 0 2
    // 0 1 becomes 0 2 2 3.
    for (const auto& [key, times] : all) ++highFirst_[(key >> 32) + 1];
    for (std::size_t v = 0; v < words_; ++v) highFirst_[v + 1] += highFirst_[v];
    high_.reserve(all.size());
    for (const auto& [key, times] : all) high_.emplace_back(static_cast<std::uint32_t>(key), times);
  });
  std::vector<std::pair<std::uint32_t, std::uint64_t>> counts;
  std::uint64_t given = 0;
  for (std::uint32_t v = 1; v <= kLow; ++v) {
    const std::uint64_t times = low_[std::size_t{w} * kLow + v - 1].load(std::memory_order_relaxed);
    if (times > 0) counts.emplace_back(v, times);
    given += times;
  }
  for (std::uint32_t i = highFirst_[w]; i < highFirst_[w + 1]; ++i) {
    counts.push_back(high_[i]);
    given += high_[i].second;
  }
  // Controls that gave no count are the zeros: 30 given of 1000 leaves 970. The minimum keeps the
  // unsigned subtraction from wrapping.
  const auto zeros = static_cast<std::uint64_t>(controls) -
                     std::min<std::uint64_t>(given, static_cast<std::uint64_t>(controls));
  if (zeros > 0) counts.insert(counts.begin(), {0, zeros});
  return counts;
}

}  // namespace seeker
