// Curses input decoded to the PC's keys: characters, and 0 with a scan code for the others.
#include <gtest/gtest.h>

// Must stand before curses.h, which reads it to decide whether to declare its wide-character
// interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <random>

#include "terminal/key_decoder.h"

namespace con {
namespace {

struct DecodeCase {
  const char* what;
  CursesInput input;
  // Empty where the input gives no key at all, which differs from a key whose code is 0.
  std::optional<Key> key;
};

// The flag tells the two number ranges apart, since they overlap: 258 is KEY_DOWN as a key code
// but U+0102 as a character.
CursesInput code(int c) { return {true, static_cast<std::uint32_t>(c)}; }
CursesInput chr(std::uint32_t c) { return {false, c}; }
std::optional<Key> ext(int s) { return extendedKey(static_cast<std::uint8_t>(s)); }
std::optional<Key> ch(int c) { return Key{static_cast<std::uint8_t>(c), 0}; }

TEST(KeyDecoder, MapsCursesInputToPcKeys) {
  // The function keys are numbered here in runs of twelve per modifier: Shift+F12 is 12 + 12 = 24,
  // Ctrl+F10 is 24 + 10 = 34 and Alt+F11 is 48 + 11 = 59. The PC's codes have gaps: F10 gives 68
  // but F11 gives 133, so no single offset covers them.
  const DecodeCase cases[] = {
      {"letter", chr('a'), ch('a')},
      {"capital", chr('Q'), ch('Q')},
      {"blank", chr(' '), ch(' ')},
      {"Enter as CR", chr(13), ch(13)},
      {"Enter as LF", chr(10), ch(13)},
      {"keypad Enter", code(KEY_ENTER), ch(13)},
      {"Backspace as DEL", chr(127), ch(8)},
      {"Backspace as BS", chr(8), ch(8)},
      {"Backspace key", code(KEY_BACKSPACE), ch(8)},
      {"Tab", chr(9), ch(9)},
      {"Escape", chr(27), ch(27)},
      {"Ctrl+C", chr(3), ch(3)},
      {"Ctrl+S", chr(19), ch(19)},
      {"Ctrl+@", chr(0), ext(3)},
      {"F1", code(KEY_F(1)), ext(59)},
      {"F10", code(KEY_F(10)), ext(68)},
      {"F11", code(KEY_F(11)), ext(133)},
      {"F12", code(KEY_F(12)), ext(134)},
      {"Shift+F1", code(KEY_F(13)), ext(84)},
      {"Shift+F12", code(KEY_F(24)), ext(136)},
      {"Ctrl+F10", code(KEY_F(34)), ext(103)},
      {"Alt+F11", code(KEY_F(59)), ext(139)},
      {"Ctrl+Shift+F1 has no PC code", code(KEY_F(37)), std::nullopt},
      {"Home", code(KEY_HOME), ext(71)},
      {"Home as Find", code(KEY_FIND), ext(71)},
      {"Up", code(KEY_UP), ext(72)},
      {"PgUp", code(KEY_PPAGE), ext(73)},
      {"Left", code(KEY_LEFT), ext(75)},
      {"Right", code(KEY_RIGHT), ext(77)},
      {"End", code(KEY_END), ext(79)},
      {"End as Select", code(KEY_SELECT), ext(79)},
      {"Down", code(KEY_DOWN), ext(80)},
      {"PgDn", code(KEY_NPAGE), ext(81)},
      {"Ins", code(KEY_IC), ext(82)},
      {"Del", code(KEY_DC), ext(83)},
      {"Shift+Left", code(KEY_SLEFT), ext(75)},
      {"Shift+Tab", code(KEY_BTAB), ext(15)},
      {"Break key is the break", code(KEY_BREAK), ch(3)},
      {"resize is no key", code(KEY_RESIZE), std::nullopt},
      {"mouse is no key", code(KEY_MOUSE), std::nullopt},
      {"e acute", chr(0xE9), ch(130)},
      {"pound sign", chr(0xA3), ch(156)},
      {"euro has no code", chr(0x20AC), std::nullopt},
      {"beyond Unicode", chr(0x110000), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeInput(c.input), c.key) << c.what;
}

TEST(KeyDecoder, AltWithLetterOrDigitGivesItsScanCode) {
  // The scan code belongs to the key and not to the character, so x and X share 45. Among the
  // digits 0 comes last, at 129, nine above 1 at 120.
  const std::pair<std::uint32_t, std::optional<Key>> cases[] = {
      {'x', ext(45)},  {'X', ext(45)},  {'q', ext(16)},      {'a', ext(30)},       {'m', ext(50)},
      {'1', ext(120)}, {'0', ext(129)}, {'-', std::nullopt}, {0xE9, std::nullopt},
  };
  for (const auto& [c, key] : cases) EXPECT_EQ(altKey(c), key) << "char " << c;
}

// Whatever curses hands over, a key is either a character or 0 with a
// non-zero scan code, and line feed and DEL never reach the program.
TEST(KeyDecoder, AnyInputGivesAWellFormedKeyOrNothing) {
  std::mt19937 rng(1234);
  std::uniform_int_distribution<std::uint32_t> any;
  for (int i = 0; i < 200000; ++i) {
    // Odd rounds make key codes and even ones characters. The first 2048 walk 0 to 1023 as both
    // kinds, so rounds 20 and 21 try 10 as a character and as a code; random 32-bit values would
    // hardly ever land that low.
    const CursesInput in{(i & 1) != 0, i < 2048 ? static_cast<std::uint32_t>(i / 2) : any(rng)};
    if (auto k = decodeInput(in)) {
      EXPECT_TRUE(k->code == 0 ? k->scan != 0 : k->scan == 0) << in.value;
      EXPECT_TRUE(k->code != 10 && k->code != 127) << in.value;
    }
    // altKey takes the bare value without the flag, and may answer only with an extended key.
    if (auto k = altKey(in.value)) {
      EXPECT_TRUE(k->code == 0 && k->scan != 0) << in.value;
    }
  }
}

}  // namespace
}  // namespace con
