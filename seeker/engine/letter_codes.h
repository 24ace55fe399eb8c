#pragma once
// The index program's plaintext as letter codes, and the places found in it.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "seeker/engine/word_index.h"

namespace seeker {

// The plaintext as letter codes: 0 to 20 for the letters of the alphabet, kNoLetter for any
// other character (which no word holds).
inline constexpr std::uint8_t kNoLetter = 21;
inline constexpr std::uint32_t kCodes = 22;  // the letters and kNoLetter
using LetterCodes = std::vector<std::uint8_t>;
LetterCodes letterCodesOf(std::string_view plaintext);
// The code of one character.
std::uint8_t letterCode(char c);
// The plaintext's letter codes as they are read, from the text itself rather than a copy
// of it, so that a long text is held once: codesOf(plaintext)(p) is the code at p.
inline auto codesOf(std::string_view plaintext) {
  return [text = plaintext.data()](std::size_t p) { return letterCode(text[p]); };
}

// True when the word is not empty and every letter of it is in the alphabet.
bool inAlphabet(std::string_view word);

// A place found, with the number of its word.
struct Hit {
  std::uint32_t word;
  Occurrence place;
};

// The place of a find that ends at 0-based position `last` of the text in a series of
// skip `skip`, for a word of `length` letters, read forwards or backwards.
Occurrence placeEndingAt(std::size_t last, int skip, std::size_t length, bool backwards);

// Every word's places in one table: word w's stand at all[first[w]] up to all[first[w + 1]].
struct PlaceTable {
  std::vector<Occurrence> all;
  std::vector<std::uint32_t> first;
  std::span<const Occurrence> of(std::size_t w) const {
    return {all.data() + first[w], all.data() + first[w + 1]};
  }
};

}  // namespace seeker
