#pragma once
// The index program's matcher: every word of a list, both ways, in one pass over the series.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "seeker/engine/word_index.h"

namespace seeker {

// The plaintext as letter codes: 0 to 20 for the letters of the alphabet, kNoLetter for any
// other character (which no word holds).
inline constexpr std::uint8_t kNoLetter = 21;
using LetterCodes = std::vector<std::uint8_t>;
LetterCodes letterCodesOf(std::string_view plaintext);

// Every word's places in one table: word w's stand at all[first[w]] up to all[first[w + 1]].
struct PlaceTable {
  std::vector<Occurrence> all;
  std::vector<std::uint32_t> first;
  std::span<const Occurrence> of(std::size_t w) const {
    return {all.data() + first[w], all.data() + first[w + 1]};
  }
};

// One automaton over a run of a list's words, from `first()` up to `end()`: each word and,
// unless it reads the same both ways, the word reversed, so that one walk along a series
// finds the words read either way.  Its transitions are a full table, a row of 22 for each
// letter tree node, so that a step is one look-up.
class SeriesAutomaton {
 public:
  // Over the words from `first` up to `end`.  A word that is empty or holds a character
  // outside the alphabet is never found.
  SeriesAutomaton(const std::vector<std::string>& words, std::size_t first, std::size_t end);
  // Where a run from `first` ends so that its automaton stays within `maxBytes` (it holds
  // one word at least).
  static std::size_t runEnd(const std::vector<std::string>& words, std::size_t first,
                            std::size_t maxBytes);

  std::size_t first() const { return first_; }
  std::size_t end() const { return end_; }
  std::size_t bytes() const;

  // Adds to counts[w - first()] the number of places of each word w of this run (as
  // findWord lists them) in the text.
  void count(const LetterCodes& text, std::span<std::uint32_t> counts) const;

  // Appends the places of this run's words, in no particular order, each with its word.
  struct Hit {
    std::uint32_t word;
    Occurrence place;
  };
  void find(const LetterCodes& text, std::vector<Hit>& hits) const;

 private:
  template <class OnHit>
  void walk(const LetterCodes& text, OnHit onHit) const;

  // A state: a node of the letter tree, times 2, plus 1 when a word ends there or at a node
  // along its failure links.
  std::uint32_t encoded(std::uint32_t node) const { return node * 2 + (outFrom_[node] ? 1 : 0); }
  std::uint32_t step(std::uint32_t node, std::uint8_t letter) const;

  std::size_t first_ = 0, end_ = 0;
  // The nodes, breadth first from the root (0).
  std::uint32_t whole_ = 0;                // nodes before this one have a whole row
  std::vector<std::uint32_t> rows_;        // their steps, 22 a node, as states
  std::vector<std::uint32_t> firstChild_;  // per node: its children follow each other
  std::vector<std::uint8_t> childCount_;
  std::vector<std::uint8_t> letter_;       // per node: the letter that leads to it
  std::vector<std::uint32_t> fail_;        // per node: its failure link
  std::vector<std::uint32_t> outFrom_;     // per node: the nearest node with words that end
  std::vector<std::uint32_t> outNext_;     // per node with words: the next such node on
  std::vector<std::uint32_t> entryFirst_;  // per node: its words in entries_
  std::vector<std::uint32_t> entries_;     // word * 2, plus 1 when read backwards
  std::vector<std::uint32_t> lengths_;     // the run's word lengths, from first_
};

// Many words sought in one pass over the plaintext.  The words are cut into runs whose
// automata stay within a bound, so that the memory grows with the words and not with the
// table of a tree over all of them: a short list is one run, kept; a very long one is
// built a run at a time whenever it is used.
class SeriesMatcher {
 public:
  static constexpr std::size_t kRunBytes = std::size_t{24} << 20;

  // The words are referred to, not copied: they must outlive the matcher.
  explicit SeriesMatcher(const std::vector<std::string>& words, std::size_t runBytes = kRunBytes);

  std::size_t words() const { return words_->size(); }
  std::size_t runs() const { return runs_.size(); }

  // For each word, in the order given, its occurrences in the order of findWord: skip,
  // series, then the forward finds before the backward ones, each by position.  A word
  // given twice gets the same places twice.
  std::vector<std::vector<Occurrence>> find(std::string_view plaintext) const;
  PlaceTable findAll(std::string_view plaintext) const;

  // Calls `use` with the automaton of each run in turn.
  template <class Use>
  void forEachRun(Use use) const {
    if (kept_) return use(*kept_);
    for (const auto& [first, end] : runs_) use(SeriesAutomaton(*words_, first, end));
  }

 private:
  const std::vector<std::string>* words_;
  std::vector<std::pair<std::size_t, std::size_t>> runs_;  // first and end of each
  std::unique_ptr<SeriesAutomaton> kept_;
};

}  // namespace seeker
