#pragma once
// The PC's 16 colours as terminals of 8, 16 and 256 colours draw them: the
// base colours in ANSI order, and the nearest of the 256-colour palette of
// xterm-style terminals.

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

// The colour number of PC colour `pc` on a terminal of 8 or 16 colours, which
// number them in ANSI order (red 1, blue 4), the bright ones 8 higher.  Their
// colour 3 is the PC's brown on the Linux console (`colour3IsBrown`) but a
// yellow elsewhere (xterm's #CDCD00, under its #FFFF00 for yellow text, 1.6:1);
// there brown is drawn as red, the nearest of their colours to the PC's brown
// (xterm's #CD0000, 5.4:1 under that yellow).
int ansiColour(int pc, bool colour3IsBrown);

}  // namespace con
