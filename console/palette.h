#pragma once
// The PC's 16 colours and their nearest colours in the 256-colour palette of xterm terminals.

namespace con {

// PC colour 0 to 15 as 0xRRGGBB (brown is 0xAA5500).
int pcRgb(int pc);

// The 256-colour palette index (16 to 255) whose colour is nearest to
// 0xRRGGBB: the 6 x 6 x 6 cube (16 to 231, levels 0, 95, 135, 175, 215, 255)
// and the grey ramp (232 to 255, 8 to 238 in steps of 10).  Nearest is the
// least sum of squared differences of red, green and blue; a tie goes to the
// lower index.  Indexes 0 to 15 are never chosen: each terminal theme draws
// them its own way.
int nearestXterm256(int rgb);

}  // namespace con
