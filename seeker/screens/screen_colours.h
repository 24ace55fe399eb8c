#pragma once
// The index program's colours: text in 14 on 1, headings in 11 on 1, complaints in 15 on 4.
#include <string_view>

#include "console/console.h"

namespace seeker {

// A heading in light cyan on blue, then back to yellow on blue.
inline void heading(con::Console& console, std::string_view text) {
  console.setColours(11, 1);
  console.printLine(text);
  console.setColours(14, 1);
}

// A complaint in white on red with a beep, then back to yellow on blue.
inline void complain(con::Console& console, std::string_view text) {
  console.beep();
  console.setColours(15, 4);
  console.print(text);
  console.setColours(14, 1);
  console.endLine();
}

}  // namespace seeker
