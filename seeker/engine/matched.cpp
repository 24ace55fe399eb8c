// The index program's matched controls: bands of dictionary words, draws, the same search.
#include "seeker/engine/matched.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "seeker/engine/chance.h"
#include "seeker/engine/control_figures.h"
#include "seeker/engine/control_tally.h"
#include "seeker/engine/control_threads.h"
#include "seeker/engine/series_matcher.h"
#include "seeker/engine/shuffle.h"
#include "seeker/engine/text_files.h"

namespace seeker {

namespace {

// The dictionary's words that a list's words may be matched with, by length, each length's
// in order of expected count in the text.
struct Candidates {
  std::vector<const std::string*> words;  // not in the list
  std::vector<double> expected;
  std::unordered_map<std::size_t, std::vector<std::uint32_t>> byLength;  // in order
};

Candidates candidatesOf(const Dictionary& dictionary, const std::vector<std::string>& list,
                        const ChanceModel& chance, const Checkpoint& checkpoint) {
  const std::unordered_set<std::string_view> inList(list.begin(), list.end());
  Candidates c;
  CheckpointPace pace(checkpoint, 4096);
  for (const auto& word : dictionary.words) {
    pace();
    if (inList.count(word) > 0) continue;
    c.byLength[word.size()].push_back(static_cast<std::uint32_t>(c.words.size()));
    c.words.push_back(&word);
    c.expected.push_back(chance.expected(word));
  }
  for (auto& [length, order] : c.byLength)
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return c.expected[a] != c.expected[b] ? c.expected[a] < c.expected[b]
                                            : *c.words[a] < *c.words[b];
    });
  return c;
}

struct Band {
  std::uint32_t first = 0, size = 0;  // in the pool of band words
};

// A stop asked for while the bands are made and their words sought.
struct StoppedBeforeTheControls {};

