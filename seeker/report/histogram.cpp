// The index program's histogram of the controls' totals, the text's marked.
#include "seeker/report/histogram.h"

#include <algorithm>

#include "seeker/report/formatted.h"

namespace seeker {

std::vector<std::string> histogramLines(const std::vector<std::int64_t>& totals, std::int64_t text,
                                        int width, int rows) {
  if (totals.empty() || rows < 1) return {};
  const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
  const std::int64_t from = std::min(*low, text), to = std::max(*high, text);
  const std::int64_t span = to - from + 1;
  const std::int64_t step = (span + rows - 1) / rows;  // totals per bar, at least 1
  const auto bars = static_cast<std::size_t>((span + step - 1) / step);
  std::vector<long> counts(bars, 0);
  for (auto t : totals) ++counts[static_cast<std::size_t>((t - from) / step)];
  const auto textBar = static_cast<std::size_t>((text - from) / step);
  const long most = *std::max_element(counts.begin(), counts.end());

  auto range = [&](std::size_t bar) {
    const std::int64_t first = from + static_cast<std::int64_t>(bar) * step;
    const std::int64_t last = std::min(to, first + step - 1);
    return first == last ? std::to_string(first)
                         : std::to_string(first) + "-" + std::to_string(last);
  };
  std::size_t rangeWidth = 0;
  for (std::size_t bar = 0; bar < bars; ++bar) rangeWidth = std::max(rangeWidth, range(bar).size());
  const std::string mark = " <- the text (" + std::to_string(text) + ")";
  const int countWidth = static_cast<int>(std::to_string(most).size());
  const int room = std::max(
      1, width - static_cast<int>(rangeWidth) - 3 - countWidth - 1 - static_cast<int>(mark.size()));

  std::vector<std::string> lines;
  for (std::size_t bar = 0; bar < bars; ++bar) {
    const long length = most == 0 ? 0 : (counts[bar] * room + most - 1) / most;
    std::string line =
        formatted("%*s |", static_cast<int>(rangeWidth), range(bar).c_str()) +
        (length > 0 ? " " + std::string(static_cast<std::size_t>(length), '#') : "") +
        formatted(" %ld", counts[bar]);
    if (bar == textBar) line += mark;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace seeker
