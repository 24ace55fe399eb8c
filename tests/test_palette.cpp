// The PC's 16 colours and their nearest colours of a 256-colour terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "terminal/palette.h"

namespace con {
namespace {

// Worked out by hand: each channel to its nearest cube level (0, 95, 135, 175,
// 215, 255), index 16 + 36 r + 6 g + b, unless a grey of the ramp (8 + 10 k,
// index 232 + k) is nearer, as it is for light and dark grey.
TEST(Palette, ThePcColoursGetTheirNearest256ColourIndexes) {
  constexpr int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc)
    EXPECT_EQ(nearestXterm256(pcRgb(pc)), expected[pc]) << "PC colour " << pc;
}

TEST(Palette, OtherColoursUseEveryCubeLevelAndTheGreyRamp) {
  const std::pair<int, int> cases[] = {
      {0x87AFD7, 110},                  // cube levels 2, 3, 4
      {0xD7875F, 173},                  // 4, 2, 1
      {0x808080, 244},                  // a ramp grey, nearer than cube grey 102
      {0x080808, 232},                  // the ramp's ends
      {0xEEEEEE, 255}, {0x030303, 16},  // nearer the cube's black than the ramp
      {0xFE0001, 196},                  // not one of the first 16
  };
  for (const auto& [rgb, index] : cases) EXPECT_EQ(nearestXterm256(rgb), index) << std::hex << rgb;
}

// Terminals of 8 and 16 colours number them in ANSI order; brown is their
// colour 3 only on the Linux console, and red elsewhere.
TEST(Palette, TheBaseColoursInAnsiOrder) {
  constexpr int elsewhere[16] = {0, 4, 2, 6, 1, 5, 1, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  constexpr int linuxConsole[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(ansiColour(pc, false), elsewhere[pc]) << "PC colour " << pc;
    EXPECT_EQ(ansiColour(pc, true), linuxConsole[pc]) << "PC colour " << pc << ", Linux console";
  }
}

// WCAG's contrast of two colours 0xRRGGBB: the ratio of their relative
// luminances, each + 0.05.
double contrast(int a, int b) {
  const auto luminance = [](int rgb) {
    double sum = 0;
    const double weight[3] = {0.0722, 0.7152, 0.2126};  // blue, green, red
    for (int i = 0; i < 3; ++i) {
      const double c = (rgb >> (8 * i) & 0xFF) / 255.0;
      sum += weight[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Yellow (14) on brown (6) as terminals of 8 or 16 colours draw the colours
// sent for them: xterm's own (yellow bold or bright, so 11) and the Linux
// console's (the PC's).
TEST(Palette, YellowOnBrownReadsAtThreeToOneAtLeast) {
  constexpr int xterm[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                             0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                             0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  constexpr int linuxConsole[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                    0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                    0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  EXPECT_GE(contrast(xterm[ansiColour(14, false)], xterm[ansiColour(6, false)]), 3.0);
  EXPECT_GE(contrast(linuxConsole[ansiColour(14, true)], linuxConsole[ansiColour(6, true)]), 3.0);
}

}  // namespace
}  // namespace con
