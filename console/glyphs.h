#pragma once
// The code page 437 glyphs: each character code as Unicode, or as an ASCII stand-in.
#include <cstdint>
#include <optional>

namespace con {

// The code page 437 glyph of a character code as a Unicode code point.  Every
// code has one, the controls 0 to 31 and 127 included (1 is a smiling face,
// 26 a right arrow, 127 a house); code 0 shows as a blank.
char32_t glyphUnicode(std::uint8_t code);

// A printable ASCII character that stands in for the glyph on terminals that
// cannot show Unicode: box pieces become + - |, shades become . : #, accented
// letters their plain letter.
char glyphAscii(std::uint8_t code);

// The character code whose glyph is the code point, for typed characters
// outside ASCII.  Nothing when code page 437 has no such glyph.
std::optional<std::uint8_t> codeForUnicode(char32_t cp);

}  // namespace con
