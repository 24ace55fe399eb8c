// The index program's screens of an index: the places and the totals, a page at a time.
#include "seeker/index_pages.h"

#include "console/console.h"
#include "core/series.h"
#include "seeker/formatted.h"
#include "seeker/index_text.h"
#include "seeker/screen_colours.h"

namespace seeker {

namespace {

// Shows an index on the console in two parts, the places first and then the totals, stopping for a
// key whenever a page is full. Free functions build the rows as strings, and Pages prints them and
// keeps count of the room left. A word list gets a word column and paged totals; a single word
// gets its totals below its places.
constexpr int kWidth = 79;  // a row's text, short of the last column
constexpr int kWordWidth = 10;

std::string cut(std::string line) {
  if (line.size() > kWidth) line.resize(kWidth);
  return line;
}

// A list of one word still counts as a list when wordList is set. A run that is not a list must
// hold a word, since the single-word screens take words.front().
bool isList(const IndexRun& run) { return run.words.size() > 1 || !run.wordList.empty(); }

std::string placesHeader(bool list) {
  return std::string(list ? formatted("%-*s ", kWordWidth, "Word") : "") +
         "Heading      Letter Position  Direction  In the series line";
}

std::string placeRow(const IndexRun& run, const WordFinds& w, const Occurrence& o, bool list) {
  // Pads or cuts the word to ten characters so that the columns line up; the context below still
  // uses its full length.
  std::string row = list ? formatted("%-*.*s ", kWordWidth, kWordWidth, w.word.c_str()) : "";
  // For skip 5, series 3 and position 13, the letter number is (13 - 3) / 5 + 1 = 3.
  row += formatted("%-12s %6d %8d  %-9s  ", core::seriesHeading(o.skip, o.series).c_str(),
                   letterInSeries(o), o.position,
                   o.direction == Direction::Forwards ? "forwards" : "backwards");
  return cut(row + seriesContext(run.plaintext, o, static_cast<int>(w.word.size())));
}

std::string summaryRow(const WordFinds& w) {
  std::string row = w.word + ": " + placesPhrase(w.tally.total()) + " found, ";
  if (!w.ratio()) return cut(row + "none expected by chance");
  return cut(row + formatFigure(w.expected) + " expected by chance, ratio " +
             formatRatio(w.ratio()));
}

std::string skipsRow() {
  std::string row = "Skip        ";
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) row += formatted("%5d", n);
  return row;
}

std::string countsRow(const WordFinds& w, Direction d) {
  if (d == Direction::Backwards && readsSameBothWays(w.word))
    return "  backwards  reads the same: listed forwards only";
  // Both labels are 12 characters wide, as is the one in skipsRow, so the counts stand under their
  // skips.
  std::string row = d == Direction::Forwards ? "  forwards  " : "  backwards ";
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n)
    row += formatted("%5d", w.tally.at(n, d));
  return row;
}

// Keeps references to the run and the notes, which must outlive it.
class Pages {
 public:
  Pages(con::Console& console, const IndexRun& run, const std::vector<std::string>& notes)
      : c_(console), run_(run), notes_(notes), list_(isList(run)) {}

  void show() {
    const bool whole = places();
    if (list_) {
      // Escape among the places already asked for the totals, so they follow without a second
      // prompt.
      if (!whole || more("-- More: hit a key for the totals, or Escape to stop --")) listTotals();
    } else {
      if (whole)
        c_.endLine();
      else
        newPage();
      c_.printLine(summaryRow(run_.words.front()));
      wordCounts(run_.words.front(), true);
    }
    // L - m + 1 is the number of starts in a series: a word of 3 letters has 98 in a series of
    // 100.
    c_.printLine("Expected by chance: each series of L letters read one way adds (L - m + 1) x");
    c_.printLine("f(1) x ... x f(m) for a word of m letters, f: letter count / plaintext length.");
  }

 private:
  void newPage() {
    c_.clearScreen();
    heading(c_, cut(indexTitle(run_)));
  }

  // A key after a full page; false for Escape.
  bool more(std::string_view prompt) {
    heading(c_, prompt);
    return c_.waitKey().code != con::kEscape;
  }

  // The places, a page at a time; false when Escape stopped them.
  bool places() {
    newPage();
    for (const auto& note : notes_) c_.printLine(cut(note));
    c_.printLine(placesHeader(list_));
    // The notes stand on the first page only and take their lines from its places; later pages
    // have the full room.
    int room = kLinesPerPage - static_cast<int>(notes_.size());
    bool any = false;
    for (const auto& w : run_.words) {
      for (const auto& o : w.places) {
        // Tested before a place is printed, so a page that the last place fills brings no prompt.
        if (room == 0) {
          if (!more("-- More: hit a key, or Escape for the totals --")) return false;
          newPage();
          c_.printLine(placesHeader(list_));
          room = kLinesPerPage;
        }
        c_.printLine(placeRow(run_, w, o, list_));
        --room;
        any = true;
      }
    }
    if (!any)
      c_.printLine(list_ ? "None of the words is in the series of skips 2 to 10."
                         : run_.words.front().word + " is not in the series of skips 2 to 10.");
    return true;
  }

  void wordCounts(const WordFinds& w, bool withSkips) {
    if (withSkips) c_.printLine(skipsRow());
    c_.printLine(countsRow(w, Direction::Forwards));
    c_.printLine(countsRow(w, Direction::Backwards));
  }

  void totalsPage() {
    newPage();
    c_.printLine("Totals:");
    c_.printLine(skipsRow());
  }

  void listTotals() {
    totalsPage();
    // Room is counted in words here, each taking three rows: its summary and one row of counts for
    // each direction.
    int room = kTotalsPerPage;
    for (const auto& w : run_.words) {
      if (room == 0) {
        if (!more("-- More: hit a key, or Escape to stop --")) return;
        totalsPage();
        room = kTotalsPerPage;
      }
      c_.printLine(summaryRow(w));
      wordCounts(w, false);
      --room;
    }
  }

  con::Console& c_;
  const IndexRun& run_;
  const std::vector<std::string>& notes_;
  const bool list_;
};

}  // namespace

void showIndex(con::Console& console, const IndexRun& run, const std::vector<std::string>& notes) {
  Pages(console, run, notes).show();
}

}  // namespace seeker
