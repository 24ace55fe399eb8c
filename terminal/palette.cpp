// The PC's 16 colours and their nearest colours in the 256-colour palette.
#include "terminal/palette.h"

namespace con {
namespace {

constexpr int kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// PC colour 0 to 7 in ANSI order.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kCubeLevel[6] = {0, 95, 135, 175, 215, 255};

// The index must be 16 to 255, since a lower one makes i negative and reads before kCubeLevel.
// Index 130 gives i = 114 and so levels 3, 1 and 0: 175, 95, 0.
int paletteRgb(int index) {
  if (index >= 232) {
    const int v = 8 + 10 * (index - 232);
    return v << 16 | v << 8 | v;
  }
  const int i = index - 16;
  return kCubeLevel[i / 36] << 16 | kCubeLevel[i / 6 % 6] << 8 | kCubeLevel[i % 6];
}

// The sum is at most 3 * 255 * 255 = 195075, so it fits an int.
int distance(int a, int b) {
  int sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = (a >> shift & 0xFF) - (b >> shift & 0xFF);
    sum += d * d;
  }
  return sum;
}

}  // namespace

int pcRgb(int pc) { return kPcRgb[pc & 15]; }

int nearestXterm256(int rgb) {
  // Starting at the lowest index and replacing it only when strictly nearer settles ties.
  int best = 16;
  for (int index = 17; index < 256; ++index)
    if (distance(paletteRgb(index), rgb) < distance(paletteRgb(best), rgb)) best = index;
  return best;
}

int ansiColour(int pc, bool colour3IsBrown) {
  if ((pc & 15) == 6 && !colour3IsBrown) return kAnsi[4];  // yellow (14) stays bright 3
  // Bit 3 carries over as the bright half: PC 9 gives 4 + 8 = 12.
  return kAnsi[pc & 7] + (pc & 8);
}

}  // namespace con
