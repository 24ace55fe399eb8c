#pragma once
// The index program's histogram of the controls' totals, the text's marked.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace seeker {

// One bar: a range of totals, from `first` to `last`, and the controls whose total is in it.
struct HistogramBar {
  std::int64_t first = 0, last = 0;
  long controls = 0;
  bool text = false;  // the text's total is in the range
};

// At most `rows` bars of equal ranges of totals, from the smallest to the largest of the
// controls' totals and the text's; `totals` holds each total with the number of controls
// that gave it.
using Totals = std::map<std::int64_t, std::uint64_t>;
std::vector<HistogramBar> histogramBars(const Totals& totals, std::int64_t text, int rows = 15);

// The bars as lines of at most `width` characters: the range, the bar, the number of
// controls; the text's range says "<- the text" and its total.
std::vector<std::string> histogramLines(const Totals& totals, std::int64_t text, int width = 78,
                                        int rows = 15);

}  // namespace seeker
