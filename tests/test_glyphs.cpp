// Code page 437: the glyph of every code, its ASCII stand-in, and typed Unicode back to its code.
#include <gtest/gtest.h>

#include <set>

#include "console/glyphs.h"

namespace con {
namespace {

// The code is an int so that the table can mix plain numbers with character constants such as 'A';
// it is narrowed to a byte just before the calls.
struct GlyphCase {
  int code;
  char32_t unicode;
  char ascii;
};

TEST(Glyphs, KnownCodesShowTheirCodePage437Glyph) {
  const GlyphCase cases[] = {
      {0, U' ', ' '},   {1, U'☺', '@'},   {3, U'♥', '*'},   {7, U'•', '.'},   {8, U'◘', '#'},
      {13, U'♪', 'd'},  {24, U'↑', '^'},  {26, U'→', '>'},  {27, U'←', '<'},  {31, U'▼', 'v'},
      {'A', U'A', 'A'}, {'~', U'~', '~'}, {127, U'⌂', '^'}, {128, U'Ç', 'C'}, {130, U'é', 'e'},
      {158, U'₧', 'P'}, {176, U'░', '.'}, {177, U'▒', ':'}, {178, U'▓', '#'}, {179, U'│', '|'},
      {186, U'║', '|'}, {187, U'╗', '+'}, {196, U'─', '-'}, {201, U'╔', '+'}, {205, U'═', '='},
      {219, U'█', '#'}, {223, U'▀', '#'}, {224, U'α', 'a'}, {225, U'ß', 'B'}, {227, U'π', 'p'},
      {236, U'∞', '8'}, {241, U'±', '+'}, {251, U'√', 'V'}, {254, U'■', '#'}, {255, U'\u00A0', ' '},
  };
  for (const auto& c : cases) {
    const auto code = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(glyphUnicode(code), c.unicode) << "code " << c.code;
    EXPECT_EQ(glyphAscii(code), c.ascii) << "code " << c.code;
  }
}

// Code 0 shows as a blank; every other code has a glyph of its own.
TEST(Glyphs, EveryCodeHasItsOwnGlyphAndAPrintableStandIn) {
  // Code 0 is checked on its own and kept out of the set, so a later code may show U' ' as well
  // without counting as a repeat.
  std::set<char32_t> seen;
  EXPECT_EQ(glyphUnicode(0), U' ');
  for (int code = 1; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const char32_t u = glyphUnicode(c);
    EXPECT_TRUE(seen.insert(u).second) << "code " << code << " repeats a glyph";
    // The upper bound stops short of 0xA0 because code 255 shows U+00A0, the no-break space, which
    // has to pass.
    EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << "code " << code << " maps to a control";
    const char a = glyphAscii(c);
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "code " << code;
  }
}

// The round trip starts at 1: code 0 shows as a plain blank, so its glyph is not expected to lead
// back to 0.
TEST(Glyphs, TypedUnicodeFindsItsCode) {
  for (int code = 1; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(codeForUnicode(glyphUnicode(c)), std::optional<std::uint8_t>(c)) << "code " << code;
  }
  EXPECT_EQ(codeForUnicode(U'€'), std::nullopt);
  // Code 7 has a glyph, the bullet, yet the typed control character U+0007 must not find it: the
  // search goes by glyph, not by equal number.
  EXPECT_EQ(codeForUnicode(U'\u0007'), std::nullopt);
  EXPECT_EQ(codeForUnicode(0x10FFFF), std::nullopt);
}

}  // namespace
}  // namespace con
