// The index program's index as text: its lines, figures and phrases, on screen and in files.
#include "seeker/report/index_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include "core/quoted.h"
#include "core/series.h"
#include "seeker/report/controls_text.h"
#include "seeker/report/formatted.h"

namespace seeker {

namespace {

constexpr int kAround = 3;  // letters shown either side of a find

// The plain text's word column: as wide as the longest word, four at least.
constexpr std::size_t kNarrowestWord = 4;

std::string shownName(const std::string& name, Names names) {
  return names == Names::Quoted ? core::quotedForTerminal(name) : name;
}

std::string placeLine(std::string_view plaintext, int width, const std::string& word,
                      const Occurrence& o) {
  // The widths are those of the field names in writeIndex; a change to one needs the same change
  // to the other, or the columns part from their headings.
  return formatted("%-*s %4d %6d %-12s %6d %8d %-9s ", width, word.c_str(), o.skip, o.series,
                   core::seriesHeading(o.skip, o.series).c_str(), letterInSeries(o), o.position,
                   directionName(o.direction)) +
         seriesContext(plaintext, o, static_cast<int>(word.size()));
}

// The finds per skip, forwards and backwards, each after `separator` in at
// least `width` columns.
std::string skipCounts(const Tally& t, char separator, int width) {
  // The counts carry no labels: they follow the order in which the tally holds them, which has to
  // be that of the headings, skip by skip with "f" before "b".
  std::string text;
  for (const auto& skip : t.counts)
    for (const int found : skip) text += formatted("%c%*d", separator, width, found);
  return text;
}

// Builds the headings in the same sequence and widths as totalsLine builds a word's figures: the
// fixed columns, two per skip, four per control run, then the Poisson p. The two functions have to
// change together.
std::string totalsHeader(const Index& index, int width) {
  std::string line = formatted("%-*s %6s %10s %8s", width, "Word", "Found", "Expected", "Ratio");
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    const std::string skip = std::to_string(n);
    line += formatted(" %5s %5s", (skip + "f").c_str(), (skip + "b").c_str());
  }
  // Each run adds its four columns in the order of controlRuns, which totalsLine and the
  // tab-separated table follow too.
  for (const ControlRun& run : index.controlRuns()) {
    if (run.kind == ControlKind::Matched)
      line += formatted(" %8s %12s %8s %10s", "Band", "Band_mean", "Band_r", "Band_p");
    else
      line += formatted(" %8s %12s %8s %10s", "Controls", "Control_mean", "At_least", "P");
  }
  if (!index.poissonLogP().empty()) line += formatted(" %10s", "Poisson_p");
  return line;
}

std::string totalsLine(const Index& index, int width, std::size_t w) {
  std::string line =
      formatted("%-*s %6u %10s %8s", width, index.word(w).c_str(), index.found(w),
                formatFigure(index.expected(w)).c_str(), formatRatio(index.ratio(w)).c_str());
  line += skipCounts(index.tally(w), ' ', 5);
  for (const ControlRun& c : index.controlRuns()) {
    // A word the run did not test still fills its four columns, so that the figures of a later run
    // or the Poisson p stay under their own headings.
    if (!c.tested[w])
      line += formatted(" %8s %12s %8s %10s", "-", "-", "-", "-");
    else
      line += formatted(" %8u %12s %8u %10s", c.against[w], formatFigure(c.mean[w]).c_str(),
                        c.atLeast[w], formatFigure(c.p[w]).c_str());
  }
  if (!index.poissonLogP().empty())
    line += formatted(" %10s", poissonFigure(index.poissonLogP()[w]).c_str());
  return line;
}

}  // namespace

std::string lettersPhrase(long n) { return std::to_string(n) + (n == 1 ? " letter" : " letters"); }
std::string placesPhrase(long n) { return std::to_string(n) + (n == 1 ? " place" : " places"); }
std::string wordsPhrase(long n) { return std::to_string(n) + (n == 1 ? " word" : " words"); }

