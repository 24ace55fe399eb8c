// The index program's places of one word in the skip series, read both ways.
#include "seeker/engine/word_index.h"

#include <algorithm>

#include "core/alphabet.h"

namespace seeker {

const char* directionName(Direction direction) {
  return direction == Direction::Forwards ? "forwards" : "backwards";
}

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

}  // namespace seeker
