// The index program's plain texts and cipher-file check: decoding, folding, and what a cipher file
// holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "seeker/engine/diskfile.h"
#include "seeker/engine/latin_letters.h"
#include "seeker/engine/plain_text.h"
#include "seeker/engine/word_list.h"

namespace {

// A text read whole, and read a byte a block, which must give the same.
seeker::PlainText read(const std::string& bytes) {
  // Reading byte by byte breaks every multi-byte sequence across two or more calls, so the two
  // readers agree only if a sequence begun in one block is carried into the next and finish()
  // settles one still open.
  seeker::PlainTextReader whole, bytewise;
  whole.read(bytes);
  // The view points at the loop's own copy of the byte and is good for this one call, so nothing
  // of it can be kept as a view.
  for (char c : bytes) bytewise.read(std::string_view(&c, 1));
  const seeker::PlainText text = whole.finish(), again = bytewise.finish();
  EXPECT_EQ(again.ciphertext, text.ciphertext) << bytes;
  EXPECT_EQ(again.characters, text.characters) << bytes;
  return text;
}

TEST(SeekerPlainText, LettersByTheConvertersRuleFromUtf8AndLatin1) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string letters;
    // Code points, not bytes or letters: blanks, stops and line ends count too. The first case has
    // 14 letters but 19 characters and a CR LF, hence 21.
    std::uint64_t characters;
  };
  // Some literals are split because a hex escape swallows any hex digits after it: "\x9f" followed
  // directly by an e would be read as one longer escape. In the broken sequence, 0xC3 and 0xE2
  // lack their continuation bytes and fall back to Latin-1, giving A twice, while all 4 bytes
  // count as characters.
  const Case cases[] = {
      {"the converter's rule", "Judge Wax, quietly.\r\n", "IVDGEVAQVIETLY", 21},
      {"UTF-8 accents", "caf\xc3\xa9 na\xc3\xafve", "CAFENAIVE", 10},
      {"Latin-1 accents", "caf\xe9 na\xefve", "CAFENAIVE", 10},
      {"sharp s, ligatures, thorn",
       "Stra\xc3\x9f"
       "e \xc5\x93uvre \xc3\x86sir \xc3\xbe",
       "STRASSEOEVVREAESIRTH", 19},
      {"Z, X and letters with them dropped", "Zo\xc3\xab \xc5\xbe x \xc5\xba", "OE", 9},
      {"a decomposed accent: the base letter kept, the mark dropped", "e\xcc\x81t\xc3\xa9", "ETE",
       4},
      {"long s and dotless i", "\xc5\xbf\xc4\xb1", "SI", 2},
      {"other scripts dropped", "\xce\xb1\xce\xb2 \xd0\xb6 ab", "AB", 7},
      {"the byte order mark is no character",
       "\xef\xbb\xbf"
       "ab",
       "AB", 2},
      {"a Ctrl-Z ends the text",
       "ab\x1a"
       "cd",
       "AB", 2},
      {"Windows' letters of 0x80 to 0x9F", "\x8a\x9c\x9f\x80", "SOEY", 4},
      {"a broken sequence: each byte Latin-1", "\xc3(\xe2\x82", "AA", 4},
      {"an overlong form is no UTF-8", "\xc0\xaf", "A", 2},
      {"a surrogate is no UTF-8", "\xed\xa0\x80", "I", 3},
      {"four bytes", "\xf0\x9f\x98\x80!", "", 2},
  };
  for (const auto& c : cases) {
    const auto text = read(c.bytes);
    EXPECT_EQ(text.ciphertext, c.letters) << c.what;
    EXPECT_EQ(text.characters, c.characters) << c.what;
  }
}

