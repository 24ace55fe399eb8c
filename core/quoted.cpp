// Outside text made safe for a terminal: its control characters and invalid bytes escaped.
#include "core/quoted.h"

#include <cstddef>

namespace core {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of the valid UTF-8 character of more than one byte at the start of `rest`
// (no overlong form, no surrogate, nothing past U+10FFFF), or 0.
std::size_t utf8Length(std::string_view rest) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t least = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (rest.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3Fu);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

void appendHex(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// A byte below 128: itself, its C escape or its three octal digits.
void appendAscii(std::string& out, unsigned char c) {
  static constexpr char kLetters[] = "abtnvfr";  // the escapes of codes 7 to 13
  if (c == '\\') {
    out += "\\\\";
  } else if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else if (c >= 7 && c <= 13) {
    out += '\\';
    out += kLetters[c - 7];
  } else {
    out += '\\';
    out += static_cast<char>('0' + (c >> 6));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
  }
}

}  // namespace

std::string quotedForTerminal(std::string_view text, LineEnds lineEnds) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\n' && lineEnds == LineEnds::Kept)
        out += '\n';
      else
        appendAscii(out, c);
      ++i;
      continue;
    }
    const std::size_t length = utf8Length(text.substr(i));
    // The C1 controls, U+0080 to U+009F, are C2 80 to C2 9F: each byte escaped, as is a
    // byte that begins no valid character.
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length == 0 || c1) {
      const std::size_t bytes = c1 ? 2 : 1;
      for (std::size_t b = 0; b < bytes; ++b)
        appendHex(out, static_cast<unsigned char>(text[i + b]));
      i += bytes;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace core
