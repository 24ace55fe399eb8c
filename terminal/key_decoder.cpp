// The key decoder: what curses delivers as the keys of the PC keyboard.
#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "console/glyphs.h"

namespace con {
namespace {

// Function keys F1 to F12 alone, with Shift, with Ctrl and with Alt, as the
// PC numbered them.  xterm-like terminals report the modified keys as
// F13 to F24 (Shift), F25 to F36 (Ctrl) and F49 to F60 (Alt).
std::optional<Key> functionKey(int n) {
  auto pcScan = [](int base, int base11, int k) -> Key {
    return extendedKey(static_cast<std::uint8_t>(k <= 10 ? base + k - 1 : base11 + k - 11));
  };
  if (n >= 1 && n <= 12) return pcScan(59, 133, n);
  if (n >= 13 && n <= 24) return pcScan(84, 135, n - 12);
  if (n >= 25 && n <= 36) return pcScan(94, 137, n - 24);
  if (n >= 49 && n <= 60) return pcScan(104, 139, n - 48);
  return std::nullopt;
}

// The other curses key codes that are PC keys, each PC key with the codes
// that give it: the cursor and editing keys (with their shifted and keypad
// forms) as 0 and the scan code.
struct CursesKeys {
  Key key;
  std::array<int, 4> codes;  // 0 after the last
};
constexpr CursesKeys kKeyCodes[] = {
    {{13, 0}, {KEY_ENTER}},
    {{8, 0}, {KEY_BACKSPACE}},
    {{3, 0}, {KEY_BREAK}},
    {{0, 15}, {KEY_BTAB}},
    {{0, scan::Home}, {KEY_HOME, KEY_SHOME, KEY_A1, KEY_FIND}},
    {{0, scan::Up}, {KEY_UP, KEY_SR}},
    {{0, scan::PgUp}, {KEY_PPAGE, KEY_SPREVIOUS, KEY_A3}},
    {{0, scan::Left}, {KEY_LEFT, KEY_SLEFT}},
    {{0, 76}, {KEY_B2}},
    {{0, scan::Right}, {KEY_RIGHT, KEY_SRIGHT}},
    {{0, scan::End}, {KEY_END, KEY_SEND, KEY_C1, KEY_SELECT}},
    {{0, scan::Down}, {KEY_DOWN, KEY_SF}},
    {{0, scan::PgDn}, {KEY_NPAGE, KEY_SNEXT, KEY_C3}},
    {{0, scan::Ins}, {KEY_IC, KEY_SIC}},
    {{0, scan::Del}, {KEY_DC, KEY_SDC}},
};

std::optional<Key> keyCode(int code) {
  if (code > KEY_F0 && code <= KEY_F(63)) return functionKey(code - KEY_F0);
  if (code < KEY_MIN) return std::nullopt;  // never a key code, nor the table's 0
  for (const CursesKeys& k : kKeyCodes)
    if (std::find(k.codes.begin(), k.codes.end(), code) != k.codes.end()) return k.key;
  return std::nullopt;
}

std::optional<Key> character(std::uint32_t ch) {
  switch (ch) {
    case 0:
      return extendedKey(3);  // Ctrl+@, as the PC gave it
    case 8:
    case 127:
      return charKey(8);
    case 10:
    case 13:
      return charKey(13);
    default:
      break;
  }
  if (ch < 127) return Key{static_cast<std::uint8_t>(ch), 0};
  if (ch > 0x10FFFF) return std::nullopt;
  if (auto code = codeForUnicode(static_cast<char32_t>(ch))) return Key{*code, 0};
  return std::nullopt;
}

}  // namespace

std::optional<Key> decodeInput(CursesInput input) {
  if (input.isKeyCode) {
    if (input.value > static_cast<std::uint32_t>(KEY_MAX)) return std::nullopt;
    return keyCode(static_cast<int>(input.value));
  }
  return character(input.value);
}

std::optional<Key> altKey(std::uint32_t ch) {
  // Scan codes of the letter rows, Q to P, A to L and Z to M.
  static constexpr std::uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (ch >= 'a' && ch <= 'z') return extendedKey(kLetters[ch - 'a']);
  if (ch >= 'A' && ch <= 'Z') return extendedKey(kLetters[ch - 'A']);
  if (ch >= '1' && ch <= '9') return extendedKey(static_cast<std::uint8_t>(120 + ch - '1'));
  if (ch == '0') return extendedKey(129);
  return std::nullopt;
}

}  // namespace con
