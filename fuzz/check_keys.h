/*
 * Turns fuzz bytes into curses inputs, five bytes to a round, and throws Broken when a decoded key
 * breaks a rule. Each value is tried both as an input and as an Alt key.
 */
#pragma once
// The key decoder: whatever curses delivers becomes a PC key or nothing.
#include <cstdint>

#include "console/glyphs.h"
#include "fuzz/check.h"
#include "terminal/key_decoder.h"

namespace fuzzcheck {

inline void checkKey(const con::CursesInput& input) {
  const auto key = con::decodeInput(input);
  if (!key) return;
  // Exactly one of code and scan is nonzero: 65 with 0 and 0 with 59 pass, while 0 with 0 and 65
  // with 30 fail.
  require((key->code == 0) == (key->scan != 0), "key: a character with a scan code, or 0 without");
  if (input.isKeyCode) return;
  const std::uint32_t ch = input.value;
  if (ch == 8 || ch == 127) require(key->code == 8, "key: Backspace is not 8");
  if (ch == 10 || ch == 13) require(key->code == 13, "key: Enter is not 13");
  if (ch >= 32 && ch < 127) require(key->code == ch && key->scan == 0, "key: printable not itself");
  if (ch >= 128 && key->code != 0)
    require(con::glyphUnicode(key->code) == ch, "key: a typed glyph gives another code's glyph");
}

inline void checkKeys(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  while (!in.empty()) {
    const std::uint8_t kind = in.take();
    std::uint32_t value = 0;
    // High byte first: 0, 0, 1, 65 give 321. Missing bytes count as zero.
    for (int i = 0; i < 4; ++i) value = value << 8 | in.take();
    // Mostly values near the ranges that mean something, sometimes any.
    if (kind & 2) value %= (kind & 4) ? 0x200u : 0x2600u;
    checkKey({(kind & 1) != 0, value});
    const auto alt = con::altKey(value);
    if (alt) {
      const bool alnum = (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') ||
                         (value >= '0' && value <= '9');
      require(alnum && alt->code == 0 && alt->scan != 0, "alt key: not 0 and a scan code");
      // Subtracting 32 gives the capital, as 97 becomes 65.
      if (value >= 'a' && value <= 'z')
        require(con::altKey(value - 32) == alt, "alt key: case changes the scan code");
    }
  }
}

}  // namespace fuzzcheck
