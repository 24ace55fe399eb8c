#pragma once
// What holds for the screen model after any sequence of its operations.
#include <array>
#include <string>

#include "console/screen_model.h"
#include "fuzz/check.h"

namespace fuzzcheck {

// What holds for the screen model after any sequence of operations.
inline void checkScreenInvariants(const con::ScreenModel& m) {
  require(m.row() >= 1 && m.row() <= con::kRows, "cursor row out of the screen");
  require(m.column() >= 1 && m.column() <= con::kColumns + 1, "cursor column out of the screen");
  require(m.pastEnd() == (m.column() == con::kColumns + 1),
          "past-the-end state disagrees with the column");
  require(m.cursorRow() >= 1 && m.cursorRow() <= con::kRows,
          "reported cursor row out of the screen");
  require(m.cursorColumn() >= 1 && m.cursorColumn() <= con::kColumns,
          "reported cursor column out of the screen");
  require(m.foreground() >= 0 && m.foreground() <= 31, "foreground out of range");
  require(m.background() >= 0 && m.background() <= 7, "background out of range");
}

// A copy of every cell, to compare before and after an operation.
struct Cells {
  std::array<std::array<con::Cell, con::kColumns>, con::kRows> cell{};
  explicit Cells(const con::ScreenModel& m) {
    for (int r = 1; r <= con::kRows; ++r)
      for (int c = 1; c <= con::kColumns; ++c) cell[r - 1][c - 1] = m.at(r, c);
  }
  const con::Cell& at(int r, int c) const { return cell[r - 1][c - 1]; }
  bool rowEquals(int r, const Cells& other, int otherRow) const {
    return cell[r - 1] == other.cell[otherRow - 1];
  }
};

inline bool rowBlank(const con::ScreenModel& m, int r, int fg, int bg) {
  for (int c = 1; c <= con::kColumns; ++c) {
    const con::Cell& cell = m.at(r, c);
    if (cell.ch != ' ' || cell.fg != fg || cell.bg != bg) return false;
  }
  return true;
}

}  // namespace fuzzcheck