// Gathers up to two remarks, the one on X and Z before the one on length; a list that lost nothing
// gives an empty vector.
std::vector<std::string> listRemarks(const WordList& list, std::size_t longest,
                                     std::string_view keepHint, Names names) {
  constexpr std::size_t kNamed = 5;  // of the words left out for an X or a Z
  const std::string lost = " of the list lost an X or a Z, which the alphabet lacks";
  std::vector<std::string> remarks;
  const auto& leftOut = list.leftOutXOrZ;
  if (!leftOut.empty()) {
    // When words were left out, this remark stands in place of the one on words that lost a letter
    // and were kept: the two are never given together.
    std::string remark = wordsPhrase(static_cast<long>(leftOut.size())) + lost + ", and " +
                         (leftOut.size() == 1 ? "is" : "are") + " left out" +
                         std::string(keepHint) + ":";
    // With 7 words left out, the first five are named and " and 2 more" follows; with five or
    // fewer, all are named.
    for (std::size_t i = 0; i < leftOut.size() && i < kNamed; ++i)
      remark += " " + shownName(leftOut[i], names);
    if (leftOut.size() > kNamed)
      remark += " and " + std::to_string(leftOut.size() - kNamed) + " more";
    remarks.push_back(remark);
  } else if (list.lostXOrZ > 0) {
    remarks.push_back(wordsPhrase(list.lostXOrZ) + lost + ".");
  }
  if (list.tooLong > 0)
    remarks.push_back(wordsPhrase(list.tooLong) + " of the list " +
                      (list.tooLong == 1 ? "is" : "are") + " longer than the longest series (" +
                      std::to_string(longest) + " letters) and left out.");
  return remarks;
}

std::string formatFigure(double value) {
  // Catches negative zero as well, which printf would write as "-0".
  if (value == 0) return "0";
  // More digits would be rounding noise: a figure expected by chance is a
  // model's estimate, and so is any ratio to it.
  std::string text = formatted("%.3g", value);
  const auto e = text.find('e');
  // "4.63e+15" is cut after its e to "4.63e", and stoi reads "+15" as 15, giving "4.63e15"; "e-07"
  // becomes "e-7" the same way. A figure without an e is already finished.
  if (e == std::string::npos) return text;
  // printf writes the power of ten as e+15 or e-07; e15 and e-7 say the same.
  return text.substr(0, e + 1) + std::to_string(std::stoi(text.substr(e + 1)));
}

std::string formatRatio(std::optional<double> ratio) { return ratio ? formatFigure(*ratio) : "-"; }

namespace {
constexpr const char* kPoissonNote =
    "Poisson p: the chance of so many finds in a text of independent letters, which\n"
    "a natural text often beats where nothing is planted.";
// The smallest p written as a figure; below it, a bound.
constexpr double kLeastShownP = 1e-300;
}  // namespace

std::string poissonFigure(double logP) {
  // The comparison is made on logarithms, since exp of a very low one, such as -800, is 0 as a
  // double and would be shown as "0" instead of a bound.
  if (logP < std::log(kLeastShownP)) return "<1e-300";
  return formatFigure(std::exp(logP));
}

std::string fullFromLog(double logValue) {
  // A p of exactly 0 has no mantissa to work out: below, infinity less infinity would give "nan".
  if (logValue == -std::numeric_limits<double>::infinity()) return "0";
  const double log10 = logValue / std::log(10.0);
  // Above this limit the value is well within a double's normal range, and 17 significant digits
  // are enough to read the same double back.
  if (log10 > -300) return formatted("%.17g", std::exp(logValue));
  // Below the smallest double: the mantissa and the power of ten, worked from the logarithm.
  const double power = std::floor(log10);
  // Rounding the power down leaves a remainder from 0 up to 1, hence a mantissa from 1 to 10: a
  // base-ten logarithm of -334.35 gives power -335 and remainder 0.65, written as about 4.47e-335.
  return formatted("%.15ge%.0f", std::pow(10.0, log10 - power), power);
}

