/*
 * Runs the text conversion on fixed samples and on single characters, and checks both the result
 * string and the number table behind it. The kept letters stand in the table from slot 1 up to the
 * kept count, in the order of the result. Slots beyond that count still hold numbers from the
 * source text.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/conversion.h"
#include "core/alphabet.h"

namespace {

TEST(Conversion, KeepsOnlyAlphabetLettersWithTheirCount) {
  struct Case {
    std::string source, result;
    int kept;
  };
  // "Judge Wax" keeps 7 letters: J becomes I, U and W become V, and the blank and the X drop out.
  const Case cases[] = {
      {"Judge Wax", "IVDGEVA", 7},
      {"Judge Wax, quietly.\r\n", "IVDGEVAQVIETLY", 14},
      {"Jump Wax-Zoo!", "IVMPVAOO", 8},
      {"1234 ,.;!?\r\n\t", "", 0},
      {"", "", 0},
      {"xXzZ", "", 0},
  };
  for (const auto& c : cases) {
    const auto conv = convert::convertText(c.source);
    EXPECT_EQ(conv.result, c.result) << c.source;
    EXPECT_EQ(conv.kept, c.kept) << c.source;
  }
}

TEST(Conversion, AgreesWithTheCoresCharacterRuleForEveryCode) {
  // The counter is an int because a std::uint8_t wraps from 255 to 0 and would never end the loop.
  for (int code = 0; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    const auto single = core::convertSourceCharacter(static_cast<std::uint8_t>(code));
    EXPECT_EQ(convert::convertText(one).result, single ? std::string(1, *single) : "") << code;
  }
}

TEST(Conversion, SqueezesTheTableInPlace) {
  const auto conv = convert::convertText("a-j u");
  ASSERT_EQ(conv.kept, 3);
  EXPECT_EQ(conv.table[1], 1);    // A
  EXPECT_EQ(conv.table[2], 9);    // J as I
  EXPECT_EQ(conv.table[3], 22);   // U as V
  EXPECT_EQ(conv.table[4], -64);  // the blank's number, left behind the kept ones
  // The u moved from slot 5 down to slot 3 as 22, but its old slot keeps the unconverted 21.
  EXPECT_EQ(conv.table[5], 21);
  EXPECT_EQ(core::letterNumber('z'), 26);
  EXPECT_EQ(core::letterNumber('A'), 1);
}

TEST(Conversion, TableGrowsPastItsSlotsForLongTexts) {
  EXPECT_EQ(convert::CodeTable(0).size(), convert::CodeTable::kSlots);
  EXPECT_EQ(convert::CodeTable(8199).size(), convert::CodeTable::kSlots);
  std::string source(core::kMaxTextLength, 'b');
  source[0] = 'J';
  source.back() = 'y';
  const auto conv = convert::convertText(source);
  // Letters start at slot 1, so the longest text needs one slot more than its length.
  EXPECT_EQ(conv.table.size(), core::kMaxTextLength + 1);
  EXPECT_EQ(conv.kept, core::kMaxTextLength);
  EXPECT_EQ(conv.result.front(), 'I');
  EXPECT_EQ(conv.result.back(), 'Y');
}

}  // namespace
