#pragma once
// The index program's accented Latin letters, each folded to the plain letters it is written with.
#include <string>
#include <string_view>

namespace seeker {

// The plain Latin letters, in capitals, that a letter of Latin-1 or Latin Extended-A (a
// character above ASCII) is folded to: an accented letter to its base letter (é to E, Ł to
// L, ſ to S), a ligature or a letter of its own to the letters it stands for (æ to AE, œ to
// OE, ß and ẞ to SS, þ to TH, ĳ to IJ), ð and đ to D; nothing for any other character (×,
// ÷, µ, and the letters of other scripts).
std::string_view latinBase(char32_t c);

// Appends the letters of the alphabet that a character gives by the converter's rule, an
// accented Latin letter's after its fold: A to Z in either case, J as I, U and W as V, and
// X, Z and everything else dropped.
void appendAlphabetLetters(char32_t c, std::string& letters);

// An X or a Z, or a letter folded to one (Ž, ź, ż), which the alphabet lacks.
bool isXOrZ(char32_t c);

}  // namespace seeker
