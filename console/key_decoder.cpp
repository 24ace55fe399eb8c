#include "console/key_decoder.h"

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

std::optional<Key> keyCode(int code) {
  if (code > KEY_F0 && code <= KEY_F(63)) return functionKey(code - KEY_F0);
  switch (code) {
    case KEY_ENTER:
      return charKey(13);
    case KEY_BACKSPACE:
      return charKey(8);
    case KEY_BREAK:
      return charKey(3);
    case KEY_BTAB:
      return extendedKey(15);
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_A1:
    case KEY_FIND:
      return extendedKey(scan::Home);
    case KEY_UP:
    case KEY_SR:
      return extendedKey(scan::Up);
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3:
      return extendedKey(scan::PgUp);
    case KEY_LEFT:
    case KEY_SLEFT:
      return extendedKey(scan::Left);
    case KEY_B2:
      return extendedKey(76);
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return extendedKey(scan::Right);
    case KEY_END:
    case KEY_SEND:
    case KEY_C1:
    case KEY_SELECT:
      return extendedKey(scan::End);
    case KEY_DOWN:
    case KEY_SF:
      return extendedKey(scan::Down);
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3:
      return extendedKey(scan::PgDn);
    case KEY_IC:
    case KEY_SIC:
      return extendedKey(scan::Ins);
    case KEY_DC:
    case KEY_SDC:
      return extendedKey(scan::Del);
    default:
      return std::nullopt;
  }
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
