// The index program's picture of a find as text: the rows, the find in capitals and brackets.
#include "seeker/report/grid_text.h"

#include <algorithm>
#include <ostream>

#include "core/series.h"
#include "seeker/report/formatted.h"
#include "seeker/report/index_text.h"

namespace seeker {

namespace {

// A cell of the plain picture: three characters.
std::string cellText(char letter, Mark mark) {
  switch (mark) {
    case Mark::Find:
      return std::string("[") + letter + "]";
    case Mark::OtherFind:
      return std::string(" ") + letter + " ";
    case Mark::None:
      break;
  }
  // A letter outside the finds is the only kind passed through core::seriesItem; a find's letter
  // is shown just as the grid gives it, which sets the finds apart.
  return std::string(" ") + core::seriesItem(letter) + " ";
}

std::string withoutTrailingBlanks(std::string text) {
  // For a text of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
  // The sizes are unsigned, so they are compared before the subtraction; a text wider than the
  // column is returned whole, never cut.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// "Fourth (3), letter 6, position 23, forwards".
std::string placePhrase(const Index& index, FindAt find) {
  const Occurrence& o = index.places(find.word)[find.place];
  std::string heading = core::seriesHeading(o.skip, o.series);
  // The heading's closing colon goes, since the phrase carries on with a comma.
  if (heading.ends_with(':')) heading.pop_back();
  return heading + ", letter " + std::to_string(letterInSeries(o)) + ", position " +
         std::to_string(o.position) + ", " + directionName(o.direction);
}

}  // namespace

std::string findPhrase(const Index& index, FindAt find) {
  return index.word(find.word) + " at " + placePhrase(index, find);
}

std::string gridTitle(const Index& index, FindAt find) {
  // Places are numbered from 0 in the index and from 1 in what is shown, so place 0 of three reads
  // "find 1 of 3".
  return index.word(find.word) + ", find " + std::to_string(find.place + 1) + " of " +
         std::to_string(index.places(find.word).size()) + ": at " + placePhrase(index, find) + ".";
}

// Works through the reasons from the widest to the narrowest. The last message does not check the
// number itself: it holds only for a choice already known to lead to no find.
std::string noSuchFind(const Index& index, const FindChoice& choice) {
  if (choice.word.empty()) return "None of the words is in the series of skips 2 to 10.";
  const auto& words = index.words();
  const auto at = std::find(words.begin(), words.end(), choice.word);
  if (at == words.end()) return choice.word + " is not among the words sought.";
  const std::size_t finds = index.places(static_cast<std::size_t>(at - words.begin())).size();
  if (finds == 0) return choice.word + " is not in the series of skips 2 to 10.";
  return choice.word + " has " + std::to_string(finds) + (finds == 1 ? " find" : " finds") +
         ": there is no find " + std::to_string(choice.number) + ".";
}

void writeGrid(std::ostream& out, const Index& index, FindAt find) {
  const int findRows = static_cast<int>(index.word(find.word).size());
  // The find takes a row per letter, since a series stands as a column: a word of 5 letters asks
  // for 5 + 2 * 8 = 21 rows.
  const FindGrid grid = gridOf(index, find, findRows + 2 * kGridRowsAround);
  // The last row has the largest position and so the widest label; 8 is the width of the heading
  // "Position".
  const std::size_t label =
      std::max<std::size_t>(8, std::to_string(grid.position(grid.rows - 1, 0)).size());
  out << indexTitle(index) << '\n' << gridTitle(index, find) << '\n';
  out << "The plaintext in rows of " << lettersPhrase(grid.width)
      << ", each series of the skip a column:\n"
         "the find in capitals between brackets, the other finds that cross the rows in "
         "capitals.\n";
  std::string header = rightAligned("Position", label) + " ";
  for (int c = 1; c <= grid.width; ++c) header += formatted("%2d ", c);
  out << withoutTrailingBlanks(header) << '\n';
  const long size = static_cast<long>(index.plaintext().size());
  for (int r = 0; r < grid.rows && grid.position(r, 0) <= size; ++r) {
    std::string row = rightAligned(std::to_string(grid.position(r, 0)), label) + " ";
    // The last row may be a short one: the columns stop at the text's last letter, as the rows
    // above do.
    for (int c = 0; c < grid.width && grid.position(r, c) <= size; ++c)
      row += cellText(grid.letter(r, c), grid.mark(r, c));
    out << withoutTrailingBlanks(row) << '\n';
  }
  if (grid.others.empty()) {
    out << "No other find of the words sought crosses these rows.\n";
    return;
  }
  out << "Other finds that cross these rows:\n";
  for (const FindAt& other : grid.others) out << "  " << findPhrase(index, other) << '\n';
}

}  // namespace seeker
