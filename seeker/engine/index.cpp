// The index program's index of one text: the words sought once, their figures and order.
#include "seeker/engine/index.h"

#include <algorithm>
#include <numeric>

#include "seeker/engine/statistics.h"

namespace seeker {

namespace {

// Words between two checkpoints: their figures worked out, or compared as they are sorted.
constexpr std::size_t kWordsAPace = std::size_t{1} << 12;
constexpr std::size_t kComparisonsAPace = std::size_t{1} << 15;

// The words by `key`, smallest first; equal keys keep their order.
template <class Key>
std::vector<std::uint32_t> sortedBy(std::size_t words, Key key, const Checkpoint& checkpoint) {
  // Keys are worked out once per word, ahead of the sort, so that comparisons only read them.
  std::vector<decltype(key(0u))> keys;
  keys.reserve(words);
  CheckpointPace pace(checkpoint, kWordsAPace);
  for (std::uint32_t w = 0; w < words; ++w, pace()) keys.push_back(key(w));
  std::vector<std::uint32_t> order(words);
  std::iota(order.begin(), order.end(), 0u);
  CheckpointPace comparisons(checkpoint, kComparisonsAPace);
  // A checkpoint may throw from inside the comparison; only the local order is then lost, and the
  // caller's stays whole.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    comparisons();
    return keys[a] < keys[b];
  });
  return order;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here: words_
// and checkpoint_ must stay declared before matcher_, which is built from both.
Index::Index(IndexedText text, std::vector<std::string> words, std::string wordList, Places kept,
             Checkpoint checkpoint)
    : text_(std::move(text)),
      wordList_(std::move(wordList)),
      checkpoint_(std::move(checkpoint)),
      words_(std::make_unique<const std::vector<std::string>>(std::move(words))),
      matcher_(
          std::make_unique<const SeriesMatcher>(*words_, SeriesMatcher::kRunBytes, checkpoint_)),
      placesKept_(kept == Places::Kept) {
  const std::size_t n = size();
  // Just one of places_ and tallies_ is filled; the counts below are read through places and
  // tally, which choose by the same flag.
  if (keepsPlaces()) {
    places_ = matcher_->findAll(text_.plaintext);
  } else {
    tallies_ = matcher_->tallyAll(text_.plaintext);
  }
  const ChanceModel chance(text_.plaintext);
  found_.resize(n);
  expected_.resize(n);
  CheckpointPace pace(checkpoint_, kWordsAPace);
  for (std::size_t w = 0; w < n; ++w, pace()) {
    found_[w] = static_cast<std::uint32_t>(keepsPlaces() ? places(w).size() : tally(w).total());
    expected_[w] = chance.expected(word(w));
  }
  order_.resize(n);
  std::iota(order_.begin(), order_.end(), 0u);
}

std::span<const Occurrence> Index::places(std::size_t w) const {
  // Must come before the table is read: with only counts kept, its first is empty and has no entry
  // for w.
  if (!keepsPlaces()) return {};
  return places_.of(w);
}

// With places kept, the tally is worked out afresh on each call, so hold on to the result in a
// loop.
Tally Index::tally(std::size_t w) const { return keepsPlaces() ? tallyOf(places(w)) : tallies_[w]; }

std::vector<ListTest> Index::listTests() const {
  std::vector<ListTest> tests;
  for (ControlKind kind : {ControlKind::Matched, ControlKind::Shuffles})
    if (const ControlRun* run = controls(kind))
      tests.push_back({kind == ControlKind::Matched ? "matched" : "shuffles", run->controls,
                       static_cast<long>(run->list.atLeast), run->list.p});
  return tests;
}

std::optional<double> Index::ratio(std::size_t w) const {
  return chanceRatio(static_cast<int>(found_[w]), expected_[w]);
}

std::uint64_t Index::totalFound() const {
  // The 64-bit start sets the type of the sum: two counts of 3,000,000,000 already pass what 32
  // bits hold.
  return std::accumulate(found_.begin(), found_.end(), std::uint64_t{0});
}

double Index::totalExpected() const {
  return std::accumulate(expected_.begin(), expected_.end(), 0.0);
}

// by_ is set last, and each sorted order is assigned only once complete, so a checkpoint that
// throws leaves order_ and by_ agreeing.
void Index::orderBy(WordOrder by) {
  switch (by) {
    case WordOrder::AsGiven:
      std::iota(order_.begin(), order_.end(), 0u);
      break;
    case WordOrder::ByRatio:
      order_ = byRatio(found_, expected_, checkpoint_);
      break;
    case WordOrder::ByControlP:
      order_ = bySmallest(controls()->p, checkpoint_);
      break;
    case WordOrder::ByPoissonP: {
      // These are logarithms, which sort as the tails themselves do but stay distinct where a tail
      // would round to zero in a double, as e^-800 and e^-900 both would.
      std::vector<double> p(size());
      CheckpointPace pace(checkpoint_, kWordsAPace);
      for (std::size_t w = 0; w < size(); ++w, pace())
        p[w] = logPoissonTail(found_[w], expected_[w]);
      order_ = bySmallest(p, checkpoint_);
      poissonLogP_ = std::move(p);
      break;
    }
  }
  by_ = by;
}

// A repeated kind moves to the end: Matched, Shuffles, then Matched again leaves Shuffles,
// Matched. Pointers got earlier from controls may dangle after this call, since the vector is
// changed.
void Index::attachControls(ControlRun run) {
  const auto same = std::find_if(controls_.begin(), controls_.end(),
                                 [&](const ControlRun& r) { return r.kind == run.kind; });
  if (same != controls_.end()) controls_.erase(same);
  controls_.push_back(std::move(run));
}

const ControlRun* Index::controls(ControlKind kind) const {
  for (const auto& run : controls_)
    if (run.kind == kind) return &run;
  return nullptr;
}

const ControlRun* Index::controls() const {
  const ControlRun* matched = controls(ControlKind::Matched);
  return matched ? matched : controls(ControlKind::Shuffles);
}

// The same matcher counts the words, so found and expected share this index's word numbers.
// Expected counts come from the other text's own letters, and only its length is kept, not the
// text.
void Index::addOtherText(std::string name, std::string_view plaintext) {
  OtherText other{std::move(name), plaintext.size(), matcher().counts(plaintext), {}, {}};
  const ChanceModel chance(plaintext);
  other.expected.resize(size());
  for (std::size_t w = 0; w < size(); ++w) other.expected[w] = chance.expected(word(w));
  others_.push_back(std::move(other));
}

std::vector<std::uint32_t> byRatio(std::span<const std::uint32_t> found,
                                   std::span<const double> expected, const Checkpoint& checkpoint) {
  return sortedBy(
      found.size(),
      [&](std::uint32_t w) {
        // The pair's first part puts words without a ratio last, and the minus sign puts high
        // ratios first: 2.5, none and 4 are listed as 4, 2.5, none.
        const auto r = chanceRatio(static_cast<int>(found[w]), expected[w]);
        return std::make_pair(!r.has_value(), r ? -*r : 0.0);
      },
      checkpoint);
}

std::vector<std::uint32_t> bySmallest(std::span<const double> figures,
                                      const Checkpoint& checkpoint) {
  return sortedBy(
      figures.size(), [&](std::uint32_t w) { return figures[w]; }, checkpoint);
}

}  // namespace seeker
