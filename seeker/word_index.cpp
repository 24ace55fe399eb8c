// The index program's places of one word in the skip series, read both ways.
#include "seeker/word_index.h"

#include <algorithm>

#include "core/alphabet.h"
#include "seeker/series_matcher.h"

namespace seeker {

// Finds one word in the skip series by giving SeriesMatcher a list of that word alone, with
// helpers that put typed text into the alphabet and number a find within its series. For skip 3,
// series 2, position 8 is letter 3, after 2 and 5.
int letterInSeries(const Occurrence& o) { return (o.position - o.series) / o.skip + 1; }

std::string normaliseWord(std::string_view typed) {
  std::string word;
  for (char c : typed)
    if (auto letter = core::convertSourceCharacter(static_cast<unsigned char>(c))) word += *letter;
  return word;
}

bool losesXOrZ(std::string_view typed) {
  return std::any_of(typed.begin(), typed.end(), [](char c) {
    const char capital = core::caseFold(c);
    return capital == 'X' || capital == 'Z';
  });
}

bool readsSameBothWays(std::string_view word) {
  return std::equal(word.begin(), word.end(), word.rbegin());
}

std::vector<Occurrence> findWord(std::string_view plaintext, std::string_view word) {
  return SeriesMatcher({std::string(word)}).find(plaintext).front();
}

}  // namespace seeker
