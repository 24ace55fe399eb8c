#pragma once
// The index program's statistics: the places counted and what chance alone would give.
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "seeker/engine/word_index.h"

namespace seeker {

// A word's places counted per skip (2 to 10) and direction.
struct Tally {
  std::array<std::array<int, 2>, 9> counts{};  // [skip - 2][forwards, backwards]
  int at(int skip, Direction direction) const;
  int total() const;
};
Tally tallyOf(std::span<const Occurrence> places);

// What chance alone would give in a text of the plaintext's own letters in a random
// order: the mean of the letter shuffles.  A series of L letters has L - m + 1 places where
// a word of m letters can start (none when L < m), each holding the word with the chance
// that m places of the text hold its letters: c(1)/N x c(2)/(N - 1) x ... for a text of N
// letters, c(i) being the count of the word's i-th letter less its uses before it.
class ChanceModel {
 public:
  explicit ChanceModel(std::string_view plaintext);

  // Over skips 2 to 10, both ways; one way for a word that reads the same both ways,
  // whose places are listed once.
  double expected(std::string_view word) const;

 private:
  double letterProduct(std::string_view word) const;
  long long startsAtSkip(int skip, int wordLength) const;

  long long length_ = 0;
  std::array<long long, 256> counts_{};
};

// Found over expected; nothing when nothing is expected.
std::optional<double> chanceRatio(int found, double expected);

}  // namespace seeker
