// The index program's index of one text: the words sought once, their figures and order.
#include "seeker/engine/index.h"

#include <algorithm>
#include <numeric>

#include "seeker/engine/statistics.h"

namespace seeker {

Index::Index(IndexedText text, std::vector<std::string> words, std::string wordList)
    : text_(std::move(text)),
      wordList_(std::move(wordList)),
      words_(std::make_unique<const std::vector<std::string>>(std::move(words))),
      matcher_(std::make_unique<const SeriesMatcher>(*words_)),
      places_(matcher_->findAll(text_.plaintext)) {
  const std::size_t n = size();
  const ChanceModel chance(text_.plaintext);
  found_.resize(n);
  expected_.resize(n);
  for (std::size_t w = 0; w < n; ++w) {
    found_[w] = static_cast<std::uint32_t>(places(w).size());
    expected_[w] = chance.expected(word(w));
  }
  order_.resize(n);
  std::iota(order_.begin(), order_.end(), 0u);
}

std::optional<double> Index::ratio(std::size_t w) const {
  return chanceRatio(static_cast<int>(found_[w]), expected_[w]);
}

std::uint64_t Index::totalFound() const {
  return std::accumulate(found_.begin(), found_.end(), std::uint64_t{0});
}

double Index::totalExpected() const {
  return std::accumulate(expected_.begin(), expected_.end(), 0.0);
}

void Index::orderBy(WordOrder by) {
  by_ = by;
  switch (by) {
    case WordOrder::AsGiven:
      std::iota(order_.begin(), order_.end(), 0u);
      return;
    case WordOrder::ByRatio:
      order_ = byRatio(found_, expected_);
      return;
    case WordOrder::ByControlP:
      order_ = bySmallest(controls_->p);
      return;
    case WordOrder::ByPoissonP:
      poissonP_.resize(size());
      for (std::size_t w = 0; w < size(); ++w) poissonP_[w] = poissonTail(found_[w], expected_[w]);
      order_ = bySmallest(poissonP_);
      return;
  }
}

void Index::addOtherText(std::string name, std::string_view plaintext) {
  OtherText other{std::move(name), plaintext.size(), findsIn(matcher(), plaintext), {}};
  const ChanceModel chance(plaintext);
  other.expected.resize(size());
  for (std::size_t w = 0; w < size(); ++w) other.expected[w] = chance.expected(word(w));
  others_.push_back(std::move(other));
}

std::vector<std::uint32_t> byRatio(std::span<const std::uint32_t> found,
                                   std::span<const double> expected) {
  std::vector<std::uint32_t> order(found.size());
  std::iota(order.begin(), order.end(), 0u);
  auto key = [&](std::uint32_t w) {
    const auto r = chanceRatio(static_cast<int>(found[w]), expected[w]);
    return std::make_pair(!r.has_value(), r ? -*r : 0.0);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
  return order;
}

std::vector<std::uint32_t> bySmallest(std::span<const double> figures) {
  std::vector<std::uint32_t> order(figures.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return figures[a] < figures[b]; });
  return order;
}

}  // namespace seeker
