// Outside text quoted for a terminal: each control character and invalid byte escaped.
#include <gtest/gtest.h>

#include <string>

#include "core/quoted.h"

namespace {

using core::LineEnds;
using core::quotedForTerminal;

TEST(QuotedForTerminal, EscapesControlsAndInvalidBytesAndKeepsTheRest) {
  struct Case {
    std::string text, quoted;
  };
  const Case cases[] = {
      {"HIDDEN", "HIDDEN"},
      {"a b.txt ~'\"$", "a b.txt ~'\"$"},
      {"X\033]0;PWNED\007\033[2J", "X\\033]0;PWNED\\a\\033[2J"},
      {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
      {std::string("\0\001\037", 3), "\\000\\001\\037"},
      {"del\177", "del\\177"},
      {"back\\slash", "back\\\\slash"},
      // C1 controls as raw bytes, which no valid character begins with.
      {"\x9b[2J\x80\x9f", "\\x9b[2J\\x80\\x9f"},
      // The C1 controls as valid UTF-8 (U+009B, U+0085) are escaped too; U+00A0 is not.
      {"\xc2\x9b[2J\xc2\x85\xc2\xa0", "\\xc2\\x9b[2J\\xc2\\x85\xc2\xa0"},
      // Valid UTF-8 passes: é, the euro sign, a box piece, an emoji.
      {"Jos\xc3\xa9 \xe2\x82\xac \xe2\x95\x94 \xf0\x9f\x98\x80",
       "Jos\xc3\xa9 \xe2\x82\xac \xe2\x95\x94 \xf0\x9f\x98\x80"},
      // Latin-1 é alone, a lead byte cut short at the end and before ASCII, a stray
      // continuation byte.
      {"Jos\xe9", "Jos\\xe9"},
      {"ab\xe2\x82", "ab\\xe2\\x82"},
      {"\xc3Q", "\\xc3Q"},
      {"\xa9", "\\xa9"},
      // Overlong forms, a surrogate, past U+10FFFF, bytes no UTF-8 holds.
      {"\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xfe\xff", "\\xfe\\xff"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(quotedForTerminal(c.text), c.quoted) << c.quoted;
}

TEST(QuotedForTerminal, KeepsLineEndsOnlyWhenAsked) {
  const std::string said = "lp: first\nlp: \033[2Jsecond\r\n";
  EXPECT_EQ(quotedForTerminal(said, LineEnds::Kept), "lp: first\nlp: \\033[2Jsecond\\r\n");
  EXPECT_EQ(quotedForTerminal(said), "lp: first\\nlp: \\033[2Jsecond\\r\\n");
}

// Each byte alone: printable ASCII is itself, any other byte an escape of printable ASCII.
TEST(QuotedForTerminal, EveryByteAloneIsItselfOrAnEscapeInPrintableAscii) {
  for (int b = 0; b < 256; ++b) {
    const std::string quoted = quotedForTerminal(std::string(1, static_cast<char>(b)));
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      EXPECT_EQ(quoted, std::string(1, static_cast<char>(b)));
      continue;
    }
    EXPECT_EQ(quoted.front(), '\\') << b;
    EXPECT_GE(quoted.size(), 2u) << b;
    for (unsigned char c : quoted) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b;
  }
}

}  // namespace
