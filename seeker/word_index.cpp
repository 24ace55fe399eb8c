#include "seeker/word_index.h"

#include "core/alphabet.h"
#include "core/series.h"

namespace seeker {

std::string normaliseWord(std::string_view typed) {
  std::string word;
  for (char c : typed)
    if (auto letter = core::convertSourceCharacter(static_cast<unsigned char>(c))) word += *letter;
  return word;
}

namespace {

void findIn(std::string_view letters, std::string_view pattern, int n, int k, Direction direction,
            std::vector<Occurrence>& found) {
  const int length = static_cast<int>(pattern.size());
  for (auto at = letters.find(pattern); at != std::string_view::npos; at = letters.find(pattern, at + 1)) {
    // Read backwards, the word's first letter is the last one of the match.
    const int index = static_cast<int>(at) + (direction == Direction::Backwards ? length - 1 : 0);
    found.push_back({n, k, k + index * n, direction});
  }
}

}  // namespace

std::vector<Occurrence> findWord(std::string_view plaintext, std::string_view word) {
  std::vector<Occurrence> found;
  if (word.empty()) return found;
  const std::string backwards(word.rbegin(), word.rend());
  const bool palindrome = backwards == word;
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    for (int k = 1; k <= n; ++k) {
      const std::string letters = core::seriesLetters(plaintext, n, k);
      findIn(letters, word, n, k, Direction::Forwards, found);
      // A word that reads the same both ways is listed once.
      if (!palindrome) findIn(letters, backwards, n, k, Direction::Backwards, found);
    }
  }
  return found;
}

}  // namespace seeker
