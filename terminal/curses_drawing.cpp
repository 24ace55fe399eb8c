// The screen model drawn through curses: cells, hardware scrolls, the notice row, the plain text.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/glyphs.h"
#include "terminal/curses_parts.h"
#include "terminal/curses_terminal.h"

namespace con {
namespace {

// The lead byte takes the top bits, each following byte six more: U+2588 becomes E2 96 88.
void appendUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool CursesTerminal::largeEnough() const { return LINES >= kRows && COLS >= kColumns; }

void CursesTerminal::drawCell(int row, int column, const Cell& cell) {
  wchar_t text[2] = {static_cast<wchar_t>(unicode_ ? glyphUnicode(cell.ch)
                                                   : static_cast<char32_t>(glyphAscii(cell.ch))),
                     L'\0'};
  attr_t attrs = A_NORMAL;
  short pair = 0;
  // The low four bits are the colour and 16 adds blinking: 30 is colour 14, blinking.
  const int fg = cell.fg & 15;
  if (colour_) {
    pair = pairFor(fg, cell.bg);
    // Without bright_, colours 8 to 15 are told from the lower eight by bold.
    if (!bright_ && fg >= 8) attrs |= A_BOLD;
  } else {
    // Without colour, a background other than 0 is shown as reverse video.
    if (cell.bg != 0) attrs |= A_REVERSE;
    if (fg >= 8) attrs |= A_BOLD;
  }
  if (cell.fg >= 16) attrs |= A_BLINK;
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot wrap) but is drawn.
  mvwadd_wch(stdscr, row, column, &cc);
}

void CursesTerminal::paintBlank(int row, int from, int to) {
  const Cell black{' ', 0, 0};
  for (int c = from; c < to; ++c) drawCell(row, c, black);
}

void CursesTerminal::drawModel(const ScreenModel& model) {
  if (!largeEnough()) waitUntilLargeEnough();
  const int cursorRow = std::clamp(model.cursorRow(), 1, kRows);
  const int cursorColumn = std::clamp(model.cursorColumn(), 1, kColumns);
  // A moved cursor is news even when no cell changed.
  if (synced_ && last_ == &model && model.generation() == lastGeneration_ &&
      cursorRow == lastRow_ && cursorColumn == lastColumn_)
    return;

  if (!synced_ || last_ != &model) {
    // The shadow holds what was last drawn in each cell; marked invalid, the model's cells are all
    // drawn again below, while the area outside its rows and columns is blanked here.
    for (auto& row : shadow_)
      for (auto& s : row) s.valid = false;
    for (int r = 0; r < LINES; ++r) paintBlank(r, r < kRows ? kColumns : 0, COLS);
  } else if (std::uint64_t k = model.scrollCount() - lastScrolls_; k > 0 && k < kWindowRows) {
    // Scroll the text window on the terminal as the model did, so that the
    // update below is a hardware scroll and the few new cells, not a repaint.
    const int n = static_cast<int>(k);
    // Scrolling is allowed for this one call and the region set back afterwards; left on, writing
    // the bottom-right cell would scroll the screen.
    scrollok(stdscr, TRUE);
    wsetscrreg(stdscr, 0, kWindowRows - 1);
    wscrl(stdscr, n);
    wsetscrreg(stdscr, 0, LINES - 1);
    scrollok(stdscr, FALSE);
    // Going down from the top, each row is read before it is overwritten: with n = 2, row 0 takes
    // row 2. The last n rows have no source and are redrawn.
    for (int r = 0; r < kWindowRows; ++r) {
      if (r + n < kWindowRows) {
        shadow_[r] = shadow_[r + n];
      } else {
        for (auto& s : shadow_[r]) s.valid = false;
        paintBlank(r, kColumns, COLS);
      }
    }
  }

  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const Cell& cell = model.at(r + 1, c + 1);
      Shadow& s = shadow_[r][c];
      if (s.valid && s.cell == cell) continue;
      drawCell(r, c, cell);
      s.cell = cell;
      s.valid = true;
    }
  }
  if (!notice_.empty()) {
    // Over the model's bottom row, which is drawn again once it has gone.
    const Cell grey{' ', 7, 0};
    for (int c = 0; c < kColumns; ++c) {
      Cell cell = grey;
      if (static_cast<std::size_t>(c) < notice_.size())
        cell.ch = static_cast<std::uint8_t>(notice_[c]);
      drawCell(kRows - 1, c, cell);
      // The shadow no longer tells what stands here, so the next drawing puts the model's cell
      // back.
      shadow_[kRows - 1][c].valid = false;
    }
  }
  // Placed after the cells, since drawing them moves the cursor; the model counts from 1, curses
  // from 0.
  wmove(stdscr, cursorRow - 1, cursorColumn - 1);
  wrefresh(stdscr);
  synced_ = true;
  last_ = &model;
  lastGeneration_ = model.generation();
  lastScrolls_ = model.scrollCount();
  lastRow_ = cursorRow;
  lastColumn_ = cursorColumn;
}

void CursesTerminal::resized() {
  synced_ = false;
  // Makes the next refresh repaint the whole terminal instead of the differences.
  clearok(curscr, TRUE);
  // last_ is used here after the drawModel call that set it has returned, so that model must still
  // be alive.
  if (last_ != nullptr) drawModel(*last_);
}

void CursesTerminal::present(const ScreenModel& model, bool writing) {
  if (screen_ == nullptr || suspended_) return;
  drawModel(model);
  if (stopIfAsked()) resized();
  // Comes after the drawing, and may leave by BreakRequested when a break key was typed.
  if (writing) checkHold();
}

std::string CursesTerminal::plainText(const ScreenModel& model) const {
  std::string text;
  std::size_t keep = 0;  // length up to the last row with text
  for (int r = 1; r <= kRows; ++r) {
    std::string line;
    std::size_t used = 0;
    for (int c = 1; c <= kColumns; ++c) {
      const std::uint8_t ch = model.at(r, c).ch;
      if (unicode_) {
        appendUtf8(line, glyphUnicode(ch));
      } else {
        line += glyphAscii(ch);
      }
      // Characters 0 and 255 count as blank like the space. used is a length in bytes taken after
      // a whole character, so the cut below does not split a UTF-8 sequence.
      if (ch != ' ' && ch != 0 && ch != 255) used = line.size();
    }
    line.resize(used);
    text += line;
    if (used > 0) keep = text.size();
    text += '\n';
  }
  // Text on rows 1 and 3 alone gives three lines, the second empty; a blank screen gives an empty
  // string.
  text.resize(keep);
  if (keep > 0) text += '\n';
  return text;
}

}  // namespace con
