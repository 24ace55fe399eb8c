// The index program's screens of an index: the places and the totals, a page at a time.
#include "seeker/screens/index_pages.h"

#include <algorithm>

#include "console/console.h"
#include "core/series.h"
#include "seeker/report/formatted.h"
#include "seeker/report/index_text.h"
#include "seeker/screens/screen_colours.h"
#include "seeker/screens/screen_rows.h"

namespace seeker {

namespace {

constexpr std::string_view kPlaceFields =
    "Heading      Letter Position  Direction  In the series line";
// A word list's word column: as wide as its longest word that has a place,
// from 10 letters to as many as leave the fields' names room on their row; a
// longer word stands whole on a row of its own.
constexpr std::size_t kNarrowestWordColumn = 10;
constexpr std::size_t kWidestWordColumn = kRowWidth - 1 - kPlaceFields.size();
// Rows of one page of an index, title included, that end with the help
// lines; the choices and the next question follow below them.
constexpr int kIndexRows = 20;
// Rows of a word's totals on a page of a word list's totals: its summary,
// forwards and backwards.
constexpr int kTotalsRows = 3;

const char* const kMoreForTotals = "-- More: hit a key for the totals, or Escape to stop --";

std::string placesHeader(int column) {
  return std::string(column > 0 ? formatted("%-*s ", column, "Word") : "") +
         std::string(kPlaceFields);
}

void append(Rows& rows, const Rows& more) { rows.insert(rows.end(), more.begin(), more.end()); }

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One place: the word (for a word list), its fields and the find, on one row
// when they fit it; otherwise the find goes on in the rows below, under the
// heading and a little in.
Rows placeRows(const Index& index, std::size_t w, const Occurrence& o, int column) {
  const std::string& word = index.word(w);
  Rows rows;
  std::string fields;
  if (column > 0) {
    if (word.size() > static_cast<std::size_t>(column)) {
      rows = wrapped(word, 0);
      fields = std::string(static_cast<std::size_t>(column) + 1, ' ');
    } else {
      fields = formatted("%-*s ", column, word.c_str());
    }
  }
  fields += formatted("%-12s %6d %8d  %-9s  ", core::seriesHeading(o.skip, o.series).c_str(),
                      letterInSeries(o), o.position, directionName(o.direction));
  const std::string find = seriesContext(index.plaintext(), o, static_cast<int>(word.size()));
  if (fields.size() + find.size() <= static_cast<std::size_t>(kRowWidth)) {
    rows.push_back(fields + find);
    return rows;
  }
  rows.push_back(withoutTrailingBlanks(fields));
  const int findIndent = (column > 0 ? column + 1 : 0) + kGoOnIndent;
  append(rows, wrapped(std::string(static_cast<std::size_t>(findIndent), ' ') + find, findIndent));
  return rows;
}

// "VELSO: 1 place found, 0.00864 expected by chance, ratio 116": the figures
// as the command line writes them.
Rows summaryRows(const Index& index, std::size_t w) {
  return wrapped(index.word(w) + ": " + placesPhrase(index.found(w)) + " found, " +
                 formatFigure(index.expected(w)) + " expected by chance, ratio " +
                 formatRatio(index.ratio(w)));
}

std::string skipsRow() {
  std::string row = "Skip        ";
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) row += formatted("%5d", n);
  return row;
}

std::string countsRow(const Index& index, std::size_t w, Direction d) {
  if (d == Direction::Backwards && readsSameBothWays(index.word(w)))
    return "  backwards  reads the same: listed forwards only";
  std::string row = d == Direction::Forwards ? "  forwards  " : "  backwards ";
  const Tally tally = index.tally(w);
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) row += formatted("%5d", tally.at(n, d));
  return row;
}

// A word's totals: its summary and its counts forwards and backwards.
Rows totalsRows(const Index& index, std::size_t w) {
  Rows rows = summaryRows(index, w);
  rows.push_back(countsRow(index, w, Direction::Forwards));
  rows.push_back(countsRow(index, w, Direction::Backwards));
  return rows;
}

class Pages {
 public:
  Pages(con::Console& console, const Index& index, const std::vector<std::string>& notes)
      : c_(console),
        index_(index),
        list_(index.isList()),
        column_(list_ ? wordColumn(index, kNarrowestWordColumn, kWidestWordColumn, true) : 0),
        title_(wrapped(indexTitle(index))) {
    for (const auto& note : notes) append(notes_, wrapped(note));
  }

