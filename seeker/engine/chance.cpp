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

ChanceModel::ChanceModel(std::string_view plaintext) : length_(static_cast<int>(plaintext.size())) {
  std::array<int, 256> counts{};
  for (char c : plaintext) ++counts[static_cast<unsigned char>(c)];
  if (length_ == 0) return;
  for (std::size_t c = 0; c < counts.size(); ++c)
    frequency_[c] = static_cast<double>(counts[c]) / length_;
}

double ChanceModel::frequency(char letter) const {
  return frequency_[static_cast<unsigned char>(letter)];
}

double ChanceModel::letterProduct(std::string_view word) const {
  return std::accumulate(word.begin(), word.end(), 1.0,
                         [this](double product, char c) { return product * frequency(c); });
}

int ChanceModel::startsAtSkip(int skip, int wordLength) const {
  // The series of a skip n are r = L mod n of q + 1 letters and n - r of q, q = L / n.
  const int q = length_ / skip, r = length_ % skip;
  return r * std::max(0, q + 2 - wordLength) + (skip - r) * std::max(0, q + 1 - wordLength);
}

double ChanceModel::expected(std::string_view word) const {
  if (word.empty()) return 0;
  int starts = 0;
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n)
    starts += startsAtSkip(n, static_cast<int>(word.size()));
  const int ways = readsSameBothWays(word) ? 1 : 2;
  return ways * starts * letterProduct(word);
}

std::optional<double> chanceRatio(int found, double expected) {
  if (expected <= 0) return std::nullopt;
  return found / expected;
}

}  // namespace seeker
