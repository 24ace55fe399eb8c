// Rows of the index program's screens: breaking a long text into rows that fit.
#include "seeker/screens/screen_rows.h"

#include <algorithm>

#include "console/console.h"

namespace seeker {

Rows wrapped(std::string_view text, int indent) {
  const std::size_t lead = static_cast<std::size_t>(std::clamp(indent, 0, kRowWidth / 2));
  Rows rows;
  std::size_t room = kRowWidth;
  for (bool first = true;; first = false) {
    const std::string start = first ? "" : std::string(lead, ' ');
    if (text.size() <= room) {
      rows.push_back(start + std::string(text));
      return rows;
    }
    // The row's letters start after any blanks that lead it; a break is
    // looked for only after them, so that no row is blank.
    const std::size_t letters = std::min(text.find_first_not_of(' '), room);
    std::size_t end = room;   // where this row's text ends
    std::size_t next = room;  // where the next row's text starts
    const std::size_t blank = text.rfind(' ', room);
    // A run of letters too long for any row is broken where this row ends,
    // rather than left to start a row of its own.
    const auto runAfter = [&](std::size_t from) {
      return std::min(text.find(' ', from), text.size()) - from;
    };
    if (blank != std::string_view::npos && blank > letters) {
      const std::size_t after = text.find_first_not_of(' ', blank);
      if (after == std::string_view::npos || runAfter(after) <= kRowWidth - lead) {
        end = text.find_last_not_of(' ', blank) + 1;
        next = after;
      }
    }
    rows.push_back(start + std::string(text.substr(0, end)));
    if (next == std::string_view::npos) return rows;
    text.remove_prefix(next);
    room = kRowWidth - lead;
  }
}

void printRows(con::Console& console, const Rows& rows) {
  for (const auto& row : rows) console.printLine(row);
}

}  // namespace seeker
