// The in-memory 80 x 25 colour text screen with the DOS console's rules.
#include "console/screen_model.h"

#include <algorithm>
#include <cstdio>

namespace con {

ScreenModel::ScreenModel() { reset(); }

const Cell& ScreenModel::at(int row, int column) const {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  return cells_[row - 1][column - 1];
}

int ScreenModel::cursorRow() const {
  if (!pastEnd()) return row_;
  return row_ < kWindowRows ? row_ + 1 : kWindowRows;
}

int ScreenModel::cursorColumn() const { return pastEnd() ? 1 : column_; }

void ScreenModel::setColours(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 7);
}

void ScreenModel::reset() {
  fg_ = 7;
  bg_ = 0;
  clear();
}

void ScreenModel::blankRow(int row) {
  for (auto& cell : cells_[row - 1])
    cell = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void ScreenModel::clear() {
  for (int r = 1; r <= kRows; ++r) blankRow(r);
  row_ = 1;
  column_ = 1;
  ++generation_;
}

void ScreenModel::clearWindow() {
  for (int r = 1; r <= kWindowRows; ++r) blankRow(r);
  row_ = 1;
  column_ = 1;
  ++generation_;
}

void ScreenModel::place(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void ScreenModel::scrollWindow() {
  for (int r = 1; r < kWindowRows; ++r) cells_[r - 1] = cells_[r];
  blankRow(kWindowRows);
  ++scrolls_;
  ++generation_;
}

// Down one row to column 1; from row 24 (or row 25) the text window scrolls.
void ScreenModel::lineFeed() {
  if (row_ >= kWindowRows) {
    scrollWindow();
    row_ = kWindowRows;
  } else {
    ++row_;
  }
  column_ = 1;
}

void ScreenModel::endLine() { lineFeed(); }

void ScreenModel::putGlyph(std::uint8_t ch) {
  if (pastEnd()) lineFeed();
  cells_[row_ - 1][column_ - 1] =
      Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  ++column_;
  ++generation_;
}

void ScreenModel::putChar(std::uint8_t ch) {
  switch (ch) {
    case 7:  // the bell is the console's business; the model shows nothing
      ++bells_;
      return;
    case 9:
      do putGlyph(' ');
      while (!pastEnd() && (column_ - 1) % 8 != 0);
      return;
    case 10:
    case 13:
      lineFeed();
      return;
    case 11:
      place(1, 1);
      return;
    case 12:
      clearWindow();
      return;
    case 28:
      if (column_ < kColumns) ++column_;
      return;
    case 29:
      if (column_ > 1) column_ = std::min(column_ - 1, kColumns);
      return;
    case 30:
      if (row_ > 1) --row_;
      return;
    case 31:
      if (row_ < kWindowRows) ++row_;
      return;
    default:
      putGlyph(ch);
  }
}

// The fit rule: a text longer than the rest of the row starts on the next
// row first, unless the cursor stands in column 1.  Past the end of a row
// the cursor counts as column 1 of the next row: the first glyph wraps by
// itself there, and a control character acts from where the cursor is.
void ScreenModel::putText(std::string_view text) {
  if (text.empty()) return;
  if (cursorColumn() != 1 && static_cast<int>(text.size()) > kColumns + 1 - column_) lineFeed();
  for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void ScreenModel::stepBack() {
  if (column_ > 1) {
    column_ = std::min(column_ - 1, kColumns);
  } else if (row_ > 1) {
    --row_;
    column_ = kColumns;
  }
}

int ScreenModel::takeBells() {
  int n = bells_;
  bells_ = 0;
  return n;
}

std::string ScreenModel::rowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[std::clamp(row, 1, kRows) - 1])
    text += (cell.ch >= 32 && cell.ch < 127) ? static_cast<char>(cell.ch) : '.';
  return text;
}

std::string ScreenModel::dumpText() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += rowText(r) + "\n";
  return out;
}

// Rows as "NN|text|", then per row its colour runs as "from-to fg/bg",
// then the cursor.  Characters outside printable ASCII show as '.'.
std::string ScreenModel::dump() const {
  std::string out;
  char buf[64];
  for (int r = 1; r <= kRows; ++r) {
    std::snprintf(buf, sizeof buf, "%02d|", r);
    out += buf + rowText(r) + "|\n";
  }
  for (int r = 1; r <= kRows; ++r) {
    std::snprintf(buf, sizeof buf, "%02d:", r);
    out += buf;
    const auto& row = cells_[r - 1];
    int start = 0;
    for (int c = 1; c <= kColumns; ++c) {
      if (c == kColumns || row[c].fg != row[start].fg || row[c].bg != row[start].bg) {
        std::snprintf(buf, sizeof buf, " %d-%d %d/%d", start + 1, c, row[start].fg, row[start].bg);
        out += buf;
        start = c;
      }
    }
    out += "\n";
  }
  std::snprintf(buf, sizeof buf, "cursor %d,%d%s\n", row_, std::min(column_, kColumns),
                pastEnd() ? " past-end" : "");
  out += buf;
  return out;
}

}  // namespace con
