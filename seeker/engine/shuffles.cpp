// The index program's letter shuffles: each control's letters shuffled and searched.
#include "seeker/engine/shuffles.h"

#include <algorithm>
#include <vector>

#include "seeker/engine/control_figures.h"
#include "seeker/engine/control_tally.h"
#include "seeker/engine/control_threads.h"
#include "seeker/engine/shuffle.h"

namespace seeker {

// Shuffles the plaintext's letters for each control, counts the matcher's words in the result, and
// hands the tally with the text's own finds to fillFigures. When the matcher needs several passes,
// each pass goes through the controls anew and makes the same shuffles again from seed and number,
// so no shuffled text is stored. Each thread works in its own Share.
ControlRun runShuffles(const SeriesMatcher& matcher, std::string_view plaintext,
                       std::span<const std::uint32_t> found, const ControlOrder& order) {
  ControlRun result;
  result.kind = ControlKind::Shuffles;
  result.controls = order.controls;
  result.seed = order.seed;
  const std::size_t words = matcher.words();
  std::int64_t text = 0;
  for (std::uint32_t f : found) text += f;
  result.list.text = text;
  ControlTally tally(words, text);
  const LetterCodes letters = letterCodesOf(plaintext);
  const unsigned threads = threadsFor(order, order.controls);
  const std::size_t passes = matcher.passes();
  // A list counted in one pass gives each control's total at once; over several, each
  // control's total is kept until the last pass has added its share.
  std::vector<std::int64_t> partTotals(passes > 1 ? static_cast<std::size_t>(order.controls) : 0);
  struct Share {
    LetterCodes text;
    std::vector<std::uint32_t> counts;
  };
  std::vector<Share> shares(threads);
  for (auto& s : shares) {
    s.text.resize(letters.size());
    s.counts.assign(words, 0);
  }
  // Progress runs over controls times passes: 1000 controls in 3 passes make 3000, with before at
  // 0, 1000 and 2000.
  const long of = order.controls * static_cast<long>(passes);
  long before = 0;
  std::size_t pass = 0;
  bool whole = true;
  matcher.forEachPass([&](const SeriesMatcher::Pass& p) {
    const bool last = ++pass == passes;
    whole = runOnThreads(
        order, order.controls,
        [&](std::size_t c, unsigned t) {
          Share& s = shares[t];
          // Starts from the unshuffled letters, since the buffer still holds this thread's last
          // control; otherwise the order would depend on how the threads shared the work.
          std::copy(letters.begin(), letters.end(), s.text.begin());
          ControlDraw draw(order.seed, c);
          shuffleLetters(s.text, draw);
          p.count(s.text, s.counts);
          std::int64_t total = 0;
          p.forEachWord([&](std::uint32_t w) {
            tally.addCount(w, s.counts[w]);
            total += s.counts[w];
            // Cleared for the next control that this thread takes.
            s.counts[w] = 0;
          });
          if (passes == 1) return tally.addTotal(static_cast<double>(total));
          partTotals[c] += total;
          if (last) tally.addTotal(static_cast<double>(partTotals[c]));
        },
        before, of);
    before += order.controls;
    return whole;
  });
  result.stopped = !whole;
  // A stopped run has tallied only some of its controls, so it gets no figures.
  if (!result.stopped) fillFigures(result, tally, found);
  return result;
}

}  // namespace seeker
