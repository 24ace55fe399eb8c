#pragma once
// The title screen of both programs, drawn from a profile of what differs, and text in blanks.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace cadent {

std::string blanks(int n);
// Blanks, a text and blanks.
std::string padded(int before, std::string_view text, int after);

// One printed item of a screen: its text in its colours.
struct Coloured {
  std::string text;
  int fg = 14;
  int bg = 1;
};

// What the title screens of the two programs differ in.
struct TitleProfile {
  Coloured banner;                    // printed on row 3, lands on row 2
  std::vector<Coloured> statusLine;   // row 25, from column 3
  std::vector<Coloured> closingRows;  // the rows after row 20, each ending its line
  Coloured lastRow;                   // row 24, printed without ending the line
};

// The band ">>>    To begin, hit a key    <<<" in 14 on 0, in both titles.
Coloured beginBand();

// Start-up's screen: set up, blue, cleared.
void setUpBlueScreen(con::Console& console);
// Draws the title screen in the programs' order: the banner, the row-25 line
// (whose line end scrolls the banner up to row 2), rows 4 to 23, row 24.
void drawTitleScreen(con::Console& console, const TitleProfile& profile);

}  // namespace cadent
