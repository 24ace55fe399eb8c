// The alphabet's rules: typed keys, the converter's characters, the case fold, +4 decoding.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/alphabet.h"

namespace {

using core::classifyTypedKey;
using core::convertSourceCharacter;

// Three things happen to a key: a letter of the alphabet comes out in capitals, J, U and W fold to
// a neighbour (J to I, U and W to V), and X, Z and non-letters give no value.
TEST(TypedKey, AcceptsFoldsAndRefusesByTheEditorTable) {
  struct Case {
    int key;
    std::optional<char> letter;
  };
  const Case cases[] = {
      {'a', 'A'},          {'j', 'I'},          {'u', 'V'},          {'w', 'V'},
      {'J', 'I'},          {'U', 'V'},          {'W', 'V'},          {'y', 'Y'},
      {'B', 'B'},          {'Y', 'Y'},          {'x', std::nullopt}, {'X', std::nullopt},
      {'Z', std::nullopt}, {'z', std::nullopt}, {'5', std::nullopt}, {' ', std::nullopt},
      {'[', std::nullopt}, {'{', std::nullopt}, {0, std::nullopt},   {64, std::nullopt},
      {123, std::nullopt}, {200, std::nullopt}, {255, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(classifyTypedKey(static_cast<std::uint8_t>(c.key)), c.letter) << "key " << c.key;
  // Codes 91 to 96 lie between 'Z' and 'a' in ASCII, so one range test running from 'A' to 'z'
  // would wrongly let them in.
  for (int key = 91; key <= 96; ++key)
    EXPECT_EQ(classifyTypedKey(static_cast<std::uint8_t>(key)), std::nullopt) << key;
}

// Sweeps every byte value, so a fold that let J, U or W through unchanged would show up here even
// if the table above missed it.
TEST(TypedKey, OnlyAlphabetLettersEverComeOut) {
  for (int key = 0; key < 256; ++key) {
    const auto letter = classifyTypedKey(static_cast<std::uint8_t>(key));
    if (letter) {
      EXPECT_NE(core::kAlphabet.find(*letter), std::string_view::npos) << key;
    }
  }
}

// A character without a converted letter adds nothing, so the result can be shorter than the
// source.
std::string convertAll(std::string_view source) {
  std::string out;
  for (char c : source)
    if (auto l = convertSourceCharacter(static_cast<std::uint8_t>(c))) out += *l;
  return out;
}

TEST(SourceCharacter, ConvertsDropsAndFoldsByTheConvertersRule) {
  // J gives I, u and W give V, while the blank, x, hyphen, Z and exclamation mark drop out.
  EXPECT_EQ(convertAll("Jump Wax-Zoo!"), "IVMPVAOO");
  EXPECT_EQ(convertAll("abcdefghijklmnopqrstuvwxyz"), "ABCDEFGHIIKLMNOPQRSTVVVY");
  EXPECT_EQ(convertAll("0123456789 \r\n\t\"',.@[`{~"), "");
  // Codes of 128 and more keep their top bit through the AND 223 and drop,
  // though their low bits spell a letter.
  EXPECT_EQ(convertSourceCharacter(0xC1), std::nullopt);
  // 0xE1 AND 223 is 0xC1, which is still above the letters.
  EXPECT_EQ(convertSourceCharacter(0xE1), std::nullopt);
}

TEST(CaseFold, ClearsTheValue32BitAndNothingElse) {
  EXPECT_EQ(core::caseFold("Abcy"), "ABCY");
  EXPECT_EQ(core::caseFold("JUX"), "JUX");
  // The blank (32) becomes 0 and '5' (0x35) becomes 0x15. The explicit length 3 is needed because
  // a string built from the bare literal would end at the leading zero.
  EXPECT_EQ(core::caseFold(std::string_view(" 5z")), std::string("\x00\x15Z", 3));
  EXPECT_EQ(core::caseFold('\xE1'), '\xC1');
}

// The alphabet has 21 letters and decoding moves four places on, wrapping at the end: R gives Y
// and S gives A.
TEST(Decoding, FollowsTheFullTable) {
  const std::string cipher = "ABCDEFGHIKLMNOPQRSTVY";
  const std::string plain = "EFGHIKLMNOPQRSTVYABCD";
  for (std::size_t i = 0; i < cipher.size(); ++i)
    EXPECT_EQ(core::decodeCharacter(cipher[i]), plain[i]) << cipher[i];
  // The length 9 keeps the characters behind the embedded zero in the test.
  for (char c : std::string("JUWXZ\0az ", 9)) EXPECT_EQ(core::decodeCharacter(c), c) << int(c);
}

TEST(Decoding, TextsWholeAndInPlace) {
  struct Case {
    std::string cipher, plain;
  };
  const Case cases[] = {
      {"SECRET", "AIGYIB"},
      {"Y", "D"},
      {"E", "I"},
      {"", ""},
      {"JUX", "JUX"},
      {"SECRETMESSAG", "AIGYIBQIAAEL"},
      {"GASSEMTERCES", "LEAAIQBIYGIA"},
  };
  for (const auto& c : cases) {
    std::string text = c.cipher;
    core::decodeText(text);
    EXPECT_EQ(text, c.plain) << c.cipher;
  }
  std::string text = "SECRET";
  // Positions count from 1, so 1 and 6 change the S and the final T and leave the rest alone.
  core::decodeAt(text, 1);
  core::decodeAt(text, 6);
  EXPECT_EQ(text, "AECREB");
}

TEST(Decoding, EncodingUndoesItForAlphabetLettersOnly) {
  EXPECT_EQ(core::encodeText("AIGYIB"), "SECRET");
  EXPECT_EQ(core::encodeText("JUX"), "JUX");
  for (char c : core::kAlphabet) EXPECT_EQ(core::decodeCharacter(core::encodeCharacter(c)), c);
}

// Two decodings move a letter eight places, not back to where it began: A becomes E, then I.
TEST(Decoding, IsNotItsOwnInverse) {
  std::string text = "ASY";
  core::decodeText(text);
  EXPECT_EQ(text, "EAD");
  core::decodeText(text);
  EXPECT_EQ(text, "IEH");
}

}  // namespace
