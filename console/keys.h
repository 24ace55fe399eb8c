#pragma once
// One key press as the PC keyboard gave it, and the codes of the keys the programs test.
#include <cstdint>

namespace con {

// One key press as the PC keyboard gave it: a character, or character 0 and a
// scan code for a function or cursor key.
struct Key {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;

  bool extended() const { return code == 0; }
  bool is(char upper) const;  // the letter in either case
  bool operator==(const Key&) const = default;
};

inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEscape = 27;

namespace scan {
inline constexpr std::uint8_t F1 = 59, F10 = 68, F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77;
inline constexpr std::uint8_t End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
}  // namespace scan

inline Key charKey(char c) { return Key{static_cast<std::uint8_t>(c), 0}; }
inline Key extendedKey(std::uint8_t scanCode) { return Key{0, scanCode}; }

}  // namespace con
