// The index program's matcher: the short words' tallies and the longer words' automata.
#include "seeker/engine/series_matcher.h"

#include <algorithm>
#include <tuple>

namespace seeker {

namespace {
// Work between two checkpoints: places counted or placed, places sorted.
constexpr std::size_t kItemsAPace = std::size_t{1} << 16;
constexpr std::size_t kPlacesAPace = std::size_t{1} << 15;
}  // namespace

SeriesMatcher::SeriesMatcher(const std::vector<std::string>& words, std::size_t runBytes,
                             Checkpoint checkpoint)
    : words_(&words), checkpoint_(std::move(checkpoint)) {
  // A word that short_ refuses, being too long or holding a character outside the alphabet, goes
  // to the automata, which never find the latter kind. Both ways keep the word's number in the
  // list, so results from either land in the same slot.
  for (std::size_t w = 0; w < words.size(); ++w)
    if (!short_.add(words[w], static_cast<std::uint32_t>(w)))
      longIds_.push_back(static_cast<std::uint32_t>(w));
  // runEnd takes one word at least, so start moves on at each turn even when a single word needs
  // more than runBytes.
  for (std::size_t start = 0; start < longIds_.size();) {
    const std::size_t end = SeriesAutomaton::runEnd(words, longIds_, start, runBytes);
    runs_.emplace_back(start, end);
    start = end;
  }
  // A short list's one run is built once and kept; the runs of a long one are built as
  // they are used, one at a time.
  if (runs_.size() == 1) kept_ = std::make_unique<SeriesAutomaton>(words, longIds_, checkpoint_);
}

void SeriesMatcher::Pass::count(const LetterCodes& text, std::span<std::uint32_t> counts) const {
  // Either part may be null: the short words come with the first pass only, and there is no run
  // when the list has no longer words.
  if (short_) short_->count(text, counts);
  if (run_) run_->count(text, counts);
}

void SeriesMatcher::Pass::count(std::string_view plaintext, std::span<std::uint32_t> counts) const {
  if (short_) short_->count(plaintext, counts);
  if (run_) run_->count(plaintext, counts);
}

void SeriesMatcher::Pass::find(std::string_view plaintext, std::vector<Hit>& hits) const {
  if (short_) short_->find(plaintext, hits, checkpoint_);
  if (run_) run_->find(plaintext, hits, checkpoint_);
}

void SeriesMatcher::Pass::tally(std::string_view plaintext, std::span<Tally> tallies) const {
  if (short_) short_->tally(plaintext, tallies, checkpoint_);
  if (run_) run_->tally(plaintext, tallies, checkpoint_);
}

// Gathers the hits of all passes, then groups them by word with a counting sort, which takes time
// in proportion to hits and words, and sorts only within each word.
PlaceTable SeriesMatcher::findAll(std::string_view plaintext) const {
  std::vector<Hit> hits;
  forEachPass([&](const Pass& pass) {
    pass.find(plaintext, hits);
    return true;
  });
  // The places word by word, as they come, then each word's by skip, series, direction and
  // position.
  CheckpointPace itemPace(checkpoint_, kItemsAPace);
  PlaceTable table;
  // One entry more than there are words, so that word w's places run from first[w] up to first[w +
  // 1], the last word's too. With 2, 0 and 3 hits the counts stand as 0, 2, 0, 3 and the sums make
  // them 0, 2, 2, 5.
  table.first.assign(words() + 1, 0);
  for (const auto& h : hits) {
    ++table.first[h.word + 1];
    itemPace();
  }
  for (std::size_t w = 0; w < words(); ++w, itemPace()) table.first[w + 1] += table.first[w];
  table.all.resize(hits.size());
  {
    // The next free slot of each word, in a copy, because table.first must keep the starts.
    std::vector<std::uint32_t> fill(table.first.begin(), table.first.end() - 1);
    for (const auto& h : hits) {
      table.all[fill[h.word]++] = h.place;
      itemPace();
    }
  }
  // The swap gives the memory back before the sort; clear() would keep the capacity.
  std::vector<Hit>().swap(hits);
  auto key = [](const Occurrence& o) {
    return std::make_tuple(o.skip, o.series, o.direction, o.position);
  };
  CheckpointPace pace(checkpoint_, kPlacesAPace);
  for (std::size_t w = 0; w < words(); ++w) {
    const auto from = table.all.begin() + table.first[w],
               to = table.all.begin() + table.first[w + 1];
    std::sort(from, to, [&](const Occurrence& a, const Occurrence& b) { return key(a) < key(b); });
    // The 1 added makes words without places count too, so a long stretch of them still reaches
    // the checkpoint.
    pace(static_cast<std::size_t>(to - from) + 1);
  }
  return table;
}

std::vector<std::vector<Occurrence>> SeriesMatcher::find(std::string_view plaintext) const {
  const PlaceTable table = findAll(plaintext);
  std::vector<std::vector<Occurrence>> found(words());
  for (std::size_t w = 0; w < words(); ++w) {
    const auto places = table.of(w);
    found[w].assign(places.begin(), places.end());
  }
  return found;
}

std::vector<std::uint32_t> SeriesMatcher::counts(std::string_view plaintext) const {
  std::vector<std::uint32_t> counts(words(), 0);
  // Each word belongs to one pass, so the passes add to different slots of the one array;
  // returning true asks for the next run.
  forEachPass([&](const Pass& pass) {
    pass.count(plaintext, counts);
    return true;
  });
  return counts;
}

std::vector<Tally> SeriesMatcher::tallyAll(std::string_view plaintext) const {
  std::vector<Tally> tallies(words());
  forEachPass([&](const Pass& pass) {
    pass.tally(plaintext, tallies);
    return true;
  });
  return tallies;
}

}  // namespace seeker
