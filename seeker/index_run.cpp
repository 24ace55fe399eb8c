// The index program's index of one text: every word's places, counts and expected figure.
#include "seeker/index_run.h"

#include <algorithm>

#include "seeker/series_matcher.h"

namespace seeker {

// Builds the index of one text and can reorder its words by ratio. The plaintext moves into the
// run first, and both the search and the chance model then read it there. The places come back in
// the order of `words`, so one subscript pairs them.
IndexRun indexWords(std::string diskfile, std::string plaintext, bool reversed,
                    const std::vector<std::string>& words) {
  IndexRun run{std::move(diskfile), std::move(plaintext), reversed, {}, false, {}};
  auto places = SeriesMatcher(words).find(run.plaintext);
  const ChanceModel chance(run.plaintext);
  run.words.reserve(words.size());
  for (std::size_t w = 0; w < words.size(); ++w) {
    WordFinds finds{words[w], std::move(places[w]), {}, chance.expected(words[w])};
    finds.tally = tallyOf(finds.places);
    run.words.push_back(std::move(finds));
  }
  return run;
}

void sortByRatio(IndexRun& run) {
  run.byRatio = true;
  std::stable_sort(run.words.begin(), run.words.end(), [](const WordFinds& a, const WordFinds& b) {
    const auto ra = a.ratio(), rb = b.ratio();
    // Two words without a ratio compare as equal, which keeps the ordering strict.
    if (!rb) return ra.has_value();
    return ra && *ra > *rb;
  });
}

}  // namespace seeker