ControlRun matchedRun(const Dictionary& dictionary, std::string_view plaintext,
                      const std::vector<std::string>& words, std::span<const std::uint32_t> found,
                      std::span<const double> expected, const ControlOrder& order,
                      const Checkpoint& checkpoint) {
  ControlRun result;
  result.kind = ControlKind::Matched;
  result.controls = order.controls;
  result.seed = order.seed;
  result.bands.dictionary = dictionary.name;
  result.bands.words = dictionary.words.size();
  result.bands.band = 2 * kBandSide;

  const ChanceModel chance(plaintext);
  const Candidates candidates = candidatesOf(dictionary, words, chance, checkpoint);
  // Each word's band, as a run of the candidates of its length; the bands' words, once
  // each, are counted in the text.
  std::vector<Band> bands(words.size());
  std::vector<std::uint32_t> pool;                          // candidates, as drawn from
  std::unordered_map<std::uint32_t, std::uint32_t> poolOf;  // candidate -> its place in pool
  std::vector<std::uint32_t> bandPool;                      // the bands, one after another
  result.tested.assign(words.size(), 0);
  for (std::size_t w = 0; w < words.size(); ++w) {
    const auto length = candidates.byLength.find(words[w].size());
    if (length == candidates.byLength.end()) {
      ++result.bands.none;
      continue;
    }
    const auto& ranked = length->second;
    const auto at = static_cast<std::size_t>(
        std::lower_bound(ranked.begin(), ranked.end(), w,
                         [&](std::uint32_t c, std::size_t) {
                           return candidates.expected[c] != expected[w]
                                      ? candidates.expected[c] < expected[w]
                                      : *candidates.words[c] < words[w];
                         }) -
        ranked.begin());
    std::size_t from = 0, to = 0;
    const std::size_t side = std::min({kBandSide, at, ranked.size() - at});
    if (side > 0) {
      from = at - side;
      to = at + side;
      if (side < kBandSide) ++result.bands.narrow;
    } else {
      // Beyond every word of its length: the nearest on the one side there is.
      ++result.bands.oneSided;
      from = at == 0 ? 0 : at - std::min(kBandSide, at);
      to = at == 0 ? std::min(kBandSide, ranked.size()) : at;
    }
    bands[w] = {static_cast<std::uint32_t>(bandPool.size()), static_cast<std::uint32_t>(to - from)};
    for (std::size_t i = from; i < to; ++i) {
      const auto [place, added] =
          poolOf.try_emplace(ranked[i], static_cast<std::uint32_t>(pool.size()));
      if (added) pool.push_back(ranked[i]);
      bandPool.push_back(place->second);
    }
    result.tested[w] = 1;
  }

  // The same search for the bands' words, in the same text.
  std::vector<std::string> poolWords;
  poolWords.reserve(pool.size());
  for (std::uint32_t c : pool) poolWords.push_back(*candidates.words[c]);
  const std::vector<std::uint32_t> poolCounts =
      SeriesMatcher(poolWords, SeriesMatcher::kRunBytes, checkpoint).counts(plaintext);

  // A band word's count stands for the word's scaled by their expected counts, so that the
  // band's spread of expected counts adds nothing to the spread of its counts.
  std::vector<double> poolExpected(pool.size());
  for (std::size_t i = 0; i < pool.size(); ++i) poolExpected[i] = candidates.expected[pool[i]];
  auto standIn = [&](std::size_t w, std::uint32_t i) {
    const double count = poolCounts[i];
    return poolExpected[i] > 0 && expected[w] > 0
               ? std::round(count * (expected[w] / poolExpected[i]))
               : count;
  };

  // Each word stands among the words of its band: its p is its rank there, worked out
  // exactly (a band of 50 words can give no p below 1/51, whatever N).
  result.against.assign(words.size(), 0);
  result.mean.assign(words.size(), 0);
  result.atLeast.assign(words.size(), 0);
  result.p.assign(words.size(), 1);
  double at05 = 0, at01 = 0;
  std::vector<double> standIns;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const Band& band = bands[w];
    if (band.size == 0) continue;
    standIns.clear();
    for (std::uint32_t i = 0; i < band.size; ++i)
      standIns.push_back(standIn(w, bandPool[band.first + i]));
    const WordFigures f = wordFigures(standIns, found[w]);
    result.against[w] = band.size;
    result.mean[w] = f.mean;
    result.atLeast[w] = static_cast<std::uint32_t>(f.atLeast);
    result.p[w] = f.p;
    at05 += static_cast<double>(f.passing05) / band.size;
    at01 += static_cast<double>(f.passing01) / band.size;
    result.list.text += found[w];
  }
  result.byChanceAt05 = at05;
  result.byChanceAt01 = at01;

  // The list's total against N control lists, each word's place taken by a word drawn
  // from its band.
  ControlTally tally(0, result.list.text);
  const bool whole = runOnThreads(
      order, order.controls,
      [&](std::size_t c, unsigned) {
        ControlDraw draw(order.seed, c);
        double total = 0;
        for (std::size_t w = 0; w < words.size(); ++w) {
          const Band& band = bands[w];
          if (band.size == 0) continue;
          total += standIn(w, bandPool[band.first + draw.below(band.size)]);
        }
        tally.addTotal(total);
      },
      0, order.controls);
  result.stopped = !whole;
  if (!result.stopped) fillListFigures(result, tally);
  return result;
}

}  // namespace

Dictionary readDictionary(const std::string& name) {
  return {name, readWordList(name, {std::numeric_limits<std::size_t>::max(), false}).words};
}

ControlRun runMatched(const Dictionary& dictionary, std::string_view plaintext,
                      const std::vector<std::string>& words, std::span<const std::uint32_t> found,
                      std::span<const double> expected, const ControlOrder& order) {
  // The work before the controls (the bands made, their words sought) takes a stop as the
  // controls do: the progress is called as they call it, and a stop ends the run.
  const Checkpoint checkpoint = [&order] {
    if (order.progress) order.progress(0, order.controls);
    if (order.stop != nullptr && order.stop->load()) throw StoppedBeforeTheControls{};
  };
  try {
    return matchedRun(dictionary, plaintext, words, found, expected, order, checkpoint);
  } catch (const StoppedBeforeTheControls&) {
    ControlRun stopped;
    stopped.kind = ControlKind::Matched;
    stopped.stopped = true;
    return stopped;
  }
}

}  // namespace seeker
