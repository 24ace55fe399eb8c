#pragma once
// The index program's matcher: many words sought in one pass over the skip series.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/word_index.h"

namespace seeker {

// Many words sought in one pass over the series of skips 2 to 10: a letter
// tree of the words, walked from every letter of every series, once along
// the series and once back along it.  The work grows with the text and the
// length of the longest word, hardly with the number of words.
class SeriesMatcher {
 public:
  // Words in the alphabet; an empty word, or one with any other character,
  // is never found.  A word given twice gets the same places twice.
  explicit SeriesMatcher(const std::vector<std::string>& words);

  // For each word, in the order given, its occurrences in the order of
  // findWord: skip, series, then the forward finds before the backward ones,
  // each by position.
  std::vector<std::vector<Occurrence>> find(std::string_view plaintext) const;

 private:
  struct Node {
    std::array<std::int32_t, 21> next{};  // 0: no such letter follows
    std::int32_t word = -1;               // the word that ends here
  };
  std::vector<Node> nodes_;
  std::vector<std::size_t> firstOfSame_;  // for each word, the first equal word
  std::vector<bool> sameBothWays_;
  std::size_t words_ = 0;
};

}  // namespace seeker