std::string seriesContext(std::string_view plaintext, const Occurrence& o, int wordLength) {
  // A series takes every skip-th letter from position `series`, counted from 1: in 200 letters,
  // series 3 of skip 7 has (200 - 3) / 7 + 1 = 29 letters, the last at position 199.
  const int seriesLength = (static_cast<int>(plaintext.size()) - o.series) / o.skip + 1;
  // The find's letters as they stand in the line, from index `first`.
  const int first =
      letterInSeries(o) - 1 - (o.direction == Direction::Backwards ? wordLength - 1 : 0);
  // Near either end of the series fewer letters are shown around the find; the limits also keep
  // the reads below within the plaintext.
  const int from = std::max(0, first - kAround);
  const int to = std::min(seriesLength, first + wordLength + kAround);
  std::string context;
  for (int j = from; j < to; ++j) {
    // `series` counts from 1 and the plaintext from 0, hence the 1 taken off; each step of j is
    // then one skip further on.
    const char c = plaintext[static_cast<std::size_t>(o.series - 1) +
                             static_cast<std::size_t>(j) * static_cast<std::size_t>(o.skip)];
    const bool inFind = j >= first && j < first + wordLength;
    if (j == first) context += '[';
    context += inFind ? c : core::seriesItem(c);
    if (j == first + wordLength - 1) context += ']';
    // The blank comes only between letters, so the context has none at its end.
    if (j + 1 < to) context += ' ';
  }
  return context;
}

std::string listSummary(const Index& index) {
  const std::uint64_t found = index.totalFound();
  const double expected = index.totalExpected();
  // With nothing expected there is no ratio to work out: the division is left undone and the line
  // shows "-".
  const auto ratio =
      expected > 0 ? std::optional<double>(static_cast<double>(found) / expected) : std::nullopt;
  return "The list: " + std::to_string(found) + " found, " + formatFigure(expected) +
         " expected by chance, ratio " + formatRatio(ratio) + ".";
}

