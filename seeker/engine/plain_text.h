#pragma once
// The index program's plain texts: any text's letters by the converter's rule, a block at a time.
#include <cstdint>
#include <string>
#include <string_view>

#include "seeker/engine/character_decoder.h"

namespace seeker {

// A plain text's letters as the converter would write them in a cipher file, and the
// number of characters they were taken from.
struct PlainText {
  std::string ciphertext;
  std::uint64_t characters = 0;
};

// Reads a plain text of any length a block at a time, its characters by CharacterDecoder
// (UTF-8, or Latin-1 where a byte is not UTF-8), each character's letters by
// appendAlphabetLetters (the converter's rule, after an accented letter's fold).  A byte
// order mark at the start is no character; a Ctrl-Z ends the text, as it ends a file for
// the converter.
class PlainTextReader {
 public:
  void read(std::string_view bytes);
  PlainText finish();

 private:
  void character(char32_t c);

  CharacterDecoder decoder_;
  PlainText text_;
  bool ended_ = false;
  bool started_ = false;  // a character (or the byte order mark) has come
};

}  // namespace seeker
