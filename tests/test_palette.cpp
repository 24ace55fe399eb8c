// The PC's 16 colours and their nearest colours of a 256-colour terminal.
#include <gtest/gtest.h>

#include "console/palette.h"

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

}  // namespace
}  // namespace con