std::string withThousands(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is still to come: in 151667 that is
    // before the fourth digit. The test on i keeps a count such as 151 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

namespace {

// "Diskfile HIDDEN: 200 letters" or "Text GENESIS.TXT: 151,667 letters of 193,231 characters".
std::string textPhrase(const Index& index, Names names) {
  const std::size_t letters = index.plaintext().size();
  const std::string name = shownName(index.name(), names);
  // The number of characters tells the two sources apart: an index without one is titled as a
  // diskfile.
  if (!index.characters())
    return "Diskfile " + name + ": " + lettersPhrase(static_cast<long>(letters));
  const std::uint64_t characters = *index.characters();
  return "Text " + name + ": " + withThousands(letters) +
         (letters == 1 ? " letter of " : " letters of ") + withThousands(characters) +
         (characters == 1 ? " character" : " characters");
}

}  // namespace

std::string indexTitle(const Index& index, Names names) {
  std::string title =
      textPhrase(index, names) + (index.reversed() ? ", reversed" : "") + ". Seeking ";
  // An index that is not a list is named by its word 0, so it must hold at least one word.
  if (!index.isList()) return title + index.word(0) + ".";
  title += wordsPhrase(static_cast<long>(index.size()));
  if (!index.wordList().empty()) title += " of " + shownName(index.wordList(), names);
  switch (index.by()) {
    case WordOrder::AsGiven:
      return title + ".";
    case WordOrder::ByRatio:
      return title + ", by found/expected.";
    case WordOrder::ByControlP:
      // This order needs an index that holds a control run, since the run's kind is read here to
      // name the test behind the order.
      return title + (index.controls()->kind == ControlKind::Matched
                          ? ", by p from the matched controls."
                          : ", by p from the letter shuffles.");
    case WordOrder::ByPoissonP:
      return title + ", by Poisson p.";
  }
  return title + ".";
}

// The upper limit is applied last and so wins over `narrowest`. It doesn't shorten the words: one
// longer than the column pushes the rest of its line to the right in a printf layout.
int wordColumn(const Index& index, std::size_t narrowest, std::size_t widest, bool placedOnly) {
  std::size_t width = narrowest;
  for (std::size_t w = 0; w < index.size(); ++w)
    if (!placedOnly || index.found(w) > 0) width = std::max(width, index.word(w).size());
  return static_cast<int>(std::min(width, widest));
}

void writeIndex(std::ostream& out, const Index& index, Names names) {
  // One width serves both tables. Words without a place count as well, since the table of totals
  // lists them too; npos means no upper limit.
  const int width = wordColumn(index, kNarrowestWord, std::string::npos, false);
  out << indexTitle(index, names) << '\n';
  if (!index.wordList().empty()) out << listSummary(index) << '\n';
  if (!index.poissonLogP().empty()) out << kPoissonNote << '\n';
  if (index.keepsPlaces()) {
    out << formatted("%-*s %4s %6s %-12s %6s %8s %-9s %s", width, "Word", "Skip", "Series",
                     "Heading", "Letter", "Position", "Direction", "Context")
        << '\n';
    // order() holds word numbers, and each word's places follow in the order the index keeps them.
    for (auto w : index.order())
      for (const auto& o : index.places(w))
        out << placeLine(index.plaintext(), width, index.word(w), o) << '\n';
  }
  out << '\n' << totalsHeader(index, width) << '\n';
  for (auto w : index.order()) out << totalsLine(index, width, w) << '\n';
}

void writeIndexTsv(std::ostream& out, const Index& index, bool named) {
  auto full = [](double value) { return formatted("%.17g", value); };
  // Either empty or ending in its own tab, so that it can be put before a row as it stands; the
  // two header rows add their "text" column under the same condition.
  const std::string text = named ? core::quotedForTerminal(index.name()) + '\t' : std::string();
  // Both header rows are written whether or not there are rows to follow, so a reader can count on
  // finding two tables with a blank line between them.
  out << (named ? "text\t" : "")
      << "word\tskip\tseries\theading\tletter\tposition\tdirection\tcontext\n";
  for (auto w : index.order()) {
    const std::string& word = index.word(w);
    for (const auto& o : index.places(w))
      out << text << word << '\t' << o.skip << '\t' << o.series << '\t'
          << core::seriesHeading(o.skip, o.series) << '\t' << letterInSeries(o) << '\t'
          << o.position << '\t' << directionName(o.direction) << '\t'
          << seriesContext(index.plaintext(), o, static_cast<int>(word.size())) << '\n';
  }
  out << "\n" << (named ? "text\t" : "") << "word\tfound\texpected\tratio";
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) out << '\t' << n << "f\t" << n << 'b';
  for (const ControlRun& run : index.controlRuns())
    out << (run.kind == ControlKind::Matched ? "\tband\tband_mean\tband_r\tband_p"
                                             : "\tcontrols\tcontrol_mean\tat_least\tp");
  if (!index.poissonLogP().empty()) out << "\tpoisson_p";
  out << '\n';
  for (auto w : index.order()) {
    const auto ratio = index.ratio(w);
    // Where the plain text shows "-" for a missing ratio, this field is left empty, so that the
    // column holds nothing but numbers.
    out << text << index.word(w) << '\t' << index.found(w) << '\t' << full(index.expected(w))
        << '\t' << (ratio ? full(*ratio) : "");
    // A width of 0 means no padding, so each count follows its tab directly.
    out << skipCounts(index.tally(w), '\t', 0);
    for (const ControlRun& c : index.controlRuns()) {
      if (c.tested[w])
        out << '\t' << c.against[w] << '\t' << full(c.mean[w]) << '\t' << c.atLeast[w] << '\t'
            << full(c.p[w]);
      else
        out << "\t\t\t\t";
    }
    // Written from the logarithm, so a p too small for a double keeps its value here, where the
    // plain text gives only a bound.
    if (!index.poissonLogP().empty()) out << '\t' << fullFromLog(index.poissonLogP()[w]);
    out << '\n';
  }
}

void writeIndexText(std::ostream& out, const Index& index, Names names) {
  writeIndex(out, index, names);
  // The tests against chance need a control run; an index without one ends after its totals, or
  // with the other texts if it holds any.
  if (index.controls()) writeAgainstChance(out, index);
  if (!index.otherTexts().empty()) writeOtherTexts(out, index);
}

std::string indexText(const Index& index, Names names) {
  std::ostringstream text;
  writeIndexText(text, index, names);
  return text.str();
}

}  // namespace seeker
