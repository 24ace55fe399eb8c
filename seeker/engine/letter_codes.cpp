// The index program's plaintext as letter codes, and the places found in it.
#include "seeker/engine/letter_codes.h"

#include <algorithm>
#include <array>

#include "core/alphabet.h"

namespace seeker {

namespace {

// Characters become small codes through a 256-entry table built on first use, and the spot where a
// search ends becomes an Occurrence. letterCode is the one reader of the table; letterCodesOf and
// inAlphabet go through it.
const std::array<std::uint8_t, 256>& codes() {
  static const auto table = [] {
    std::array<std::uint8_t, 256> c;
    c.fill(kNoLetter);
    for (std::size_t i = 0; i < core::kAlphabet.size(); ++i)
      c[static_cast<unsigned char>(core::kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return c;
  }();
  return table;
}

}  // namespace

// A plain char may be negative for bytes from 0x80 up, so the cast keeps the index within 0 to
// 255.
std::uint8_t letterCode(char c) { return codes()[static_cast<unsigned char>(c)]; }

LetterCodes letterCodesOf(std::string_view plaintext) {
  LetterCodes text(plaintext.size());
  for (std::size_t i = 0; i < plaintext.size(); ++i) text[i] = letterCode(plaintext[i]);
  return text;
}

bool inAlphabet(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return letterCode(c) != kNoLetter; });
}

Occurrence placeEndingAt(std::size_t last, int skip, std::size_t length, bool backwards) {
  const int end = static_cast<int>(last) + 1;  // the position of the letter that ends the find
  const int series = static_cast<int>(last % static_cast<std::size_t>(skip)) + 1;
  // For last 16, skip 5, length 3: end is 17 and series 2; forwards starts at 7, backwards at 17.
  const int position = backwards ? end : end - (static_cast<int>(length) - 1) * skip;
  return {skip, series, position, backwards ? Direction::Backwards : Direction::Forwards};
}

}  // namespace seeker
