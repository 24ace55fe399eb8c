// The index program's plain texts: UTF-8 or Latin-1 decoded, folded and kept by the converter's
// rule.
#include "seeker/engine/plain_text.h"

#include "core/alphabet.h"
#include "seeker/engine/latin_letters.h"

namespace seeker {

namespace {

constexpr unsigned char kCtrlZ = 26;
constexpr char32_t kByteOrderMark = 0xFEFF;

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

void PlainTextReader::read(std::string_view bytes) {
  for (char b : bytes) {
    if (ended_) return;
    take(static_cast<unsigned char>(b));
  }
}

// A continuation byte, within the ranges that keep the sequence well formed: no longer
// form than needed, no surrogate, nothing above U+10FFFF.
bool PlainTextReader::continues(unsigned char byte) const {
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

void PlainTextReader::take(unsigned char byte) {
  if (pendingBytes_ > 0) {
    if (continues(byte)) {
      pending_[static_cast<std::size_t>(pendingBytes_++)] = byte;
      if (pendingBytes_ < sequenceBytes_) return;
      char32_t c = pending_[0] & (0x7F >> sequenceBytes_);
      for (int i = 1; i < sequenceBytes_; ++i)
        c = c << 6 | (pending_[static_cast<std::size_t>(i)] & 0x3F);
      pendingBytes_ = 0;
      return character(c);
    }
    // Not UTF-8 after all: the lead is a Latin-1 character, and the bytes after it are
    // read again (a continuation byte alone is one too).
    const auto held = pending_;
    const int heldBytes = pendingBytes_;
    pendingBytes_ = 0;
    character(latin1(held[0]));
    for (int i = 1; i < heldBytes; ++i) character(latin1(held[static_cast<std::size_t>(i)]));
  }
  if (byte == kCtrlZ) {
    ended_ = true;
    return;
  }
  if (byte < 0x80) return character(byte);
  sequenceBytes_ = sequenceLength(byte);
  if (sequenceBytes_ == 0) return character(latin1(byte));
  pending_[0] = byte;
  pendingBytes_ = 1;
}

void PlainTextReader::character(char32_t c) {
  const bool first = !started_;
  started_ = true;
  if (first && c == kByteOrderMark) return;
  ++text_.characters;
  auto keep = [this](char letter) {
    if (auto kept = core::convertSourceCharacter(static_cast<std::uint8_t>(letter)))
      text_.ciphertext += *kept;
  };
  if (c < 0x80) return keep(static_cast<char>(c));
  for (char letter : latinBase(c)) keep(letter);
}

PlainText PlainTextReader::finish() {
  for (int i = 0; i < pendingBytes_; ++i) character(latin1(pending_[static_cast<std::size_t>(i)]));
  pendingBytes_ = 0;
  return std::move(text_);
}

}  // namespace seeker