TEST(SeekerPlainText, AccentedLettersFoldToTheirBase) {
  struct Case {
    char32_t c;
    std::string base;
  };
  // The fold stops at the base letter and leaves the cipher's alphabet to later steps: 0x133 keeps
  // its J and 0x17E its Z, though the reader above drops that same Z. The signs 0xD7 and 0xF7 lie
  // among the accented letters and must give nothing.
  const Case cases[] = {{0xC0, "A"},    {0xC7, "C"},   {0xD0, "D"},  {0xD7, ""},    {0xD8, "O"},
                        {0xDD, "Y"},    {0xE9, "E"},   {0xF7, ""},   {0xFF, "Y"},   {0x107, "C"},
                        {0x111, "D"},   {0x133, "IJ"}, {0x141, "L"}, {0x153, "OE"}, {0x17E, "Z"},
                        {0x1E9E, "SS"}, {0xB5, ""},    {0x180, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(seeker::latinBase(c.c), c.base) << std::hex << static_cast<unsigned>(c.c);
}

TEST(SeekerPlainText, AWordListsCharactersAreReadAsAPlainTextsAre) {
  const std::string list =
      "caf\xc3\xa9\r\nStra\xe1\xe9\xdf"
      "e\n\xc5\xbe"
      "ena\n\xc3";
  seeker::WordListReader whole({std::size_t(-1), false}), bytewise({std::size_t(-1), false});
  whole.read(list);
  for (char c : list) bytewise.read(std::string_view(&c, 1));
  for (auto* reader : {&whole, &bytewise}) {
    const seeker::WordList words = reader->finish();
    // The last line: a sequence the end broke off, Ã in Latin-1.
    EXPECT_EQ(words.words, (std::vector<std::string>{"CAFE", "STRAAESSE", "A"}));
    // A word left out is reported in the bytes it was typed in, not in its folded form.
    EXPECT_EQ(words.leftOutXOrZ, std::vector<std::string>{"\xc5\xbe"
                                                          "ena"});
  }
}

TEST(SeekerCipherFile, WhatACipherFileHolds) {
  struct Case {
    const char* what;
    std::string bytes;
    // Both count bytes, so an accented letter in UTF-8 adds 2 to outside. Positions start at 1,
    // which leaves 0 to mean that nothing was found.
    std::uint64_t outside, first;
    unsigned char character;
  };
  // Only one line end, at the very end, is forgiven. In "AB\r\n\r\n" the last pair closes the file
  // and the first counts as 2 bytes from byte 3. A line end can therefore be judged only once the
  // next byte, or the end, is known. The NUL case gives its length because a plain literal would
  // stop at the NUL.
  const Case cases[] = {
      {"capitals", "VELSO", 0, 0, 0},
      {"lower case, folded by the reader", "velso", 0, 0, 0},
      {"the converter's closing CR LF", "VELSO\r\n", 0, 0, 0},
      {"a closing LF", "VELSO\n", 0, 0, 0},
      {"a closing CR", "VELSO\r", 0, 0, 0},
      {"an end-of-file mark, and what follows it", "VELSO\r\n\x1a junk, \"", 0, 0, 0},
      {"empty", "", 0, 0, 0},
      {"a prepared text: the quote, J, U, W, X, blanks and stops", "\"Judge Wax, quietly.\r\n", 10,
       1, '"'},
      {"a J", "ABJ", 1, 3, 'J'},
      {"an X in lower case", "abx", 1, 3, 'x'},
      {"a line end within", "AB\r\nCD", 2, 3, '\r'},
      {"two line ends: the first is within", "AB\r\n\r\n", 2, 3, '\r'},
      {"LF CR: CR closes", "AB\n\r", 1, 3, '\n'},
      {"a blank", "AB CD", 1, 3, ' '},
      {"a byte above ASCII", "A\xc3\xa9", 2, 2, 0xc3},
      {"a NUL", std::string("AB\0C", 4), 1, 3, 0},
  };
  for (const auto& c : cases) {
    seeker::CipherFileCheck check, bytewise;
    check.read(c.bytes);
    for (char b : c.bytes) bytewise.read(std::string_view(&b, 1));
    const auto found = check.finding();
    EXPECT_EQ(check.passes(), c.outside == 0) << c.what;
    EXPECT_EQ(found.outside, c.outside) << c.what;
    EXPECT_EQ(found.first, c.first) << c.what;
    EXPECT_EQ(found.character, c.character) << c.what;
    // Feeding single bytes parts CR from LF, so the closing pair must be recognised across calls.
    EXPECT_EQ(bytewise.finding().outside, c.outside) << c.what;
  }
}

TEST(SeekerCipherFile, TheRefusalSaysHowManyWhereAndTheWaysOn) {
  EXPECT_EQ(seeker::notACipherFile("GEN1TO10", {8921, 1, '"'}),
            "Diskfile GEN1TO10 is not a cipher file: 8921 characters in it are outside the "
            "alphabet, the first at byte 1 ('\"'). Make a cipher file of it with CADENT's text "
            "converter, or index it as a plain text with seeker --text.");
  // A count of one changes the wording as well as the number: "is" for "are", and no "the first"
  // before the position.
  EXPECT_NE(seeker::notACipherFile("X", {1, 7, '\r'})
                .find("1 character in it is outside the "
                      "alphabet, at byte 7 ('\\r')."),
            std::string::npos);
  EXPECT_NE(seeker::notACipherFile("X", {2, 7, 0xe9}).find("('\\xe9')"), std::string::npos);
}

}  // namespace
