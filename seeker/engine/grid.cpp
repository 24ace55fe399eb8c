// The index program's picture of a find: the plaintext in rows as wide as the skip, its cells
// marked.
#include "seeker/engine/grid.h"

#include <algorithm>

#include "seeker/engine/word_index.h"

namespace seeker {

namespace {

// A typed find goes through three steps: parseFindChoice checks only its form, findOf looks it up
// in the index, and gridOf lays out the rows around it and marks the cells. gridOf does no lookup
// of its own, so it needs a FindAt that names an existing place. Text positions count from 1,
// while rows, columns and places count from 0.
constexpr std::size_t kMostDigits = 9;  // of a find's number

long rowOf(long position, int width) { return (position - 1) / width; }

}  // namespace

std::optional<FindChoice> parseFindChoice(std::string_view typed) {
  FindChoice choice;
  const auto colon = typed.rfind(':');
  if (colon != std::string_view::npos) {
    const std::string_view digits = typed.substr(colon + 1);
    if (digits.empty() || digits.size() > kMostDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    // At most nine digits get here, so the largest, 999999999, fits even a 32-bit long and
    // std::stol cannot overflow.
    choice.number = std::stol(std::string(digits));
    if (choice.number < 1) return std::nullopt;
    typed = typed.substr(0, colon);
  }
  choice.word = normaliseWord(typed);
  // The colon is tested on its own because ":2" has left typed empty by now: that is refused,
  // while wholly empty input passes.
  if (choice.word.empty() && (colon != std::string_view::npos || !typed.empty()))
    return std::nullopt;
  return choice;
}

std::optional<FindAt> findOf(const Index& index, const FindChoice& choice) {
  if (choice.word.empty()) {
    // "First" follows the current listing, so reordering the index can change it; an index that
    // keeps only counts gives nothing.
    for (const auto w : index.order())
      if (!index.places(w).empty()) return FindAt{w, 0};
    return std::nullopt;
  }
  const auto& words = index.words();
  const auto at = std::find(words.begin(), words.end(), choice.word);
  if (at == words.end()) return std::nullopt;
  const auto w = static_cast<std::size_t>(at - words.begin());
  if (static_cast<std::size_t>(choice.number) > index.places(w).size()) return std::nullopt;
  return FindAt{w, static_cast<std::size_t>(choice.number - 1)};
}

std::vector<long> letterPositions(const Occurrence& o, std::size_t length) {
  std::vector<long> at(length);
  // The position is that of the first letter read, so a backwards find counts down: position 20,
  // skip 5, three letters give 20, 15, 10.
  const long step = o.direction == Direction::Forwards ? o.skip : -o.skip;
  for (std::size_t i = 0; i < length; ++i) at[i] = o.position + static_cast<long>(i) * step;
  return at;
}

FindGrid gridOf(const Index& index, FindAt find, int rows, int stripRows) {
  const Occurrence& o = index.places(find.word)[find.place];
  const std::size_t length = index.word(find.word).size();
  const auto own = letterPositions(o, length);
  FindGrid grid;
  grid.width = o.skip;
  const long size = static_cast<long>(index.plaintext().size());
  const long textRows = (size + grid.width - 1) / grid.width;
  const long top = rowOf(*std::min_element(own.begin(), own.end()), grid.width);
  const int findRows = static_cast<int>(length);
  grid.rows = std::max(rows, findRows);
  const int strip = stripRows > 0 ? std::min(stripRows, grid.rows) : grid.rows;
  // Rounded up to whole strips: 20 rows in strips of 8 make 3 strips, so 24 rows.
  const int strips = (grid.rows + strip - 1) / strip;
  grid.rows = strips * strip;

  // The find in the middle of the middle strip (of the window, when it is longer than a
  // strip), the window within the text where it can be; then, should the find cross from
  // one strip to the next, the window moves on so that it ends its strip.
  long first = findRows <= strip
                   ? top - static_cast<long>(strips / 2) * strip - std::max(0, strip - findRows) / 2
                   : top - (grid.rows - findRows) / 2;
  // The inner max keeps the upper bound from falling below 0 when the text is shorter than the
  // window, which std::clamp does not allow.
  first = std::clamp(first, 0L, std::max(0L, textRows - grid.rows));
  if (findRows <= strip) {
    // Only the clamp can leave the find across two strips. With strips of 8, first 0, top 6 and 4
    // rows, the find ends at row 10, past stripEnd 8, so first becomes 2 and the find fills window
    // rows 4 to 7.
    const long inStrip = (top - first) / strip;
    const long stripEnd = first + (inStrip + 1) * strip;
    if (top + findRows > stripEnd) first += top + findRows - stripEnd;
  }
  grid.first = first;

  const std::string& plaintext = index.plaintext();
  const auto cells = static_cast<std::size_t>(grid.rows) * static_cast<std::size_t>(grid.width);
  grid.letters.assign(cells, ' ');
  grid.marks.assign(cells, Mark::None);
  const long from = grid.position(0, 0), to = grid.position(grid.rows - 1, grid.width - 1);
  for (long p = from; p <= std::min(to, size); ++p)
    grid.letters[static_cast<std::size_t>(p - from)] = plaintext[static_cast<std::size_t>(p - 1)];
  auto mark = [&](long p, Mark m) {
    if (p < from || p > to) return false;
    Mark& cell = grid.marks[static_cast<std::size_t>(p - from)];
    // Relies on Mark's order, None below OtherFind below Find: a letter shared with another find
    // stays marked as this one's.
    cell = std::max(cell, m);
    return true;
  };
  for (const long p : own) mark(p, Mark::Find);
  for (const auto w : index.order()) {
    const std::size_t m = index.word(w).size();
    const auto places = index.places(w);
    for (std::size_t k = 0; k < places.size(); ++k) {
      if (FindAt{w, k} == find) continue;
      const Occurrence& other = places[k];
      // Its letters lie between its first position as read and its last.
      const long reach = static_cast<long>(m - 1) * other.skip;
      const long low =
          other.direction == Direction::Forwards ? other.position : other.position - reach;
      if (low > to || low + reach < from) continue;
      // A wide skip can step over the window, so overlapping spans do not prove a letter inside.
      // mark stands before the || so that it runs for every letter, even after one has crossed.
      bool crosses = false;
      for (const long p : letterPositions(other, m)) crosses = mark(p, Mark::OtherFind) || crosses;
      if (crosses) grid.others.push_back({w, k});
    }
  }
  return grid;
}

}  // namespace seeker
