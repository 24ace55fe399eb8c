// The index program's plain texts: decoded, folded and kept by the converter's rule.
#include "seeker/engine/plain_text.h"

#include "seeker/engine/latin_letters.h"

namespace seeker {

namespace {
// Each character the decoder yields goes through character(), which counts it and appends its
// letters to text_; the state kept between calls lets a text arrive in blocks. The blocks are read
// in order, then finish() takes what the decoder still holds and moves the result out, so it is
// called once, last.
constexpr char32_t kCtrlZ = 26;
constexpr char32_t kByteOrderMark = 0xFEFF;
}  // namespace

void PlainTextReader::read(std::string_view bytes) {
  CharacterDecoder::Characters decoded;
  for (char b : bytes) {
    const int n = decoder_.take(static_cast<unsigned char>(b), decoded);
    for (int i = 0; i < n && !ended_; ++i) character(decoded[static_cast<std::size_t>(i)]);
    if (ended_) return;
  }
}

void PlainTextReader::character(char32_t c) {
  if (c == kCtrlZ) {
    ended_ = true;
    return;
  }
  const bool first = !started_;
  started_ = true;
  // Dropped only as the very first character: a later one is counted.
  if (first && c == kByteOrderMark) return;
  ++text_.characters;
  appendAlphabetLetters(c, text_.ciphertext);
}

PlainText PlainTextReader::finish() {
  CharacterDecoder::Characters decoded;
  const int n = decoder_.finish(decoded);
  for (int i = 0; i < n && !ended_; ++i) character(decoded[static_cast<std::size_t>(i)]);
  return std::move(text_);
}

}  // namespace seeker
