// The index program's index as text: its lines, figures and phrases, on screen and in files.
#include "seeker/index_text.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "core/series.h"
#include "seeker/formatted.h"

namespace seeker {

namespace {

// Turns a finished index into text, either as aligned columns for reading or as tab-separated
// fields. Both writers take a Listing and print two tables, the places and then the totals,
// walking the words through listing.order while the per-word figures stay indexed by the word's
// own number. An IndexRun reaches the plain writer through RunListing, which flattens its words
// and places into the arrays that a Listing points to. Header and row are formatted in separate
// places, so a column changed in one has to be changed in the other.
constexpr int kAround = 3;  // letters shown either side of a find

std::string way(Direction d) { return d == Direction::Forwards ? "forwards" : "backwards"; }

// Starts from 4, the length of the heading "Word", so that a list of shorter words still lines up
// under it.
int wordColumn(const Listing& listing) {
  std::size_t width = 4;
  for (const auto& w : *listing.words) width = std::max(width, w.size());
  return static_cast<int>(width);
}

// The widths here repeat those of the heading line in writeIndex. The context comes last because
// its length varies from find to find.
std::string placeLine(std::string_view plaintext, int width, const std::string& word,
                      const Occurrence& o) {
  return formatted("%-*s %4d %6d %-12s %6d %8d %-9s ", width, word.c_str(), o.skip, o.series,
                   core::seriesHeading(o.skip, o.series).c_str(), letterInSeries(o), o.position,
                   way(o.direction).c_str()) +
         seriesContext(plaintext, o, static_cast<int>(word.size()));
}

// The finds per skip, forwards and backwards, each after `separator` in at
// least `width` columns.
std::string skipCounts(const Tally& t, char separator, int width) {
  std::string text;
  for (const auto& skip : t.counts)
    for (const int found : skip) text += formatted("%c%*d", separator, width, found);
  return text;
}

// The column widths must agree with totalsLine and with the width of 5 it gives skipCounts. The
// optional columns hang on the same two conditions in both functions; testing them differently
// would shift the figures under the wrong names.
std::string totalsHeader(const Listing& listing, int width) {
  std::string line = formatted("%-*s %6s %10s %8s", width, "Word", "Found", "Expected", "Ratio");
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    const std::string skip = std::to_string(n);
    line += formatted(" %5s %5s", (skip + "f").c_str(), (skip + "b").c_str());
  }
  if (listing.controls)
    line += formatted(" %8s %12s %8s %10s", "Controls", "Control_mean", "At_least", "P");
  if (!listing.poissonP.empty()) line += formatted(" %10s", "Poisson_p");
  return line;
}

// Here w is the word's own number, not its row in the table: it picks the word, its places, its
// expected count and its figures from the controls out of parallel arrays.
std::string totalsLine(const Listing& listing, int width, std::size_t w) {
  const std::string& word = (*listing.words)[w];
  const auto places = listing.placesOf(w);
  const int found = static_cast<int>(places.size());
  const double expected = listing.expected[w];
  std::string line =
      formatted("%-*s %6d %10s %8s", width, word.c_str(), found, formatFigure(expected).c_str(),
                formatRatio(chanceRatio(found, expected)).c_str());
  line += skipCounts(tallyOf(places), ' ', 5);
  if (listing.controls) {
    const auto& c = *listing.controls;
    line += formatted(" %8ld %12s %8u %10s", c.controls, formatFigure(c.mean[w]).c_str(),
                      c.atLeast[w], formatFigure(c.p[w]).c_str());
  }
  if (!listing.poissonP.empty())
    line += formatted(" %10s", formatFigure(listing.poissonP[w]).c_str());
  return line;
}

}  // namespace

// Only exactly 1 takes the singular, so an empty count reads "0 letters".
std::string lettersPhrase(long n) { return std::to_string(n) + (n == 1 ? " letter" : " letters"); }
std::string placesPhrase(long n) { return std::to_string(n) + (n == 1 ? " place" : " places"); }
std::string wordsPhrase(long n) { return std::to_string(n) + (n == 1 ? " word" : " words"); }

