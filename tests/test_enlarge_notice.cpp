// The enlarge notice wrapped to the terminal's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/enlarge_notice.h"

namespace {

using Lines = std::vector<std::string>;

TEST(EnlargeNotice, WrapsAtBlanksAndFallsBackToShorterWordings) {
  struct Case {
    int width, height;
    Lines lines;
  };
  // The full wording is 63 characters long: it fits one row at width 63, while at 62 it would need
  // two, so a height of 1 falls back to the 32 characters of the next wording. If even the
  // shortest is too tall, its first rows are kept; a width of 0 gives no lines.
  const Case cases[] = {
      {80, 24, {"Please enlarge the terminal to at least 80 columns and 25 rows."}},
      {63, 1, {"Please enlarge the terminal to at least 80 columns and 25 rows."}},
      {60, 15, {"Please enlarge the terminal to at least 80 columns and 25", "rows."}},
      {40, 10, {"Please enlarge the terminal to at least", "80 columns and 25 rows."}},
      {62, 1, {"Enlarge the terminal to 80 x 25."}},
      {12, 4, {"Enlarge the", "terminal to", "80 x 25."}},
      {8, 3, {"Enlarge", "to 80 x", "25"}},
      {3, 2, {"80x", "25"}},
      {3, 1, {"80x"}},
      {0, 5, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(con::enlargeNoticeLines(c.width, c.height), c.lines) << c.width << " x " << c.height;
  }
}

}  // namespace
