#pragma once
// The information screen of both programs, drawn from a profile of what differs.
#include <string>

#include "console/console.h"

namespace cadent {

// What the information screens of the two programs differ in.
struct InformationProfile {
  std::string row6;            // the third preparing step
  bool reliabilityRowsInRed;   // rows 8 and 9 in 14 on 4
  bool blankRowBeforeCredits;  // shifts the credits and the choices down one row
  std::string versionLine;     // the version, filled so the street starts at column 52
};

// Prints the information text from row 1 (left blank) on; every row ends
// its line, so the cursor ends at row 24, column 1.
void drawInformationScreen(con::Console& console, const InformationProfile& profile);

}  // namespace cadent
