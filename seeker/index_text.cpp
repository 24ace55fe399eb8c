// The index program's index as text: its lines, figures and phrases, on screen and in files.
#include "seeker/index_text.h"

#include <algorithm>

#include "core/series.h"
#include "seeker/formatted.h"

namespace seeker {

namespace {

constexpr int kAround = 3;  // letters shown either side of a find

std::string way(Direction d) { return d == Direction::Forwards ? "forwards" : "backwards"; }

int wordColumn(const IndexRun& run) {
  std::size_t width = 4;
  for (const auto& w : run.words) width = std::max(width, w.word.size());
  return static_cast<int>(width);
}

std::string placeLine(const IndexRun& run, int width, const WordFinds& w, const Occurrence& o) {
  return formatted("%-*s %4d %6d %-12s %6d %8d %-9s ", width, w.word.c_str(), o.skip, o.series,
                   core::seriesHeading(o.skip, o.series).c_str(), letterInSeries(o), o.position,
                   way(o.direction).c_str()) +
         seriesContext(run.plaintext, o, static_cast<int>(w.word.size()));
}

std::string totalsLine(int width, const WordFinds& w) {
  std::string line = formatted("%-*s %6d %10s %8s", width, w.word.c_str(), w.tally.total(),
                               formatFigure(w.expected).c_str(), formatRatio(w.ratio()).c_str());
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n)
    line += formatted(" %5d %5d", w.tally.at(n, Direction::Forwards),
                      w.tally.at(n, Direction::Backwards));
  return line;
}

std::string totalsHeader(int width) {
  std::string line = formatted("%-*s %6s %10s %8s", width, "Word", "Found", "Expected", "Ratio");
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    const std::string skip = std::to_string(n);
    line += formatted(" %5s %5s", (skip + "f").c_str(), (skip + "b").c_str());
  }
  return line;
}

}  // namespace

std::string lettersPhrase(long n) { return std::to_string(n) + (n == 1 ? " letter" : " letters"); }
std::string placesPhrase(long n) { return std::to_string(n) + (n == 1 ? " place" : " places"); }

std::string formatFigure(double value) {
  if (value == 0) return "0";
  // More digits would be rounding noise: a figure expected by chance is a
  // model's estimate, and so is any ratio to it.
  const std::string text = formatted("%.3g", value);
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  // printf writes the power of ten as e+15 or e-07; e15 and e-7 say the same.
  return text.substr(0, e + 1) + std::to_string(std::stoi(text.substr(e + 1)));
}

std::string formatRatio(std::optional<double> ratio) { return ratio ? formatFigure(*ratio) : "-"; }

std::string seriesContext(std::string_view plaintext, const Occurrence& o, int wordLength) {
  const int seriesLength = (static_cast<int>(plaintext.size()) - o.series) / o.skip + 1;
  // The find's letters as they stand in the line, from index `first`.
  const int first =
      letterInSeries(o) - 1 - (o.direction == Direction::Backwards ? wordLength - 1 : 0);
  const int from = std::max(0, first - kAround);
  const int to = std::min(seriesLength, first + wordLength + kAround);
  std::string context;
  for (int j = from; j < to; ++j) {
    const char c = plaintext[static_cast<std::size_t>(o.series - 1 + j * o.skip)];
    const bool inFind = j >= first && j < first + wordLength;
    if (j == first) context += '[';
    context += inFind ? c : core::seriesItem(c);
    if (j == first + wordLength - 1) context += ']';
    if (j + 1 < to) context += ' ';
  }
  return context;
}

std::string indexTitle(const IndexRun& run) {
  std::string title = "Diskfile " + run.diskfile + ": " +
                      lettersPhrase(static_cast<long>(run.plaintext.size())) +
                      (run.reversed ? ", reversed" : "") + ". Seeking ";
  if (run.words.size() == 1 && run.wordList.empty()) return title + run.words.front().word + ".";
  title += std::to_string(run.words.size()) + (run.words.size() == 1 ? " word" : " words");
  if (!run.wordList.empty()) title += " of " + run.wordList;
  return title + (run.byRatio ? ", by found/expected." : ".");
}

std::string indexText(const IndexRun& run) {
  const int width = wordColumn(run);
  std::string text = indexTitle(run) + "\n";
  text += formatted("%-*s %4s %6s %-12s %6s %8s %-9s %s", width, "Word", "Skip", "Series",
                    "Heading", "Letter", "Position", "Direction", "Context") +
          "\n";
  for (const auto& w : run.words)
    for (const auto& o : w.places) text += placeLine(run, width, w, o) + "\n";
  text += "\n" + totalsHeader(width) + "\n";
  for (const auto& w : run.words) text += totalsLine(width, w) + "\n";
  return text;
}

}  // namespace seeker
