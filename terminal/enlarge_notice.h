#pragma once
// The notice a terminal too small for the 80 x 25 screen shows, in lines that
// fit the terminal.
#include <string>
#include <string_view>
#include <vector>

namespace con {

inline constexpr std::string_view kEnlargeNotice =
    "Please enlarge the terminal to at least 80 columns and 25 rows.";

// The notice wrapped at blanks into lines of at most `width` characters, in
// at most `height` lines: the whole wording where it fits, else a shorter one
// that still names 80 and 25 (a word longer than the line is broken, and what
// does not fit at all is cut).
std::vector<std::string> enlargeNoticeLines(int width, int height);

}  // namespace con
