#pragma once
// The index program's controls: the same search over shuffled letters or other texts.
// The control experiments: the same search (the same words, skips 2 to 10, both
// directions) over texts that cannot hold a planted message, the plaintext's own letters
// shuffled or other texts, to see where the text stands among them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/engine/series_matcher.h"

namespace seeker {

struct ShuffleOrder {
  long controls = 1000;
  std::uint64_t seed = 0;
  unsigned threads = 0;  // 0: one a core
  // Called now and then, from the thread that asked, while the controls run; what it
  // throws ends the run (the threads first) and goes on.
  std::function<void(long done, long of)> progress;
  const std::atomic<bool>* stop = nullptr;  // set: the run ends early
};

struct ShuffleRun {
  long controls = 0;
  std::uint64_t seed = 0;
  std::vector<std::uint64_t> sums;     // per word: its finds over all the controls
  std::vector<std::uint32_t> atLeast;  // per word: the controls with at least the text's finds
  std::vector<std::int64_t> totals;    // per control: the list's finds
  // How many of the words a text of shuffled letters brings to p <= 0.05 and 0.01 on
  // average, worked out from the controls themselves (each ranked among the others);
  // negative when there were too many controls and words to keep their counts.
  double byChanceAt05 = -1, byChanceAt01 = -1;
  bool stopped = false;
  // Per word: the mean of its finds over the controls and p = (r + 1) / (N + 1).
  std::vector<double> mean, p;
};

// Runs the controls: control c is the plaintext's letters in the order that the seed and
// c give (so the same seed gives the same run whatever the threads), searched for every
// word of the matcher.  `found` holds the text's own finds, word by word.
ShuffleRun runShuffles(const SeriesMatcher& matcher, std::string_view plaintext,
                       const std::vector<std::uint32_t>& found, const ShuffleOrder& order);

// Each word's finds in another text, searched the same way.
std::vector<std::uint32_t> findsIn(const SeriesMatcher& matcher, std::string_view plaintext);

}  // namespace seeker