std::vector<std::string> listRemarks(const WordList& list, std::size_t longest,
                                     std::string_view keepHint) {
  constexpr std::size_t kNamed = 5;  // of the words left out for an X or a Z
  const std::string lost = " of the list lost an X or a Z, which the alphabet lacks";
  std::vector<std::string> remarks;
  // The names in leftOutXOrZ decide which remark is made: if there are any, the words were dropped
  // and lostXOrZ is not looked at. The count alone is reported only for words that were kept
  // without the letter.
  const auto& leftOut = list.leftOutXOrZ;
  if (!leftOut.empty()) {
    std::string remark = wordsPhrase(static_cast<long>(leftOut.size())) + lost + ", and " +
                         (leftOut.size() == 1 ? "is" : "are") + " left out" +
                         std::string(keepHint) + ":";
    // Names at most kNamed words: 7 left out gives five names and then " ...", while exactly 5
    // gives the names alone.
    for (std::size_t i = 0; i < leftOut.size() && i < kNamed; ++i) remark += " " + leftOut[i];
    remarks.push_back(remark + (leftOut.size() > kNamed ? " ..." : ""));
  } else if (list.lostXOrZ > 0) {
    remarks.push_back(wordsPhrase(list.lostXOrZ) + lost + ".");
  }
  // Independent of the X and Z remark, so the result holds none, one or two remarks.
  if (list.tooLong > 0)
    remarks.push_back(wordsPhrase(list.tooLong) + " of the list " +
                      (list.tooLong == 1 ? "is" : "are") + " longer than the longest series (" +
                      std::to_string(longest) + " letters) and left out.");
  return remarks;
}

std::string formatFigure(double value) {
  // Taken first so that a negative zero also prints as "0"; printf would keep its sign.
  if (value == 0) return "0";
  // More digits would be rounding noise: a figure expected by chance is a
  // model's estimate, and so is any ratio to it.
  const std::string text = formatted("%.3g", value);
  // Text without an 'e' is already in its final form, "inf" and "nan" included. Otherwise stoi
  // drops the plus sign and the leading zero: "4.63e+15" is cut to "4.63e" and gets 15, "4.5e-07"
  // gets -7.
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  // printf writes the power of ten as e+15 or e-07; e15 and e-7 say the same.
  return text.substr(0, e + 1) + std::to_string(std::stoi(text.substr(e + 1)));
}

std::string formatRatio(std::optional<double> ratio) { return ratio ? formatFigure(*ratio) : "-"; }

// Works on indexes within the series, from 0, and turns them into plaintext indexes only when
// reading a letter. The series starts at index o.series - 1 and takes every o.skip-th letter: 60
// letters, series 2 and skip 5 give (60 - 2) / 5 + 1 = 12 letters, the last at index 1 + 11 * 5 =
// 56.
std::string seriesContext(std::string_view plaintext, const Occurrence& o, int wordLength) {
  const int seriesLength = (static_cast<int>(plaintext.size()) - o.series) / o.skip + 1;
  // The find's letters as they stand in the line, from index `first`.
  const int first =
      letterInSeries(o) - 1 - (o.direction == Direction::Backwards ? wordLength - 1 : 0);
  // Both ends are clamped to the series, so a find near an end shows fewer letters on that side.
  // For a word of 5 found backwards from letter 9 of 12, first is 9 - 1 - 4 = 4 and the letters
  // from index 1 up to, not including, 12 are shown.
  const int from = std::max(0, first - kAround);
  const int to = std::min(seriesLength, first + wordLength + kAround);
  std::string context;
  for (int j = from; j < to; ++j) {
    const char c = plaintext[static_cast<std::size_t>(o.series - 1 + j * o.skip)];
    const bool inFind = j >= first && j < first + wordLength;
    // The brackets are tied to the first and last index of the find, so a word of one letter gets
    // both around the same letter.
    if (j == first) context += '[';
    context += inFind ? c : core::seriesItem(c);
    if (j == first + wordLength - 1) context += ']';
    if (j + 1 < to) context += ' ';
  }
  return context;
}

// With nothing expected there is no ratio to divide out, and formatRatio writes "-". 28 found
// against 27.6 expected gives 1.0145, written "1.01".
std::string listSummary(std::uint64_t found, double expected) {
  const auto ratio =
      expected > 0 ? std::optional<double>(static_cast<double>(found) / expected) : std::nullopt;
  return "The list: " + std::to_string(found) + " found, " + formatFigure(expected) +
         " expected by chance, ratio " + formatRatio(ratio) + ".";
}

std::string listSummary(const IndexRun& run) {
  std::uint64_t found = 0;
  double expected = 0;
  for (const auto& w : run.words) {
    found += w.places.size();
    expected += w.expected;
  }
  return listSummary(found, expected);
}

std::string indexTitle(const IndexRun& run) {
  // The values are matched to the members of TitleParts by position, so a member added or moved
  // there must be followed here.
  TitleParts parts{run.diskfile,
                   run.plaintext.size(),
                   run.reversed,
                   run.words.size(),
                   {},
                   run.wordList,
                   run.byRatio ? WordOrder::ByRatio : WordOrder::AsGiven};
  // A single word is named only when it did not come from a list; a list of one word still reads
  // "1 word of" and the list's name.
  if (run.words.size() == 1 && run.wordList.empty()) parts.onlyWord = run.words.front().word;
  return indexTitle(parts);
}

