// The index program's picture of a find on the screens: its rows in colour, strips side by side.
#include "seeker/screens/grid_screen.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "core/series.h"
#include "seeker/report/grid_text.h"
#include "seeker/screens/screen_colours.h"
#include "seeker/screens/screen_rows.h"

namespace seeker {

namespace {

constexpr int kStripGap = 3;  // blanks between two strips
constexpr int kPromptRow = con::kWindowRows;
const char* const kPrompt = "Hit a key to go back to the index.";

class GridScreen {
 public:
  GridScreen(con::Console& console, const Index& index, FindAt find)
      : c_(console),
        index_(index),
        find_(find),
        label_(static_cast<int>(std::to_string(index.plaintext().size()).size())) {}

  void show() {
    c_.setColours(14, 1);
    c_.clearScreen();
    for (const auto& row : wrapped(gridTitle(index_, find_))) heading(c_, row);
    const int width = index_.places(find_.word)[find_.place].skip;
    legend(width);
    const int top = c_.cursorRow() + 1;  // below the series' numbers
    const int rows = kPromptRow - top;
    const int stripWidth = label_ + 1 + 2 * width - 1;
    // As many strips as the width holds, and no more than the text fills.
    const auto letters = static_cast<long>(index_.plaintext().size());
    const long textRows = (letters + width - 1) / width;
    const int strips = static_cast<int>(
        std::clamp<long>((textRows + rows - 1) / rows, 1,
                         std::max(1, (kRowWidth + kStripGap) / (stripWidth + kStripGap))));
    const FindGrid grid = gridOf(index_, find_, strips * rows, rows);
    numbers(grid, strips, stripWidth);
    for (int r = 0; r < rows; ++r) {
      c_.placeCursor(top + r, 1);
      for (int s = 0; s < strips; ++s) {
        if (s > 0) c_.printBlanks(kStripGap);
        row(grid, s * rows + r);
      }
    }
    c_.placeCursor(kPromptRow, 1);
    c_.setColours(11, 1);
    c_.print(kPrompt);
    c_.setColours(14, 1);
    c_.waitKey();
  }

 private:
  void colours(CellColours k) { c_.setColours(k.fg, k.bg); }

  // "Rows of 4 letters, the series their columns: the find, other finds.", the last
  // two in their colours.
  void legend(int width) {
    c_.print("Rows of " + std::to_string(width) + " letters, the series their columns: ");
    colours(kFindColours);
    c_.print("the find");
    c_.setColours(14, 1);
    c_.print(", ");
    colours(kOtherFindColours);
    c_.print("other finds");
    c_.setColours(14, 1);
    c_.printLine(".");
  }

  // Each strip's series numbers over its letters.
  void numbers(const FindGrid& grid, int strips, int stripWidth) {
    std::string line;
    for (int s = 0; s < strips; ++s) {
      if (s > 0) line += std::string(kStripGap, ' ');
      std::string strip(static_cast<std::size_t>(label_ + 1), ' ');
      for (int c = 1; c <= grid.width; ++c) strip += std::to_string(c) + (c < 10 ? " " : "");
      strip.resize(static_cast<std::size_t>(stripWidth), ' ');
      line += strip;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    heading(c_, line);
  }

  // Row r of the window: its first letter's position, then its letters; nothing past the
  // text's end.
  void row(const FindGrid& grid, int r) {
    const long size = static_cast<long>(index_.plaintext().size());
    const int stripWidth = label_ + 1 + 2 * grid.width - 1;
    if (grid.position(r, 0) > size) return c_.printBlanks(stripWidth);
    const std::string at = std::to_string(grid.position(r, 0));
    c_.setColours(11, 1);
    c_.print(std::string(static_cast<std::size_t>(label_) - at.size(), ' ') + at + " ");
    for (int c = 0; c < grid.width; ++c) {
      if (c > 0) {
        c_.setColours(14, 1);
        c_.print(" ");
      }
      if (grid.position(r, c) > size) {
        c_.setColours(14, 1);
        c_.print(" ");
        continue;
      }
      const Mark mark = grid.mark(r, c);
      const char letter = grid.letter(r, c);
      if (mark == Mark::None) {
        c_.setColours(14, 1);
        c_.print(std::string(1, core::seriesItem(letter)));
      } else {
        colours(mark == Mark::Find ? kFindColours : kOtherFindColours);
        c_.print(std::string(1, letter));
      }
    }
    c_.setColours(14, 1);
  }

  con::Console& c_;
  const Index& index_;
  const FindAt find_;
  const int label_;  // columns of a row's position
};

}  // namespace

void showGrid(con::Console& console, const Index& index, FindAt find) {
  GridScreen(console, index, find).show();
}

}  // namespace seeker
