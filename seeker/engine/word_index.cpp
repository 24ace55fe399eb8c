// The index program's places of one word in the skip series, read both ways.
#include "seeker/engine/word_index.h"

#include <algorithm>

#include "seeker/engine/character_decoder.h"
#include "seeker/engine/latin_letters.h"

namespace seeker {

const char* directionName(Direction direction) {
  return direction == Direction::Forwards ? "forwards" : "backwards";
}

int letterInSeries(const Occurrence& o) { return (o.position - o.series) / o.skip + 1; }

namespace {

// Each character of a word as typed, decoded as a plain text's are.
template <class Use>
void forEachCharacter(std::string_view typed, Use use) {
  CharacterDecoder decoder;
  CharacterDecoder::Characters decoded;
  for (char b : typed) {
    const int n = decoder.take(static_cast<unsigned char>(b), decoded);
    for (int i = 0; i < n; ++i) use(decoded[static_cast<std::size_t>(i)]);
  }
  const int n = decoder.finish(decoded);
  for (int i = 0; i < n; ++i) use(decoded[static_cast<std::size_t>(i)]);
}

}  // namespace

std::string normaliseWord(std::string_view typed) {
  std::string word;
  forEachCharacter(typed, [&](char32_t c) { appendAlphabetLetters(c, word); });
  return word;
}

bool losesXOrZ(std::string_view typed) {
  bool lost = false;
  forEachCharacter(typed, [&](char32_t c) { lost = lost || isXOrZ(c); });
  return lost;
}

bool readsSameBothWays(std::string_view word) {
  return std::equal(word.begin(), word.end(), word.rbegin());
}

}  // namespace seeker
