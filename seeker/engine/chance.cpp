// The index program's statistics: the places counted and what chance alone would give.
#include "seeker/engine/chance.h"

#include <algorithm>
#include <numeric>

#include "core/series.h"

namespace seeker {

namespace {
std::size_t slot(int skip) { return static_cast<std::size_t>(skip - core::kFirstSkip); }
std::size_t way(Direction direction) { return direction == Direction::Forwards ? 0 : 1; }
}  // namespace

int Tally::at(int skip, Direction direction) const { return counts[slot(skip)][way(direction)]; }

int Tally::total() const {
  int sum = 0;
  for (const auto& skip : counts) sum += skip[0] + skip[1];
  return sum;
}

Tally tallyOf(std::span<const Occurrence> places) {
  Tally tally;
  for (const auto& o : places) ++tally.counts[slot(o.skip)][way(o.direction)];
  return tally;
}

ChanceModel::ChanceModel(std::string_view plaintext)
    : length_(static_cast<long long>(plaintext.size())) {
  for (char c : plaintext) ++counts_[static_cast<unsigned char>(c)];
}

double ChanceModel::letterProduct(std::string_view word) const {
  // The chance that m given places of the text, its letters in a random order, hold the
  // word: the first of L letters, then the second of the L - 1 left, and so on, each
  // letter's count less its uses earlier in the word.
  std::array<long long, 256> used{};
  double product = 1;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    const long long left = counts_[c] - used[c]++;
    if (left <= 0 || length_ <= static_cast<long long>(i)) return 0;
    product *= static_cast<double>(left) / static_cast<double>(length_ - static_cast<long long>(i));
  }
  return product;
}

long long ChanceModel::startsAtSkip(int skip, int wordLength) const {
  // The series of a skip n are r = L mod n of q + 1 letters and n - r of q, q = L / n.
  const long long q = length_ / skip, r = length_ % skip;
  return r * std::max(0LL, q + 2 - wordLength) + (skip - r) * std::max(0LL, q + 1 - wordLength);
}

double ChanceModel::expected(std::string_view word) const {
  if (word.empty()) return 0;
  long long starts = 0;
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n)
    starts += startsAtSkip(n, static_cast<int>(word.size()));
  const int ways = readsSameBothWays(word) ? 1 : 2;
  return ways * static_cast<double>(starts) * letterProduct(word);
}

std::optional<double> chanceRatio(int found, double expected) {
  if (expected <= 0) return std::nullopt;
  return found / expected;
}

}  // namespace seeker
