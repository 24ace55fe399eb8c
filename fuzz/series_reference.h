#pragma once
// A word's places in a plaintext found the slow way, to hold the matcher against.
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "seeker/engine/word_index.h"

namespace fuzzcheck {

// The places of a word found the slow way: the positions of each series of every skip
// listed, then the word compared at every start, one way and then the other; a word that
// reads the same both ways is listed once, forwards.  An empty word, or one with a
// character outside the alphabet, stands nowhere.  The places come in the matcher's order:
// skip, series, the forward finds before the backward ones, each by position.
inline std::vector<seeker::Occurrence> referencePlaces(std::string_view plain,
                                                       std::string_view word) {
  std::vector<seeker::Occurrence> found;
  const std::size_t m = word.size();
  if (m == 0 || word.find_first_not_of(core::kAlphabet) != std::string_view::npos) return found;
  const bool palindrome = std::string(word.rbegin(), word.rend()) == word;
  for (int n = 2; n <= 10; ++n) {
    for (int k = 1; k <= n; ++k) {
      std::vector<int> at;
      for (int p = k; p <= static_cast<int>(plain.size()); p += n) at.push_back(p);
      auto letter = [&](std::size_t j) { return plain[static_cast<std::size_t>(at[j] - 1)]; };
      // Whether the word reads from index j of the series on, or back from it.
      auto forwardsFrom = [&](std::size_t j) {
        for (std::size_t t = 0; t < m; ++t)
          if (letter(j + t) != word[t]) return false;
        return true;
      };
      auto backwardsFrom = [&](std::size_t j) {
        for (std::size_t t = 0; t < m; ++t)
          if (letter(j - t) != word[t]) return false;
        return true;
      };
      for (std::size_t j = 0; j + m <= at.size(); ++j)
        if (forwardsFrom(j)) found.push_back({n, k, at[j], seeker::Direction::Forwards});
      if (palindrome) continue;
      for (std::size_t j = m - 1; j < at.size(); ++j)
        if (backwardsFrom(j)) found.push_back({n, k, at[j], seeker::Direction::Backwards});
    }
  }
  return found;
}

}  // namespace fuzzcheck
