// The index program's text of the controls: figures, Holm's correction, other texts.
#include "seeker/report/controls_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>

#include "core/quoted.h"
#include "seeker/engine/statistics.h"
#include "seeker/report/formatted.h"
#include "seeker/report/histogram.h"
#include "seeker/report/index_text.h"
#include "seeker/report/paragraph.h"

namespace seeker {

namespace {

// Writes what the control tests say about an index: how its counts compare with those of shuffled
// texts or of similar words, and how it ranks among other texts. For one test, writeFigures builds
// the prose in a fixed order: the heading, the result, the same test on other texts, and what so
// many controls can show at all. testText collects that prose as lines and adds the histogram, and
// writeAgainstChance prints both for the tests that ran. The arrays of a ControlRun are indexed by
// word number, and its `tested` marks the words whose figures count.
constexpr std::size_t kNamedPasses = 20;  // of the words that pass Holm's rule, those named

// In a matched run a control is a whole list of substitute words, not a shuffled text, and the
// phrase says which.
std::string controlsPhrase(const ControlRun& run) {
  const long n = run.controls;
  if (run.kind == ControlKind::Matched)
    return std::to_string(n) + (n == 1 ? " control list" : " control lists");
  return std::to_string(n) + (n == 1 ? " control" : " controls");
}

std::string foundOverExpected(std::uint64_t found, double expected) {
  return std::to_string(found) + "/" + formatFigure(expected);
}

// "1 word stands", "3 words stand": a number of words and a verb that agrees.
std::string wordsThat(std::size_t n, const char* one, const char* many) {
  return wordsPhrase(static_cast<long>(n)) + " " + (n == 1 ? one : many);
}

// The heading of a test and the lines that say what it holds the text against.
void writeHeading(std::ostream& out, const ControlRun& run) {
  out << '\n';
  if (run.kind == ControlKind::Shuffles) {
    writeParagraph(out, "Against independent letters: " + controlsPhrase(run) +
                            ", the letters shuffled (seed " + std::to_string(run.seed) + ").");
    writeParagraph(out,
                   "A natural text often beats this test where nothing is planted: its letters "
                   "are not independent.  p = (r + 1) / (N + 1), r: the controls with at least "
                   "as many finds.");
    // The band notes below concern matched words only, so the shuffles end here.
    return;
  }
  // A word's p and the list's p rest on different comparisons, the words of its band and the
  // control lists, which is why the paragraph defines both. With r = 4 of a band of 199, p = 5 /
  // 200 = 0.025.
  const BandNotes& b = run.bands;
  writeParagraph(out,
                 "Is it more than chance? Against other words like them: each word stands "
                 "among its band, the " +
                     std::to_string(b.band) + " words of " + b.dictionary +
                     " of its length nearest it in expected count in this text, sought "
                     "the same way in the same text; the list's total against " +
                     controlsPhrase(run) + " (seed " + std::to_string(run.seed) +
                     "), each word's place taken by a word of its band.  A word's p = "
                     "(r + 1) / (B + 1), r: its band's words with at least as many finds, "
                     "B: the band's words; the list's p = (r + 1) / (N + 1), r: the control "
                     "lists with at least as many finds.");
  // Settles the pronouns and the verb for the whole sentence, so that they agree with the "stands"
  // or "stand" picked by wordsThat.
  const bool one = b.narrow == 1;
  if (b.narrow > 0)
    writeParagraph(
        out, wordsThat(b.narrow, "stands", "stand") +
                 " near the end of the dictionary's words of " + (one ? "its" : "their") +
                 " length: " + (one ? "its band holds" : "their bands hold") + " fewer than " +
                 std::to_string(b.band) + " words, as many below as above.");
  // A word beyond the dictionary's range has neighbours on one side only, so the band named is
  // half the usual size: 100 words where `band` is 200.
  if (b.oneSided > 0)
    writeParagraph(
        out, wordsThat(b.oneSided, "stands", "stand") + " beyond every dictionary word of " +
                 (b.oneSided == 1 ? "its length: its band is" : "their length: their bands are") +
                 " the " + std::to_string(b.band / 2) + " nearest, all on one side.");
  if (b.none > 0)
    writeParagraph(out, wordsThat(b.none, "has", "have") +
                            " no dictionary word of the same length outside the list and " +
                            (b.none == 1 ? "is" : "are") + " not tested.");
}

// A mean beside a count, as precise as the count: "85612.4", and "0.0123" below 100.
std::string meanFigure(double mean) {
  // From 100 up, three significant digits would hide the difference from a whole count:
  // formatFigure would make 85612.4 into "8.56e4". The absolute value lets a negative mean follow
  // the same rule.
  return std::fabs(mean) >= 100 ? formatted("%.1f", mean) : formatFigure(mean);
}

void writeList(std::ostream& out, const Index& index, const ControlRun& run) {
  const ListVerdict& v = run.list;
  const long n = run.controls;
  const std::string totals =
      run.kind == ControlKind::Matched ? "the control lists' totals" : "the controls' totals";
  std::string line = "The list: " + std::to_string(v.text) + " found; " + totals + " " +
                     meanFigure(v.mean) + " on average, standard deviation " +
                     meanFigure(v.deviation);
  // Controls that all gave the same total have no spread; the distance would divide by zero, so
  // that clause is left out. A text of 130 against a mean of 100 and a deviation of 12 stands 2.50
  // above.
  if (v.deviation > 0) {
    const double distance = (static_cast<double>(v.text) - v.mean) / v.deviation;
    line += "; the text " + formatted("%.2f", std::fabs(distance)) + " standard deviations " +
            (distance >= 0 ? "above" : "below") + " their mean";
  }
  writeParagraph(out, line + "; " + std::to_string(v.atLeast) + " of " + std::to_string(n) +
                          " at least as many: p = " + formatFigure(v.p) + ".");
  // Counts the tested words that reach a level, judged from the counts themselves, r and the
  // number compared against, rather than from the stored p.
  const auto at = [&](long level) {
    long words = 0;
    for (std::size_t w = 0; w < index.size(); ++w)
      if (run.tested[w] && atLevel(run.atLeast[w], run.against[w], level)) ++words;
    return words;
  };
  out << "Words at p <= 0.05: " << at(kLevel05) << ", " << formatFigure(run.byChanceAt05)
      << " by chance; at p <= 0.01: " << at(kLevel01) << ", " << formatFigure(run.byChanceAt01)
      << " by chance.\n";
  // Only tested words go into Holm's correction, since its strictness grows with the number of p
  // values. `numbers` runs parallel to `tested` and leads back to the word: if words 0, 2 and 3
  // were tested, a pass at position 1 is word 2.
  std::vector<double> tested;
  std::vector<std::size_t> numbers;
  for (std::size_t w = 0; w < index.size(); ++w)
    if (run.tested[w]) {
      tested.push_back(run.p[w]);
      numbers.push_back(w);
    }
  const auto passes = holmPasses(tested, kHolmLevel);
  out << "Holm's correction for " << tested.size() << " words at " << formatFigure(kHolmLevel)
      << ": ";
  if (passes.empty()) {
    out << "no word passes.\n";
    return;
  }
  out << passes.size() << (passes.size() == 1 ? " word passes:" : " words pass:");
  // passes holds positions in `tested`, so each one goes through `numbers` before the index is
  // asked for the word. With 23 passes, 20 are named and " and 3 more" follows.
  for (std::size_t i = 0; i < passes.size() && i < kNamedPasses; ++i)
    out << ' ' << index.word(numbers[passes[i]]);
  if (passes.size() > kNamedPasses) out << " and " << passes.size() - kNamedPasses << " more";
  out << ".\n";
}

// The levels at p <= 0.05 and 0.01 that no p against `n` can reach, joined by "and".
std::string unreachedAgainst(long n) {
  // Zero controls reaching the text's count is the best possible outcome and gives the smallest p,
  // 1 / (n + 1). If even that misses a level, nothing can reach it: 50 controls give 1/51, about
  // 0.0196, which meets 0.05 but not 0.01; 15 give 0.0625 and miss both.
  std::vector<std::string> unreached;
  for (const auto& [level, text] : {std::pair{kLevel05, "p <= 0.05"}, {kLevel01, "p <= 0.01"}})
    if (!atLevel(0, n, level)) unreached.emplace_back(text);
  if (unreached.empty()) return {};
  return unreached.front() + (unreached.size() > 1 ? " and " + unreached.back() : "");
}

// What this many controls can show at all: every level that no p can reach, for the list
// (of several words) and, where the bands are what a word's p stands against, for a word;
// `words` are the words tested.
void writeReach(std::ostream& out, const ControlRun& run, std::size_t words, bool list) {
  // The two kinds part ways here: with shuffles a word and the list face the same controls, while
  // in a matched run a word faces its band and only the list faces the control lists.
  const bool matched = run.kind == ControlKind::Matched;
  // A word alone stands against its band, not against the control lists.
  if (const std::string unreached = unreachedAgainst(run.controls);
      !unreached.empty() && (list || !matched))
    out << "With " << controlsPhrase(run) << " no p is below "
        << formatFigure(smallestP(run.controls)) << ": " << unreached << " cannot be reached.\n";
  // What a word's p stands against: the controls, or the largest band.
  long against = run.controls;
  if (matched) {
    // The largest band allows the smallest p, so a level out of its reach is out of reach for the
    // smaller bands too. Untested words are passed over.
    against = 0;
    for (std::size_t w = 0; w < run.against.size(); ++w)
      if (run.tested[w]) against = std::max<long>(against, run.against[w]);
    // Still zero when no tested word has a band; there is then nothing to say about words.
    if (against == 0) return;
    if (const std::string unreached = unreachedAgainst(against); !unreached.empty())
      writeParagraph(out, "A band of " + std::to_string(against) +
                              " words gives a word no p below " + formatFigure(smallestP(against)) +
                              ": " + unreached + " cannot be reached by a word.");
  }
  const double least = smallestP(against);
  // Holm's rule holds the smallest p to the level divided by the number of words. If the least
  // possible p is above that, no word can pass, however rare its count. With no words the
  // floating-point quotient is infinite, and the next line returns.
  const double holmNeeds = kHolmLevel / static_cast<double>(words);
  if (words <= 1 || least <= holmNeeds) return;
  // More control lists would not enlarge a band, so the advice here is to read the list's total;
  // for shuffles the number of controls needed is given instead. Were the level 0.05 with 10
  // words, a word would need 0.005, and 1 / 0.005 - 1 = 199 controls have 1/200 as their smallest
  // p.
  if (matched)
    writeParagraph(out, "Holm's correction for " + std::to_string(words) +
                            " words needs p <= " + formatFigure(holmNeeds) +
                            " to pass a word, which a band of " + std::to_string(against) +
                            " words cannot give: the list's total is the figure to read.");
  else
    out << "With " << controlsPhrase(run) << " no p is below " << formatFigure(least)
        << "; Holm's correction for " << words << " words\nneeds p <= " << formatFigure(holmNeeds)
        << " to pass a word: " << formatFigure(std::ceil(1 / holmNeeds) - 1)
        << " controls or more.\n";
}

// The tests run on the other texts, as if each were the text.
void writeOtherTests(std::ostream& out, const Index& index, const ControlRun& run) {
  // Gathers the list's p from tests of the same kind only, because a p from shuffles and one from
  // matched words answer different questions. Without such a test nothing is written.
  std::vector<double> p;
  for (const auto& other : index.otherTexts())
    for (const auto& test : other.tests)
      if (test.kind == run.kind) p.push_back(test.list.p);
  if (p.empty()) return;
  std::string line = "The same test on " + std::to_string(p.size()) +
                     (p.size() == 1 ? " control text" : " control texts") +
                     ", which should hold no planted words: p =";
  for (std::size_t i = 0; i < p.size(); ++i) line += (i ? ", " : " ") + formatFigure(p[i]);
  const auto small = std::count_if(p.begin(), p.end(), [](double v) { return v <= 0.05; });
  writeParagraph(out, line + " (" + std::to_string(small) + " of " + std::to_string(p.size()) +
                          " at p <= 0.05).");
}

void writeFigures(std::ostream& out, const Index& index, const ControlRun& run) {
  const long n = run.controls;
  writeHeading(out, run);
  // A lone word in a matched run is reported against its band, from the per-word arrays at 0, and
  // not against the control lists as run.list would have it.
  if (index.size() == 1 && run.kind == ControlKind::Matched) {
    out << index.word(0) << ": " << index.found(0) << " found; the " << run.against[0]
        << " words of its band " << meanFigure(run.mean[0]) << " on average;\n"
        << run.atLeast[0] << " of " << run.against[0]
        << " at least as many: p = " << formatFigure(run.p[0]) << ".\n";
  } else if (index.size() == 1) {
    // With shuffles a lone word's finds are the list's total, so the figures of run.list are the
    // word's own.
    out << index.word(0) << ": " << run.list.text << " found; the controls "
        << meanFigure(run.list.mean) << " on average;\n"
        << run.list.atLeast << " of " << n << " at least as many: p = " << formatFigure(run.list.p)
        << ".\n";
  } else {
    writeList(out, index, run);
  }
  writeOtherTests(out, index, run);
  std::size_t tested = 0;
  // Counts the words marked as tested, which is the number Holm's correction works with in
  // writeReach.
  for (std::size_t w = 0; w < index.size(); ++w) tested += run.tested[w];
  // The last argument says whether there is a list total to speak of; a lone word has none.
  writeReach(out, run, tested, index.size() > 1);
}

// Plots run.totals, one per control, and marks the text's own total among them. For a lone word
// the heading calls them finds, as there is nothing to add up.
std::vector<std::string> histogramOf(const Index& index, const ControlRun& run) {
  std::vector<std::string> lines = {
      "The " + std::string(run.kind == ControlKind::Matched ? "control lists' " : "controls' ") +
      (index.size() == 1 ? "finds" : "totals") + ", the text's marked:"};
  for (auto& line : histogramLines(run.totals, run.list.text)) lines.push_back(std::move(line));
  return lines;
}

// Blank lines survive as empty strings, so the newline that opens each heading still separates the
// tests. The newline at the end adds no extra line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rank of `mine` among the other texts by found over expected, ties counted as ties:
// "1 of 3", or "1-3 of 3" where two others have the same ratio.
std::string rankAmong(std::optional<double> mine,
                      const std::vector<std::optional<double>>& others) {
  // A text without a ratio cannot be ranked itself. As one of the others it never counts as above
  // or equal, yet it stays in the total: 1.2 against 1.5, 1.2 and none has one above and one
  // equal, giving "2-3 of 4".
  if (!mine) return "-";
  long above = 0, same = 0;
  for (const auto& r : others) {
    if (r && *r > *mine) ++above;
    if (r && *r == *mine) ++same;
  }
  const std::string of = " of " + std::to_string(others.size() + 1);
  if (same == 0) return std::to_string(above + 1) + of;
  return std::to_string(above + 1) + "-" + std::to_string(above + 1 + same) + of;
}

}  // namespace

// The figures are written to a stream first and then cut into lines, so the caller gets separate
// lines for prose and histogram and can place them as it likes.
TestText testText(const Index& index, const ControlRun& run) {
  std::ostringstream figures;
  writeFigures(figures, index, run);
  return {linesOf(figures.str()), histogramOf(index, run)};
}

void writeAgainstChance(std::ostream& out, const Index& index) {
  // The leading test first.
  for (ControlKind kind : {ControlKind::Matched, ControlKind::Shuffles})
    if (const ControlRun* run = index.controls(kind)) {
      const TestText text = testText(index, *run);
      for (const auto& lines : {text.figures, text.histogram})
        for (const auto& line : lines) out << line << '\n';
    }
}

TableText wordsByPText(const Index& index) {
  // The result of controls() is dereferenced at once: call this only for an index whose controls
  // have run.
  const ControlRun& run = *index.controls();
  const int column = wordColumn(index, 4, std::string::npos, false);
  TableText table;
  const bool matched = run.kind == ControlKind::Matched;
  // The headings say what the counts were held against, a band or the controls. Their widths must
  // match those of the rows below.
  table.heading = {
      "The words by p, smallest first: the words whose counts chance reaches least often first.",
      formatted("%-*s %6s %12s %8s %10s", column, "Word", "Found",
                matched ? "Band_mean" : "Control_mean", matched ? "Band_r" : "At_least",
                matched ? "Band_p" : "P")};
  // bySmallest gives word numbers in order of p. Untested words are dropped only here, after the
  // sorting, so that the numbers still fit the other arrays.
  for (auto w : bySmallest(run.p))
    if (run.tested[w])
      table.rows.push_back(formatted("%-*s %6u %12s %8u %10s", column, index.word(w).c_str(),
                                     index.found(w), formatFigure(run.mean[w]).c_str(),
                                     run.atLeast[w], formatFigure(run.p[w]).c_str()));
  return table;
}

void writeOtherTexts(std::ostream& out, const Index& index) {
  const auto& others = index.otherTexts();
  // 8 is the length of "The list", the name of the last row.
  const int width = 8;
  std::size_t column = 10;
  std::vector<std::string> names;  // quoted for a terminal
  for (const auto& o : others) {
    // Names are quoted before they are measured, because quoting can lengthen them and the column
    // must fit what is printed.
    names.push_back(core::quotedForTerminal(o.name));
    column = std::max(column, names.back().size() + 1);
  }
  const auto wordWidth =
      static_cast<std::size_t>(wordColumn(index, width, std::string::npos, false));
  out << "\nOther texts, searched the same way (found/expected), and the text's rank by ratio:\n";
  out << formatted("%-*s %*s", static_cast<int>(wordWidth), "Word", static_cast<int>(column),
                   "Text");
  for (const auto& name : names) out << formatted(" %*s", static_cast<int>(column), name.c_str());
  out << "  Rank\n";
  // Writes one row and collects the ratios for its rank on the way. foundOf and expectedOf fetch a
  // figure from another text, so the same code serves a single word and the sum over the list.
  auto row = [&](const std::string& name, std::uint64_t mine, double mineExpected, auto foundOf,
                 auto expectedOf) {
    out << formatted("%-*s %*s", static_cast<int>(wordWidth), name.c_str(),
                     static_cast<int>(column), foundOverExpected(mine, mineExpected).c_str());
    std::vector<std::optional<double>> ratios;
    for (const auto& o : others) {
      // The ratios are pushed in the order of the texts, one per text even when there is none, so
      // that the rank's total counts them all.
      const double e = expectedOf(o);
      const std::uint64_t f = foundOf(o);
      out << formatted(" %*s", static_cast<int>(column), foundOverExpected(f, e).c_str());
      ratios.push_back(chanceRatio(static_cast<int>(f), e));
    }
    out << "  " << rankAmong(chanceRatio(static_cast<int>(mine), mineExpected), ratios) << '\n';
  };
  // The words come in the index's listed order, but o.found and o.expected are read by word
  // number, so another text's arrays must follow the same numbering.
  for (auto w : index.order())
    row(
        index.word(w), index.found(w), index.expected(w),
        [&](const OtherText& o) { return std::uint64_t{o.found[w]}; },
        [&](const OtherText& o) { return o.expected[w]; });
  // For a single word the sum would only repeat the row above.
  if (index.size() > 1) {
    // Starting from 0.0 makes the addition run in double for counts as well; whole numbers stay
    // exact up to 2^53, so the cast back to an integer loses nothing below that.
    auto sum = [](const auto& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    row(
        "The list", index.totalFound(), index.totalExpected(),
        [&](const OtherText& o) { return static_cast<std::uint64_t>(sum(o.found)); },
        [&](const OtherText& o) { return sum(o.expected); });
  }
}

}  // namespace seeker
