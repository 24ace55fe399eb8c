#pragma once
// The in-memory 80 x 25 colour text screen with the DOS console's rules.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace con {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kWindowRows = 24;  // the text window; row 25 lies outside it

// One character cell: a code page 437 character code and its colours.
// fg is 0 to 15, plus 16 when the character blinks; bg is 0 to 7.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// The in-memory 80 x 25 colour text screen with the DOS console's rules:
// the cursor (with its past-the-end state after column 80), the current
// colours, the text window of rows 1 to 24, wrapping, scrolling and the
// control characters.  Rows and columns count from 1.
class ScreenModel {
 public:
  ScreenModel();

  const Cell& at(int row, int column) const;
  int row() const { return row_; }
  int column() const { return column_; }  // 81 while past the end of a row
  bool pastEnd() const { return column_ > kColumns; }

  // The cursor as the console reports it: past the end counts as the next
  // row, column 1.
  int cursorRow() const;
  int cursorColumn() const;

  int foreground() const { return fg_; }
  int background() const { return bg_; }
  void setColours(int fg, int bg);

  void reset();        // set up the screen: all blank in 7 on 0, cursor home
  void clear();        // all 25 rows blank in the current colours
  void clearWindow();  // rows 1 to 24 blank, row 25 kept
  void place(int row, int column);

  // One character with the control-character rules (7, 9, 10, 11, 12, 13,
  // 28 to 31); every other code shows its glyph.
  void putChar(std::uint8_t ch);
  // One character shown as its glyph whatever its code (typed echo).
  void putGlyph(std::uint8_t ch);
  // A text item with the fit rule: when longer than the rest of the row and
  // the cursor is not in column 1, it starts on the next row.
  void putText(std::string_view text);
  void endLine();
  void scrollWindow();

  // Step the cursor one cell back (for the line editor's Backspace).
  void stepBack();

  // Bells (character 7) printed since the last call; the console sounds them.
  int takeBells();

  // Renderer support: how many times the text window has scrolled up since
  // the model was made, and a generation count that changes with every edit.
  std::uint64_t scrollCount() const { return scrolls_; }
  std::uint64_t generation() const { return generation_; }

  // A readable dump of text and colours, for golden files.
  std::string dumpText() const;        // 25 lines of 80 characters
  std::string dump() const;            // text, then per row the colour runs
  std::string rowText(int row) const;  // the 80 characters of one row

 private:
  void advance();
  void lineFeed();
  void blankRow(int row);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  std::uint64_t scrolls_ = 0;
  std::uint64_t generation_ = 0;
  int bells_ = 0;
};

}  // namespace con
