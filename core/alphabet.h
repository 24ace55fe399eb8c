#pragma once
// The 21-letter alphabet, letter normalisation and the +4 decoding.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The 21-letter alphabet and the same alphabet advanced four places.  The
// readout finds a letter in the first and takes its plaintext from the second.
inline constexpr std::string_view kAlphabet = "ABCDEFGHIKLMNOPQRSTVY";
inline constexpr std::string_view kPlus4Alphabet = "EFGHIKLMNOPQRSTVYABCD";

// The longest ciphertext text: positions and lengths are 16-bit integers.
inline constexpr int kMaxTextLength = 32767;

// Typed keys: the code of the key's first character (0 for an extended key)
// gives the accepted alphabet letter, or nothing when the key is refused
// (the entry editor beeps).  Backspace, Escape and Enter never get here.
std::optional<char> classifyTypedKey(std::uint8_t keyCode);

// The converter's letter number of a character: its code with the value-32
// bit cleared, minus 64.  A to Y in either case give 1 to 25; Z gives 26;
// every other character a number outside 1 to 25.
int letterNumber(std::uint8_t code);
// The converter's rule for one letter number: J (10) becomes I (9), U and W
// (21, 23) become V (22); X (24) and every number outside 1 to 25 are dropped
// (nothing).
std::optional<int> keptLetterNumber(int v);
// The converter's rule for one source character: its letter number kept by
// that rule, as a capital.
std::optional<char> convertSourceCharacter(std::uint8_t code);

// The case fold of the cipher-file reader: the value-32 bit cleared, nothing
// refused or mapped.
char caseFold(char c);
std::string caseFold(std::string_view text);

// +4 decoding: an alphabet letter advanced four places (Y to D); any other
// character unchanged.
char decodeCharacter(char c);
// The inverse shift, four places back (A to S): what a ciphertext letter
// must be for its readout to give a chosen plaintext letter.
char encodeCharacter(char c);
std::string encodeText(std::string_view plaintext);

// Decode the character at `position` (1 to the length) in place.
void decodeAt(std::string& text, int position);
// Decode every position, in ascending order.
void decodeText(std::string& text);

}  // namespace core