  void show() {
    const bool whole = places();
    if (list_) {
      if (!whole || more(kMoreForTotals)) listTotals();
    } else {
      wordTotals(whole);
    }
    c_.printLine("Expected by chance: each series of L letters read one way adds (L - m + 1) x p,");
    c_.printLine("p: the chance that m places of the text, its letters shuffled, hold the word.");
  }

 private:
  // Every page starts with the whole title, however many rows it takes; its
  // rows past the first come off the room the page has for what follows.
  int titleRowsPastFirst() const { return static_cast<int>(title_.size()) - 1; }

  void newPage() {
    c_.clearScreen();
    for (const auto& row : title_) heading(c_, row);
    used_ = static_cast<int>(title_.size());
  }

  void put(const Rows& rows) {
    printRows(c_, rows);
    used_ += static_cast<int>(rows.size());
  }

  // A key after a full page; false for Escape, which takes the prompt away
  // again so that it does not stand above what follows.
  bool more(std::string_view prompt) {
    heading(c_, prompt);
    const int row = c_.cursorRow() - 1;
    if (c_.waitKey().code != con::kEscape) return true;
    c_.placeCursor(row, 1);
    c_.printBlanks(static_cast<int>(prompt.size()));
    c_.placeCursor(row, 1);
    return false;
  }

  // The places, a page at a time, a place never split between pages; false
  // when Escape stopped them.
  bool places() {
    newPage();
    put(notes_);
    put({placesHeader(column_)});
    int room = std::max(1, kLinesPerPage - titleRowsPastFirst() - static_cast<int>(notes_.size()));
    bool fresh = true;  // nothing on this page yet
    bool any = false;
    for (const auto w : index_.order()) {
      for (const auto& o : index_.places(w)) {
        const Rows rows = placeRows(index_, w, o, column_);
        if (static_cast<int>(rows.size()) > room && !fresh) {
          if (!more("-- More: hit a key, or Escape for the totals --")) return false;
          newPage();
          put({placesHeader(column_)});
          room = std::max(1, kLinesPerPage - titleRowsPastFirst());
        }
        put(rows);
        room -= static_cast<int>(rows.size());
        fresh = false;
        any = true;
      }
    }
    if (!any)
      put({list_ ? "None of the words is in the series of skips 2 to 10."
                 : index_.word(0) + " is not in the series of skips 2 to 10."});
    return true;
  }

  // One word's totals below its places when they fit there with the help
  // lines, otherwise on a page of their own.
  void wordTotals(bool placesWhole) {
    Rows rows = summaryRows(index_, 0);
    rows.push_back(skipsRow());
    append(rows,
           {countsRow(index_, 0, Direction::Forwards), countsRow(index_, 0, Direction::Backwards)});
    const int blankAndHelp = 3;
    if (placesWhole && used_ + static_cast<int>(rows.size()) + blankAndHelp <= kIndexRows) {
      put({""});
    } else {
      if (placesWhole) more("-- More: hit a key for the totals --");
      newPage();
    }
    put(rows);
  }

  void totalsPage() {
    newPage();
    put({"Totals:", skipsRow()});
  }

  void listTotals() {
    totalsPage();
    const int pageRoom = std::max(1, kTotalsPerPage * kTotalsRows - titleRowsPastFirst());
    int room = pageRoom;
    bool fresh = true;
    for (const auto w : index_.order()) {
      const Rows rows = totalsRows(index_, w);
      if (static_cast<int>(rows.size()) > room && !fresh) {
        if (!more("-- More: hit a key, or Escape to stop --")) return;
        totalsPage();
        room = pageRoom;
      }
      put(rows);
      room -= static_cast<int>(rows.size());
      fresh = false;
    }
  }

  con::Console& c_;
  const Index& index_;
  const bool list_;
  const int column_;  // 0: a single word, no word column
  const Rows title_;
  Rows notes_;
  int used_ = 0;  // rows used on the page so far
};

}  // namespace

void showIndex(con::Console& console, const Index& index, const std::vector<std::string>& notes) {
  Pages(console, index, notes).show();
}

}  // namespace seeker
