// The index program's characters of a text's bytes: UTF-8, or Latin-1 where a byte is not UTF-8.
#include "seeker/engine/character_decoder.h"

namespace seeker {

namespace {

// The bytes of a UTF-8 sequence that `lead` begins (0: it begins none).
int sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A byte of Latin-1 in its Windows form: the letters that form puts in 0x80 to 0x9F.
char32_t latin1(unsigned char byte) {
  switch (byte) {
    case 0x8A:
      return 0x160;  // Š
    case 0x8C:
      return 0x152;  // Œ
    case 0x8E:
      return 0x17D;  // Ž
    case 0x9A:
      return 0x161;  // š
    case 0x9C:
      return 0x153;  // œ
    case 0x9E:
      return 0x17E;  // ž
    case 0x9F:
      return 0x178;  // Ÿ
  }
  return byte;
}

}  // namespace

// A continuation byte, within the ranges that keep the sequence well formed: no longer
// form than needed, no surrogate, nothing above U+10FFFF.
bool CharacterDecoder::continues(unsigned char byte) const {
  if (pendingBytes_ == 1) {
    switch (pending_[0]) {
      case 0xE0:
        return byte >= 0xA0 && byte <= 0xBF;
      case 0xED:
        return byte >= 0x80 && byte <= 0x9F;
      case 0xF0:
        return byte >= 0x90 && byte <= 0xBF;
      case 0xF4:
        return byte >= 0x80 && byte <= 0x8F;
    }
  }
  return byte >= 0x80 && byte <= 0xBF;
}

int CharacterDecoder::take(unsigned char byte, Characters& out) {
  int n = 0;
  if (pendingBytes_ > 0) {
    if (continues(byte)) {
      pending_[static_cast<std::size_t>(pendingBytes_++)] = byte;
      if (pendingBytes_ < sequenceBytes_) return 0;
      char32_t c = pending_[0] & (0x7F >> sequenceBytes_);
      for (int i = 1; i < sequenceBytes_; ++i)
        c = c << 6 | (pending_[static_cast<std::size_t>(i)] & 0x3F);
      pendingBytes_ = 0;
      out[0] = c;
      return 1;
    }
    // Not UTF-8 after all: the lead is a Latin-1 character, and so is each byte after it
    // (a continuation byte alone); then the byte is read afresh.
    n = finish(out);
  }
  if (byte < 0x80) {
    out[static_cast<std::size_t>(n)] = byte;
    return n + 1;
  }
  sequenceBytes_ = sequenceLength(byte);
  if (sequenceBytes_ == 0) {
    out[static_cast<std::size_t>(n)] = latin1(byte);
    return n + 1;
  }
  pending_[0] = byte;
  pendingBytes_ = 1;
  return n;
}

int CharacterDecoder::finish(Characters& out) {
  const int n = pendingBytes_;
  for (int i = 0; i < n; ++i)
    out[static_cast<std::size_t>(i)] = latin1(pending_[static_cast<std::size_t>(i)]);
  pendingBytes_ = 0;
  return n;
}

}  // namespace seeker
