// The 21-letter alphabet, letter normalisation and the +4 decoding.
#include "core/alphabet.h"

namespace core {

// Stricter than the mask used for source text: only a to z are shifted down by 32, so a digit or
// bracket is refused before any folding. Typed j (106) becomes 74 and gives I.
std::optional<char> classifyTypedKey(std::uint8_t keyCode) {
  int code = keyCode;
  if (code < 65) return std::nullopt;
  if (code >= 91 && code <= 96) return std::nullopt;
  if (code >= 97 && code <= 122) code -= 32;
  if (code > 122) return std::nullopt;
  if (code == 'X' || code == 'Z') return std::nullopt;
  if (code == 'J') return 'I';
  if (code == 'U' || code == 'W') return 'V';
  return static_cast<char>(code);
}

// Clearing bit 32 gives both cases one number: A (65) and a (97) yield 1. A space yields -64,
// outside the letters' range.
int letterNumber(std::uint8_t code) { return (code & 223) - 64; }

std::optional<int> keptLetterNumber(int v) {
  // The upper limit of 25 is what drops Z, number 26.
  if (v < 1 || v > 25) return std::nullopt;
  if (v == 10) v = 9;
  if (v == 21 || v == 23) v = 22;
  if (v == 24) return std::nullopt;
  return v;
}

std::optional<char> convertSourceCharacter(std::uint8_t code) {
  const auto v = keptLetterNumber(letterNumber(code));
  if (!v) return std::nullopt;
  return static_cast<char>(*v + 64);
}

// Masks every character, not just letters: a space becomes code 0, so the folded text suits only
// uses that discard the rest.
char caseFold(char c) { return static_cast<char>(static_cast<std::uint8_t>(c) & 223); }

std::string caseFold(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = caseFold(c);
  return folded;
}

char decodeCharacter(char c) {
  const auto p = kAlphabet.find(c);
  return p == std::string_view::npos ? c : kPlus4Alphabet[p];
}

char encodeCharacter(char c) {
  const auto p = kPlus4Alphabet.find(c);
  return p == std::string_view::npos ? c : kAlphabet[p];
}

std::string encodeText(std::string_view plaintext) {
  std::string cipher(plaintext);
  for (char& c : cipher) c = encodeCharacter(c);
  return cipher;
}

// Positions count from 1; 0 or one past the end makes at() throw std::out_of_range.
void decodeAt(std::string& text, int position) {
  auto& c = text.at(static_cast<std::size_t>(position - 1));
  c = decodeCharacter(c);
}

void decodeText(std::string& text) {
  for (int i = 1; i <= static_cast<int>(text.size()); ++i) decodeAt(text, i);
}

}  // namespace core
