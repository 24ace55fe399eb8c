#pragma once
// The index program's characters of a text's bytes: UTF-8, or Latin-1 where a byte is not UTF-8.
#include <array>

namespace seeker {

// Decodes bytes, one at a time, into characters.  The bytes are read as UTF-8; a byte that
// does not begin a well-formed UTF-8 sequence is a character of Latin-1 (in its Windows
// form, whose bytes 0x80 to 0x9F hold Š Œ Ž š œ ž Ÿ), so that a Latin-1 text is read as
// Latin-1 and a UTF-8 one as UTF-8, whatever the blocks they come in.
class CharacterDecoder {
 public:
  using Characters = std::array<char32_t, 4>;
  // The characters that `byte` completes, into `out`: how many (none while a sequence
  // runs on; a broken sequence's bytes, each as Latin-1, and then the byte's own).
  int take(unsigned char byte, Characters& out);
  // The bytes of a sequence that the end broke off, each as Latin-1.
  int finish(Characters& out);

 private:
  bool continues(unsigned char byte) const;

  // A UTF-8 sequence begun and not yet whole: its bytes so far and how many it takes.
  std::array<unsigned char, 4> pending_{};
  int pendingBytes_ = 0, sequenceBytes_ = 0;
};

}  // namespace seeker
