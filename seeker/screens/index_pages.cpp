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
// The help lines under the last page.
constexpr int kHelpRows = 2;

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

// The places of an index in its order, word by word, one at a time.
class PlaceWalk {
 public:
  explicit PlaceWalk(const Index& index) : index_(index) { settle(); }
  bool done() const { return rank_ == index_.order().size(); }
  std::size_t word() const { return index_.order()[rank_]; }
  const Occurrence& place() const { return index_.places(word())[place_]; }
  void next() {
    ++place_;
    settle();
  }

 private:
  // On to the next word with a place, once a word's places are done.
  void settle() {
    while (!done() && place_ == index_.places(word()).size()) {
      ++rank_;
      place_ = 0;
    }
  }
  const Index& index_;
  std::size_t rank_ = 0, place_ = 0;
};

class Pages {
 public:
  Pages(con::Console& console, const Index& index, const std::vector<std::string>& notes)
      : c_(console),
        index_(index),
        list_(index.isList()),
        column_(list_ ? wordColumn(index, kNarrowestWordColumn, kWidestWordColumn, true) : 0),
        title_(wrapped(indexTitle(index, Names::AsGiven))) {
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
  // Every page starts with the whole title, however many rows it takes.
  void newPage() {
    c_.clearScreen();
    for (const auto& row : title_) heading(c_, row);
    used_ = static_cast<int>(title_.size());
  }

  void put(const Rows& rows) {
    printRows(c_, rows);
    used_ += static_cast<int>(rows.size());
  }

  // A key after a full page, the prompt on the row below it (the window's
  // last row, after a page that fills it, which must not scroll); false for
  // Escape, which takes the prompt away again so that it does not stand above
  // what follows.
  bool more(std::string_view prompt) {
    const int row = c_.cursorRow();
    c_.setColours(11, 1);
    c_.print(prompt);
    c_.setColours(14, 1);
    if (c_.waitKey().code != con::kEscape) return true;
    c_.placeCursor(row, 1);
    c_.printBlanks(static_cast<int>(prompt.size()));
    c_.placeCursor(row, 1);
    return false;
  }

  // Rows this page has for what it holds when Escape at its More may leave the
  // help lines below it: they must end by kIndexRows.
  int roomAboveTheHelp() const { return std::max(1, kIndexRows - kHelpRows - used_); }

  // The rows the places from `walk` on take, counted up to `enough`.
  int rowsOfTheRest(PlaceWalk walk, int enough) const {
    int rows = 0;
    for (; !walk.done() && rows <= enough; walk.next())
      rows += static_cast<int>(placeRows(index_, walk.word(), walk.place(), column_).size());
    return rows;
  }

  // The rows of this page for places: every row down to kLastPageRow, but on
  // a word list's last page of places only those above the help lines, since
  // Escape at the More for the totals leaves them there; when the rest would
  // fill the page without that room, some go on to one page more.
  int placesRoom(const PlaceWalk& walk) const {
    const int full = std::max(1, kLastPageRow - used_);
    if (!list_) return full;
    const int rest = rowsOfTheRest(walk, full);
    return rest <= full ? roomAboveTheHelp() : full;
  }

  // The places, a page at a time under the column headings, a place never
  // split between pages; false when Escape stopped them.
  bool places() {
    newPage();
    put(notes_);
    put({placesHeader(column_)});
    PlaceWalk walk(index_);
    if (walk.done())
      put({list_ ? "None of the words is in the series of skips 2 to 10."
                 : index_.word(0) + " is not in the series of skips 2 to 10."});
    while (!walk.done()) {
      int room = placesRoom(walk);
      for (bool fresh = true; !walk.done(); walk.next(), fresh = false) {
        const Rows rows = placeRows(index_, walk.word(), walk.place(), column_);
        if (static_cast<int>(rows.size()) > room && !fresh) break;
        put(rows);
        room -= static_cast<int>(rows.size());
      }
      if (walk.done()) break;
      if (!more("-- More: hit a key, or Escape for the totals --")) return false;
      newPage();
      put({placesHeader(column_)});
    }
    return true;
  }

  // One word's totals below its places when they fit there with the help
  // lines, otherwise on a page of their own.
  void wordTotals(bool placesWhole) {
    Rows rows = summaryRows(index_, 0);
    rows.push_back(skipsRow());
    append(rows,
           {countsRow(index_, 0, Direction::Forwards), countsRow(index_, 0, Direction::Backwards)});
    const int blank = 1;
    if (placesWhole && used_ + blank + static_cast<int>(rows.size()) + kHelpRows <= kIndexRows) {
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

  // The totals, as many words a page as fit above the help lines, each
  // word's rows together.
  void listTotals() {
    totalsPage();
    int room = roomAboveTheHelp();
    bool fresh = true;
    for (const auto w : index_.order()) {
      const Rows rows = totalsRows(index_, w);
      if (static_cast<int>(rows.size()) > room && !fresh) {
        if (!more("-- More: hit a key, or Escape to stop --")) return;
        totalsPage();
        room = roomAboveTheHelp();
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
