/*
 * Drives one screen model through a series of operations chosen by the input and tests each
 * against a picture taken before it. In every step checkScreen saves the cells, cursor, scroll
 * count and generation, empties the bell count, runs one operation and tests its own rules. Two
 * tests then close the step: row 25 must be unchanged unless the operation was allowed to touch
 * it, and the general invariants must hold. The model is carried over from step to step, so later
 * operations start from whatever cursor, colours and cells the earlier ones left.
 */
#pragma once
// The screen model's checks: its operations driven by arbitrary bytes, properties kept.
// Each print and scroll operation is followed by the properties it must keep.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/screen_model.h"
#include "fuzz/check.h"
#include "fuzz/check_screen_invariants.h"

namespace fuzzcheck {

namespace screen_detail {

using con::kColumns;
using con::kRows;
using con::kWindowRows;

// Rows 1 to 23 moved up from 2 to 24, row 24 blank in the current colours,
// row 25 as it was.
inline void requireScrolled(const con::ScreenModel& m, const Cells& before, const std::string& op) {
  const Cells now(m);
  // Stops at row 23, which must now hold the old row 24; row 24 has no source below it in the
  // window and is tested for blanks instead.
  for (int r = 1; r < kWindowRows; ++r)
    require(now.rowEquals(r, before, r + 1), op + ": the window did not move up by one row");
  require(rowBlank(m, kWindowRows, m.foreground(), m.background()),
          op + ": the new row 24 is not blank in the current colours");
  require(now.rowEquals(kRows, before, kRows), op + ": row 25 moved");
}

inline bool sameCells(const con::ScreenModel& m, const Cells& before) {
  Cells now(m);
  return now.cell == before.cell;
}

inline bool isControl(std::uint8_t ch) {
  return ch == 7 || ch == 9 || ch == 10 || ch == 11 || ch == 12 || ch == 13 ||
         (ch >= 28 && ch <= 31);
}

// One glyph written: the same as a line end first when past the end, then the
// cell at the cursor, and the cursor one to the right.
inline void requireGlyph(const con::ScreenModel& m, const Cells& before, int row, int column,
                         std::uint64_t scrolls, std::uint8_t ch, const std::string& op) {
  int r = row, c = column;
  // Column 81 means the last glyph filled the row and the line end is still owed. From row 10,
  // column 81, the glyph belongs in row 11, column 1, and the cursor ends in column 2. From row 24
  // or 25 the window scrolls first and the glyph lands in row 24.
  if (column > kColumns) {
    if (row >= kWindowRows) {
      require(m.scrollCount() == scrolls + 1, op + ": no scroll past the end of row 24 or 25");
      r = kWindowRows;
    } else {
      r = row + 1;
    }
    c = 1;
  }
  require(m.row() == r && m.column() == c + 1, op + ": cursor not one cell right of the glyph");
  const con::Cell& cell = m.at(r, c);
  require(cell.ch == ch && cell.fg == m.foreground() && cell.bg == m.background(),
          op + ": glyph or colours not in the cursor's cell");
  // After a scroll nearly every cell has moved, so this comparison makes sense only without one.
  if (m.scrollCount() == scrolls) {
    Cells now(m);
    // Puts the old cell back into the copy; if the glyph's cell was the only one changed, the copy
    // now equals the earlier picture.
    now.cell[r - 1][c - 1] = before.at(r, c);
    require(now.cell == before.cell, op + ": a cell other than the cursor's changed");
  }
}

inline std::string takeText(Bytes& in, std::size_t most) {
  std::string text;
  std::size_t n = std::min<std::size_t>(in.take() % (most + 1), in.left());
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(in.take());
  return text;
}

}  // namespace screen_detail

inline void checkScreen(const std::uint8_t* data, std::size_t size) {
  using namespace screen_detail;
  con::ScreenModel m;
  Bytes in(data, size);
  int steps = 0;
  // At most 999 operations are run; bytes left after that are not used.
  while (!in.empty() && ++steps < 1000) {
    const Cells before(m);
    const int row = m.row(), column = m.column();
    const std::uint64_t scrolls = m.scrollCount();
    const std::uint64_t generation = m.generation();
    // Each operation answers for its own bells only: what earlier ones rang
    // is taken (and was checked) before it.
    m.takeBells();
    // Gives 0 to 11; 11 has no case of its own and falls to the default, the reset.
    const int op = in.take() % 12;
    bool mayTouchRow25 = false;
    switch (op) {
      case 0: {  // print one character
        const std::uint8_t ch = in.take();
        const std::string name = "putChar(" + std::to_string(ch) + ")";
        // Uses the row from before the call: a character printed from row 25 may change that row,
        // while one printed from rows 1 to 24 may not.
        mayTouchRow25 = row == kRows;
        m.putChar(ch);
        if (ch == 7) {
          require(
              m.takeBells() == 1 && sameCells(m, before) && m.row() == row && m.column() == column,
              "putChar(7): the bell is counted and nothing else changes");
        } else if (ch == 9) {
          // Tab stops are columns 1, 9, 17 and so on: for column 17, (17 - 1) % 8 is 0.
          require(m.pastEnd() || (m.column() - 1) % 8 == 0, "putChar(9): not at a tab stop");
        } else if (ch == 10 || ch == 13) {
          // From row 24 or 25 the line end scrolls, and the cursor ends in row 24 either way, as
          // min(25 + 1, 24) is 24.
          if (row >= kWindowRows) requireScrolled(m, before, name);
          require(m.column() == 1 && m.row() == std::min(row + 1, kWindowRows),
                  name + ": not at column 1 of the next row");
        } else if (ch == 11) {
          require(m.row() == 1 && m.column() == 1 && sameCells(m, before), "putChar(11): not home");
        } else if (ch == 12) {
          require(m.row() == 1 && m.column() == 1, "putChar(12): not home");
          for (int r = 1; r <= kWindowRows; ++r)
            require(rowBlank(m, r, m.foreground(), m.background()),
                    "putChar(12): window not blank");
          require(Cells(m).rowEquals(kRows, before, kRows), "putChar(12): row 25 changed");
        } else if (ch >= 28 && ch <= 31) {
          require(sameCells(m, before), name + ": a cursor move changed a cell");
        } else {
          requireGlyph(m, before, row, column, scrolls, ch, name);
        }
        break;
      }
      case 1: {  // print any text
        mayTouchRow25 = row == kRows;
        const std::string text = takeText(in, 200);
        m.putText(text);
        // The count was emptied before this step, so it holds the bells of this text alone.
        require(m.takeBells() == std::count(text.begin(), text.end(), '\a'),
                "putText: not one bell counted for each character 7");
        break;
      }
      case 2: {  // print a text of plain glyphs: the fit rule
        std::string text = takeText(in, kColumns);
        // Maps any byte into 32 to 126, so no control character can move the cursor: byte 200
        // becomes 32 + 200 % 95 = 42.
        for (char& c : text) c = static_cast<char>(32 + static_cast<std::uint8_t>(c) % 95);
        mayTouchRow25 = row == kRows;
        m.putText(text);
        // An empty text must not even carry out an owed line end: a cursor in column 81 stays
        // there.
        if (text.empty()) {
          require(sameCells(m, before) && m.row() == row && m.column() == column,
                  "putText(\"\"): something changed");
          break;
        }
        const int length = static_cast<int>(text.size());
        int r = row, c = column;
        // A text that does not fit in the rest of the row moves whole to the next one. Column 71
        // leaves 80 + 1 - 71 = 10 cells, so 10 characters stay and 11 move. Column 81 leaves none.
        // From column 1 any text fits, as it has at most 80 characters.
        if (column != 1 && length > kColumns + 1 - column) {
          r = std::min(row + 1, kWindowRows);
          c = 1;
        }
        require(m.row() == r && m.column() == c + length, "putText: cursor not after the text");
        for (int i = 0; i < length; ++i)
          require(m.at(r, c + i).ch == static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]),
                  "putText: the text is not where the fit rule puts it");
        break;
      }
      case 3:
        m.endLine();
        if (row >= kWindowRows) {
          requireScrolled(m, before, "endLine");
          require(m.scrollCount() == scrolls + 1, "endLine: scroll not counted");
        } else {
          require(sameCells(m, before), "endLine: a cell changed");
        }
        require(m.row() == std::min(row + 1, kWindowRows) && m.column() == 1,
                "endLine: not at column 1 of the next row");
        break;
      case 4: {  // place the cursor, also out of range
        // Rows run from -3 to 28 and columns from -4 to 85, so both ends of each clamp are met.
        // Column 81 is clamped to 80: place cannot set the past-the-end state.
        const int r = in.take() % 32 - 3, c = in.take() % 90 - 4;
        m.place(r, c);
        require(m.row() == std::clamp(r, 1, kRows) && m.column() == std::clamp(c, 1, kColumns),
                "place: not clamped to the screen");
        require(sameCells(m, before), "place: a cell changed");
        break;
      }
      case 5:
        m.scrollWindow();
        requireScrolled(m, before, "scrollWindow");
        require(m.row() == row && m.column() == column, "scrollWindow: the cursor moved");
        // The scroll count must rise by exactly one; the generation only has to differ.
        require(m.scrollCount() == scrolls + 1 && m.generation() != generation,
                "scrollWindow: not counted");
        break;
      case 6:
        mayTouchRow25 = true;
        m.clear();
        for (int r = 1; r <= kRows; ++r)
          require(rowBlank(m, r, m.foreground(), m.background()), "clear: a row not blank");
        require(m.row() == 1 && m.column() == 1, "clear: cursor not home");
        break;
      case 7:
        // Unlike clear, this leaves mayTouchRow25 false, so the test after the switch also holds
        // row 25 to its old contents.
        m.clearWindow();
        for (int r = 1; r <= kWindowRows; ++r)
          require(rowBlank(m, r, m.foreground(), m.background()), "clearWindow: a row not blank");
        require(m.row() == 1 && m.column() == 1, "clearWindow: cursor not home");
        break;
      case 8: {
        // Foregrounds from -4 to 35 and backgrounds from -2 to 9 go past both limits of each
        // range.
        const int fg = in.take() % 40 - 4, bg = in.take() % 12 - 2;
        m.setColours(fg, bg);
        require(m.foreground() == std::clamp(fg, 0, 31) && m.background() == std::clamp(bg, 0, 7),
                "setColours: not clamped");
        require(sameCells(m, before), "setColours: a cell changed");
        break;
      }
      case 9: {
        const std::uint8_t ch = in.take();
        mayTouchRow25 = row == kRows;
        m.putGlyph(ch);
        requireGlyph(m, before, row, column, scrolls, ch, "putGlyph(" + std::to_string(ch) + ")");
        break;
      }
      case 10:
        m.stepBack();
        require(sameCells(m, before), "stepBack: a cell changed");
        // Only from column 1 may the row change, and then to column 80 of the row above.
        require(m.row() == row || (m.row() == row - 1 && m.column() == kColumns && column == 1),
                "stepBack: moved other than one cell back");
        break;
      default:
        mayTouchRow25 = true;
        m.reset();
        require(m.foreground() == 7 && m.background() == 0 && m.row() == 1 && m.column() == 1,
                "reset: not the set-up state");
        break;
    }
    if (!mayTouchRow25)
      require(Cells(m).rowEquals(kRows, before, kRows),
              "row 25 changed by operation " + std::to_string(op));
    checkScreenInvariants(m);
  }
  // 25 rows of 81 characters make 2025: the 80 cells and one more for each row.
  require(m.dumpText().size() == static_cast<std::size_t>(kRows * (kColumns + 1)),
          "dumpText: not 25 lines of 80 characters");
  (void)m.dump();
}

}  // namespace fuzzcheck
