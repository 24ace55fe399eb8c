#pragma once
// The key decoder: what curses delivers as the keys of the PC keyboard.
#include <cstdint>
#include <optional>

#include "console/keys.h"

namespace con {

// What curses delivered: a key code (KEY_F(1), KEY_UP, ...) or a character
// (a Unicode code point as wget_wch gives it).
struct CursesInput {
  bool isKeyCode = false;
  std::uint32_t value = 0;
};

// The PC key for one curses input: printable characters as themselves, Enter
// 13, Backspace 8, Tab 9, Escape 27, function and cursor keys as 0 plus the PC
// scan code, characters beyond ASCII as their code page 437 code.  Nothing for
// input that is no key (a resize, a mouse event, an unknown key).
std::optional<Key> decodeInput(CursesInput input);

// Alt with a letter or digit arrives as Escape followed by the character; the
// PC gave 0 and the key's scan code.  Nothing for characters without one.
std::optional<Key> altKey(std::uint32_t ch);

// Ctrl+C, the break.
inline bool isBreakKey(const Key& k) { return k.code == 3; }
// Ctrl+S, or Pause where the terminal sends one: holds the output.
inline bool isHoldKey(const Key& k) { return k.code == 19; }

}  // namespace con