std::string indexTitle(const TitleParts& parts) {
  std::string title = "Diskfile " + parts.diskfile + ": " +
                      lettersPhrase(static_cast<long>(parts.letters)) +
                      (parts.reversed ? ", reversed" : "") + ". Seeking ";
  // One word sought alone ends the title here, since neither a list nor an order means anything
  // for it.
  if (!parts.onlyWord.empty()) return title + parts.onlyWord + ".";
  title += wordsPhrase(static_cast<long>(parts.words));
  if (!parts.wordList.empty()) title += " of " + parts.wordList;
  switch (parts.order) {
    case WordOrder::AsGiven:
      return title + ".";
    case WordOrder::ByRatio:
      return title + ", by found/expected.";
    case WordOrder::ByControlP:
      return title + ", by p from the controls.";
    case WordOrder::ByPoissonP:
      return title + ", by Poisson p.";
  }
  return title + ".";
}

void writeIndex(std::ostream& out, const Listing& listing) {
  const int width = wordColumn(listing);
  out << listing.title << '\n';
  for (const auto& note : listing.notes) out << note << '\n';
  out << formatted("%-*s %4s %6s %-12s %6s %8s %-9s %s", width, "Word", "Skip", "Series", "Heading",
                   "Letter", "Position", "Direction", "Context")
      << '\n';
  for (auto w : listing.order)
    for (const auto& o : listing.placesOf(w))
      out << placeLine(listing.plaintext, width, (*listing.words)[w], o) << '\n';
  out << '\n' << totalsHeader(listing, width) << '\n';
  for (auto w : listing.order) out << totalsLine(listing, width, w) << '\n';
}

void writeIndexTsv(std::ostream& out, const Listing& listing) {
  // Seventeen significant digits are enough for a double to be read back unchanged.
  auto full = [](double value) { return formatted("%.17g", value); };
  out << "word\tskip\tseries\theading\tletter\tposition\tdirection\tcontext\n";
  for (auto w : listing.order) {
    const std::string& word = (*listing.words)[w];
    for (const auto& o : listing.placesOf(w))
      out << word << '\t' << o.skip << '\t' << o.series << '\t'
          << core::seriesHeading(o.skip, o.series) << '\t' << letterInSeries(o) << '\t'
          << o.position << '\t' << way(o.direction) << '\t'
          << seriesContext(listing.plaintext, o, static_cast<int>(word.size())) << '\n';
  }
  out << "\nword\tfound\texpected\tratio";
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) out << '\t' << n << "f\t" << n << 'b';
  if (listing.controls) out << "\tcontrols\tcontrol_mean\tat_least\tp";
  if (!listing.poissonP.empty()) out << "\tpoisson_p";
  out << '\n';
  for (auto w : listing.order) {
    const auto places = listing.placesOf(w);
    const auto found = static_cast<int>(places.size());
    const auto ratio = chanceRatio(found, listing.expected[w]);
    // A missing ratio leaves its field empty rather than "-", and the tab before it is still
    // written, so the later fields keep their columns.
    out << (*listing.words)[w] << '\t' << found << '\t' << full(listing.expected[w]) << '\t'
        << (ratio ? full(*ratio) : "");
    // Width 0 means no padding. The tab goes before each count, so the next field must bring its
    // own.
    out << skipCounts(tallyOf(places), '\t', 0);
    if (listing.controls) {
      const auto& c = *listing.controls;
      out << '\t' << c.controls << '\t' << full(c.mean[w]) << '\t' << c.atLeast[w] << '\t'
          << full(c.p[w]);
    }
    if (!listing.poissonP.empty()) out << '\t' << full(listing.poissonP[w]);
    out << '\n';
  }
}

// The finished listing points into this object's words and places and views the plaintext of
// `run`. So the object cannot be copied, and `run` must outlive it.
RunListing::RunListing(const IndexRun& run) {
  // One entry more than there are words: each word's places end where the next word's begin. Words
  // with 3, 0 and 2 places give 0, 3, 3, 5.
  places.first.push_back(0);
  for (const auto& w : run.words) {
    words.push_back(w.word);
    places.all.insert(places.all.end(), w.places.begin(), w.places.end());
    places.first.push_back(static_cast<std::uint32_t>(places.all.size()));
    listing.expected.push_back(w.expected);
    // The size is read before the push, which yields 0, 1, 2 and so on: the words stay as the run
    // has them, sorted or not.
    listing.order.push_back(static_cast<std::uint32_t>(listing.order.size()));
  }
  listing.title = indexTitle(run);
  if (!run.wordList.empty()) listing.notes.push_back(listSummary(run));
  listing.plaintext = run.plaintext;
  listing.words = &words;
  listing.places = &places;
}

std::string indexText(const IndexRun& run) {
  const RunListing held(run);
  std::ostringstream text;
  writeIndex(text, held.listing);
  return text.str();
}

}  // namespace seeker
