#pragma once
// The index program's matcher: every word of a list, both ways, in one pass over the series.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "seeker/engine/checkpoint.h"
#include "seeker/engine/letter_codes.h"
#include "seeker/engine/series_automaton.h"
#include "seeker/engine/short_words.h"

namespace seeker {

// Many words sought in one pass over the plaintext: the words of one to three letters from
// tallies of letters, the others by automata.  The longer words are cut into runs whose
// automata stay within a bound, so that the memory grows with the words and not with the
// table of a tree over all of them: a short list is one run, kept; a very long one is
// built a run at a time whenever it is used.
class SeriesMatcher {
 public:
  static constexpr std::size_t kRunBytes = std::size_t{24} << 20;

  // The words are referred to, not copied: they must outlive the matcher.  The checkpoint
  // is reached, on the thread that uses the matcher, while a run is built and while the
  // places are found; what it refers to must outlive the matcher too.
  explicit SeriesMatcher(const std::vector<std::string>& words, std::size_t runBytes = kRunBytes,
                         Checkpoint checkpoint = {});

  std::size_t words() const { return words_->size(); }

  // For each word, in the order given, its occurrences: skip, series, then the forward
  // finds before the backward ones, each by position.  A word given twice gets the same
  // places twice.
  std::vector<std::vector<Occurrence>> find(std::string_view plaintext) const;
  PlaceTable findAll(std::string_view plaintext) const;
  // Each word's number of places in the text.
  std::vector<std::uint32_t> counts(std::string_view plaintext) const;
  // Each word's places counted by skip and direction, none of them kept.
  std::vector<Tally> tallyAll(std::string_view plaintext) const;

  // One pass over a text for some of the words: the short words with the first run of the
  // longer ones, then each further run.
  class Pass {
   public:
    Pass(const ShortWords* shortWords, const SeriesAutomaton* run, const Checkpoint& checkpoint)
        : short_(shortWords), run_(run), checkpoint_(checkpoint) {}
    // Adds to counts[w] the places of each word w of this pass.
    void count(const LetterCodes& text, std::span<std::uint32_t> counts) const;
    void count(std::string_view plaintext, std::span<std::uint32_t> counts) const;
    void find(std::string_view plaintext, std::vector<Hit>& hits) const;
    void tally(std::string_view plaintext, std::span<Tally> tallies) const;
    // Calls each(w) with the number of each word of this pass.
    template <class Each>
    void forEachWord(Each each) const {
      if (short_)
        for (std::uint32_t w : short_->ids()) each(w);
      if (run_)
        for (std::uint32_t w : run_->ids()) each(w);
    }

   private:
    const ShortWords* short_;
    const SeriesAutomaton* run_;
    const Checkpoint& checkpoint_;  // reached while places are found or tallied
  };

  // The passes it takes to cover every word: 1 unless the list is very long.
  std::size_t passes() const { return std::max<std::size_t>(runs_.size(), 1); }
  // Calls `use` with each pass in turn, while it returns true (false: no more passes are
  // built).
  template <class Use>
  void forEachPass(Use use) const {
    if (runs_.size() <= 1) {
      use(Pass(&short_, kept_.get(), checkpoint_));
      return;
    }
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      const auto [first, end] = runs_[r];
      const SeriesAutomaton run(
          *words_, std::span<const std::uint32_t>(longIds_).subspan(first, end - first),
          checkpoint_);
      if (!use(Pass(r == 0 ? &short_ : nullptr, &run, checkpoint_))) return;
    }
  }

 private:
  const std::vector<std::string>* words_;
  Checkpoint checkpoint_;
  ShortWords short_;
  std::vector<std::uint32_t> longIds_;  // the numbers of the words of four letters or more
  std::vector<std::pair<std::size_t, std::size_t>> runs_;  // first and end in longIds_
  std::unique_ptr<SeriesAutomaton> kept_;
};

}  // namespace seeker
