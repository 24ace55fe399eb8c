// The index program's accented Latin letters: the fold of Latin-1 and Latin Extended-A.
#include "seeker/engine/latin_letters.h"

#include "core/alphabet.h"

namespace seeker {

namespace {

// One plain letter for each character from U+00C0 to U+017F, in capitals: '-' for none,
// '2' for a letter written with two (the ligatures, ß, þ), spelt out below.
constexpr std::string_view kFrom00C0 =
    "AAAAAA2CEEEEIIII"
    "DNOOOOO-OUUUUY22"
    "AAAAAA2CEEEEIIII"
    "DNOOOOO-OUUUUY2Y"
    "AAAAAACCCCCCCCDD"
    "DDEEEEEEEEEEGGGG"
    "GGGGHHHHIIIIIIII"
    "II22JJKKKLLLLLLL"
    "LLLNNNNNNNNNOOOO"
    "OO22RRRRRRSSSSSS"
    "SSTTTTTTUUUUUUUU"
    "UUUUWWYYYZZZZZZS";

std::string_view twoLetters(char32_t c) {
  switch (c) {
    case 0xC6:  // Æ æ
    case 0xE6:
      return "AE";
    case 0xDE:  // Þ þ
    case 0xFE:
      return "TH";
    case 0xDF:  // ß
      return "SS";
    case 0x132:  // Ĳ ĳ
    case 0x133:
      return "IJ";
    case 0x152:  // Œ œ
    case 0x153:
      return "OE";
  }
  return {};
}

}  // namespace

std::string_view latinBase(char32_t c) {
  if (c == 0x1E9E) return "SS";  // the capital sharp s
  if (c < 0xC0 || c > 0x17F) return {};
  const std::size_t at = c - 0xC0;
  switch (kFrom00C0[at]) {
    case '-':
      return {};
    case '2':
      return twoLetters(c);
  }
  return kFrom00C0.substr(at, 1);
}

void appendAlphabetLetters(char32_t c, std::string& letters) {
  auto keep = [&](char letter) {
    if (auto kept = core::convertSourceCharacter(static_cast<std::uint8_t>(letter)))
      letters += *kept;
  };
  if (c < 0x80) return keep(static_cast<char>(c));
  for (char letter : latinBase(c)) keep(letter);
}

bool isXOrZ(char32_t c) {
  if (c < 0x80) {
    const char capital = core::caseFold(static_cast<char>(c));
    return capital == 'X' || capital == 'Z';
  }
  const std::string_view base = latinBase(c);
  return base == "Z";
}

}  // namespace seeker
