// The index program's paragraphs: text broken at blanks into lines that fit a row.
#include "seeker/report/paragraph.h"

#include <ostream>
#include <string>

namespace seeker {

void writeParagraph(std::ostream& out, std::string_view text) {
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::string_view word =
        text.substr(at, (blank == std::string_view::npos ? text.size() : blank) - at);
    if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
      out << line << '\n';
      line.clear();
    }
    if (!word.empty()) line += (line.empty() ? "" : " ") + std::string(word);
    if (blank == std::string_view::npos) break;
    at = blank + 1;
  }
  if (!line.empty()) out << line << '\n';
}

}  // namespace seeker
