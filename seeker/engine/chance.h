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

// What chance alone would give in a text of the plaintext's length and
// letter frequencies (a letter's frequency: its count over the length).
// A series of L letters has L - m + 1 places where a word of m letters can
// start (none when L < m), each holding the word with the product of its
// letters' frequencies.
class ChanceModel {
 public:
  explicit ChanceModel(std::string_view plaintext);

  double frequency(char letter) const;
  // Over skips 2 to 10, both ways; one way for a word that reads the same
  // both ways, whose places are listed once.
  double expected(std::string_view word) const;

 private:
  double letterProduct(std::string_view word) const;
  int startsAtSkip(int skip, int wordLength) const;

  int length_ = 0;
  std::array<double, 256> frequency_{};
};

// Found over expected; nothing when nothing is expected.
std::optional<double> chanceRatio(int found, double expected);

}  // namespace seeker
