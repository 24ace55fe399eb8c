#pragma once
#include <string_view>

#include "console/console.h"

namespace seeker {

// The index program's colours: yellow on blue, headings light cyan,
// complaints white on red with a beep.
inline constexpr int kYellow = 14, kBlue = 1, kLightCyan = 11, kWhite = 15, kRed = 4;

inline void heading(con::Console& console, std::string_view text) {
  console.setColours(kLightCyan, kBlue);
  console.printLine(text);
  console.setColours(kYellow, kBlue);
}

inline void complain(con::Console& console, std::string_view text) {
  console.beep();
  console.setColours(kWhite, kRed);
  console.print(text);
  console.setColours(kYellow, kBlue);
  console.endLine();
}

}  // namespace seeker
