#pragma once
// The index program's automaton: a run of a list's words, both ways, in one walk over the series.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/engine/chance.h"
#include "seeker/engine/checkpoint.h"
#include "seeker/engine/letter_codes.h"

namespace seeker {

// One automaton over a run of a list's words, given by their numbers: each word and,
// unless it reads the same both ways, the word reversed, so that one walk along a series
// finds the words read either way.  Its transitions are a full table, a row of 22 for each
// letter tree node, so that a step is one look-up.
class SeriesAutomaton {
 public:
  // Over the words numbered `ids` (which must outlive it).  A word that is empty or holds a
  // character outside the alphabet is never found.  The checkpoint is reached as the
  // automaton is built.
  SeriesAutomaton(const std::vector<std::string>& words, std::span<const std::uint32_t> ids,
                  const Checkpoint& checkpoint = {});
  // Where a run of the words numbered ids[first] on ends so that its automaton stays within
  // `maxBytes` (it holds one word at least).
  static std::size_t runEnd(const std::vector<std::string>& words,
                            std::span<const std::uint32_t> ids, std::size_t first,
                            std::size_t maxBytes);

  std::span<const std::uint32_t> ids() const { return ids_; }
  std::size_t bytes() const;

  // Adds to counts[w] the number of places of each word w of this run in the text (its
  // letter codes, or the plaintext itself).
  void count(const LetterCodes& text, std::span<std::uint32_t> counts) const;
  void count(std::string_view plaintext, std::span<std::uint32_t> counts) const;

  // Appends the places of this run's words in the plaintext, in no particular order, each
  // with its word; the checkpoint is reached between stretches of the text.
  void find(std::string_view plaintext, std::vector<Hit>& hits,
            const Checkpoint& checkpoint = {}) const;

  // Adds each place of this run's words in the plaintext to tallies[w], by skip and
  // direction.
  void tally(std::string_view plaintext, std::span<Tally> tallies,
             const Checkpoint& checkpoint = {}) const;

 private:
  // Steps along the text's `length` letters, letters(p) giving the code of the one at p,
  // reaching the checkpoint between stretches of the text.
  template <class Letters, class OnHit>
  void walk(Letters letters, std::size_t length, OnHit onHit,
            const Checkpoint& checkpoint = {}) const;

  // A state: a node of the letter tree, times 2, plus 1 when a word ends there or at a node
  // along its failure links.
  std::uint32_t encoded(std::uint32_t node) const { return node * 2 + (outFrom_[node] ? 1 : 0); }
  std::uint32_t step(std::uint32_t node, std::uint8_t letter) const;

  std::span<const std::uint32_t> ids_;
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
  std::vector<std::uint32_t> entries_;     // the word's place in ids_ * 2, plus 1 backwards
  std::vector<std::uint32_t> lengths_;     // the run's word lengths, as in ids_
};

}  // namespace seeker
