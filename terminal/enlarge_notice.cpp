// The notice of a terminal too small for the screen, wrapped to fit it.
#include "terminal/enlarge_notice.h"

#include <algorithm>
#include <sstream>

namespace con {
namespace {

// From the fullest wording to the tersest; the last one is taken when none
// fits.
constexpr std::string_view kWordings[] = {kEnlargeNotice, "Enlarge the terminal to 80 x 25.",
                                          "Enlarge to 80 x 25", "80x25"};

std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= width) {
      lines.back() += ' ' + word;
      continue;
    }
    for (std::size_t at = 0; at < word.size(); at += width) lines.push_back(word.substr(at, width));
  }
  return lines;
}

}  // namespace

std::vector<std::string> enlargeNoticeLines(int width, int height) {
  if (width < 1 || height < 1) return {};
  const auto rows = static_cast<std::size_t>(height);
  std::vector<std::string> lines;
  for (std::string_view wording : kWordings) {
    lines = wrapped(wording, static_cast<std::size_t>(width));
    if (lines.size() <= rows) return lines;
  }
  lines.resize(rows);
  return lines;
}

}  // namespace con
