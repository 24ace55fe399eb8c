#pragma once
// The index program's short words: words of one to three letters, counted from letter tallies.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/engine/chance.h"
#include "seeker/engine/checkpoint.h"
#include "seeker/engine/letter_codes.h"

namespace seeker {

// Words of one to three letters stand at so many places that an automaton spends most of
// its walk on their finds; they are counted instead from the tallies of the letters, and
// of the pairs and triples of letters that stand 1 and 2 skips apart, at each skip: the
// letters at p, p + n and p + 2n follow each other in one series of skip n.
class ShortWords {
 public:
  static constexpr std::size_t kLongest = 3;

  // Takes the word numbered `id` when it has 1 to 3 letters, all in the alphabet (false
  // otherwise: it is not one of these).
  bool add(const std::string& word, std::uint32_t id);
  bool empty() const { return ids_.empty(); }
  const std::vector<std::uint32_t>& ids() const { return ids_; }

  // Adds to counts[w] the number of places of each of these words in the text, read either
  // way (once for a word that reads the same both ways).
  void count(const LetterCodes& text, std::span<std::uint32_t> counts) const;
  void count(std::string_view plaintext, std::span<std::uint32_t> counts) const;
  // Appends their places in the plaintext, in no particular order, reaching the checkpoint
  // between stretches of the text.
  void find(std::string_view plaintext, std::vector<Hit>& hits,
            const Checkpoint& checkpoint = {}) const;
  // Adds each of their places in the plaintext to tallies[w], by skip and direction.
  void tally(std::string_view plaintext, std::span<Tally> tallies,
             const Checkpoint& checkpoint = {}) const;

 private:
  // For each code of m letters (each letter a digit of base kCodes): the word that reads
  // so forwards and the word that reads so backwards, when there are.
  static constexpr std::uint32_t kNone = ~0u;
  struct Readings {
    std::uint32_t forwards = kNone, backwards = kNone;
  };
  // The codes of m letters that some word reads, with their readings.
  struct Table {
    std::vector<Readings> readings;        // kCodes^m of them
    std::vector<std::uint32_t> usedCodes;  // the codes that some word reads
    // A word given again reads as the first did: its number, and the code it reads
    // forwards and backwards.
    struct Again {
      std::uint32_t id, forwards, backwards;
    };
    std::vector<Again> again;
  };
  template <class Letters>
  void countAlong(Letters letters, std::size_t length, std::span<std::uint32_t> counts) const;
  // Calls onPlace(w, place) for each place of these words.
  template <class OnPlace>
  void walk(std::string_view plaintext, OnPlace onPlace, const Checkpoint& checkpoint) const;

  std::array<Table, kLongest> tables_;  // [m - 1]
  std::vector<std::uint32_t> ids_;
};

}  // namespace seeker
