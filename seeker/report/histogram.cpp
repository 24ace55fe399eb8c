// The index program's histogram of the controls' totals, the text's marked.
#include "seeker/report/histogram.h"

#include <algorithm>

#include "seeker/report/formatted.h"

namespace seeker {

// Divides the stretch from the smallest total to the largest into equal steps, then drops each
// total into its bar by division. The map is in order of its keys, so its ends are the extremes;
// the text's total widens the stretch when it lies outside them.
std::vector<HistogramBar> histogramBars(const Totals& totals, std::int64_t text, int rows) {
  if (totals.empty() || rows < 1) return {};
  const std::int64_t from = std::min(totals.begin()->first, text);
  const std::int64_t to = std::max(totals.rbegin()->first, text);
  const std::int64_t span = to - from + 1;
  // Rounded up, so that the bars never exceed `rows`: totals 10 to 40 in 15 rows span 31, giving
  // steps of 3 and 11 bars, the last one holding 40 alone.
  const std::int64_t step = (span + rows - 1) / rows;  // totals per bar, at least 1
  std::vector<HistogramBar> bars(static_cast<std::size_t>((span + step - 1) / step));
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    bars[bar].first = from + static_cast<std::int64_t>(bar) * step;
    bars[bar].last = std::min(to, bars[bar].first + step - 1);
  }
  for (const auto& [t, times] : totals)
    bars[static_cast<std::size_t>((t - from) / step)].controls += static_cast<long>(times);
  bars[static_cast<std::size_t>((text - from) / step)].text = true;
  return bars;
}

std::vector<std::string> histogramLines(const Totals& totals, std::int64_t text, int width,
                                        int rows) {
  const std::vector<HistogramBar> bars = histogramBars(totals, text, rows);
  if (bars.empty()) return {};
  long most = 0;
  for (const auto& bar : bars) most = std::max(most, bar.controls);

  auto range = [](const HistogramBar& bar) {
    return bar.first == bar.last ? std::to_string(bar.first)
                                 : std::to_string(bar.first) + "-" + std::to_string(bar.last);
  };
  std::size_t rangeWidth = 0;
  for (const auto& bar : bars) rangeWidth = std::max(rangeWidth, range(bar).size());
  const std::string mark = " <- the text (" + std::to_string(text) + ")";
  const int countWidth = static_cast<int>(std::to_string(most).size());
  // The 3 is the " |" and the blank before the bar, the 1 the blank before the count. At least one
  // column is kept for the bar, even if a small `width` is then exceeded.
  const int room = std::max(
      1, width - static_cast<int>(rangeWidth) - 3 - countWidth - 1 - static_cast<int>(mark.size()));

  std::vector<std::string> lines;
  for (const auto& bar : bars) {
    // Rounded up, so that a single control still shows: with room 40 and most 200, 1 control gives
    // 239 / 200 = 1 mark, and 200 controls give 40.
    const long length = most == 0 ? 0 : (bar.controls * room + most - 1) / most;
    std::string line =
        formatted("%*s |", static_cast<int>(rangeWidth), range(bar).c_str()) +
        (length > 0 ? " " + std::string(static_cast<std::size_t>(length), '#') : "") +
        formatted(" %ld", bar.controls);
    if (bar.text) line += mark;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace seeker
