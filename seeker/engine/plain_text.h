#pragma once
// The index program's plain texts: any text's letters by the converter's rule, a block at a time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace seeker {

// A plain text's letters as the converter would write them in a cipher file, and the
// number of characters they were taken from.
struct PlainText {
  std::string ciphertext;
  std::uint64_t characters = 0;
};

// Reads a plain text of any length a block at a time.  The bytes are read as UTF-8; a byte
// that does not begin a well-formed UTF-8 sequence is a character of Latin-1 (in its
// Windows form, whose bytes 0x80 to 0x9F hold Š Œ Ž š œ ž Ÿ), so that a Latin-1 text is
// read as Latin-1.  Each character's letters are kept by the converter's rule, an accented
// Latin letter's after it is folded (latinBase): A to Z in either case, J as I, U and W as
// V, and X, Z and everything else dropped.  A byte order mark at the start is no
// character; a Ctrl-Z ends the text, as it ends a file for the converter.
class PlainTextReader {
 public:
  void read(std::string_view bytes);
  PlainText finish();

 private:
  void take(unsigned char byte);
  void character(char32_t c);
  bool continues(unsigned char byte) const;

  PlainText text_;
  bool ended_ = false;
  bool started_ = false;  // a character (or the byte order mark) has come
  // A UTF-8 sequence begun and not yet whole: its bytes so far and how many it takes.
  std::array<unsigned char, 4> pending_{};
  int pendingBytes_ = 0, sequenceBytes_ = 0;
};

}  // namespace seeker
