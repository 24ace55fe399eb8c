// The index program's short words: counts and places from tallies of letters, pairs, triples.
#include "seeker/engine/short_words.h"

#include "core/series.h"

namespace seeker {

namespace {

// Words of one to three letters are looked up by number: a word's letters are read as digits in
// base kCodes, and the table for its length holds, at that number, the word read forwards there
// and the word read backwards. add() fills the tables and must come before any search. Counting
// tallies the codes of all windows of a skip and then credits the words, while finding and
// tallying by direction visit each window and look its code up directly.
std::uint32_t codeOf(const std::string& word, bool backwards) {
  // With kCodes at 22, letters coded 3 and 5 give 3 * 22 + 5 = 71 forwards and 5 * 22 + 3 = 113
  // backwards.
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < word.size(); ++i)
    code = code * kCodes + letterCode(word[backwards ? word.size() - 1 - i : i]);
  return code;
}

std::uint32_t codesOfLength(std::size_t m) {
  std::uint32_t n = 1;
  for (std::size_t i = 0; i < m; ++i) n *= kCodes;
  return n;
}

}  // namespace

// Returns false, with nothing stored, for a word this class does not take; the caller must then
// seek it another way.
bool ShortWords::add(const std::string& word, std::uint32_t id) {
  if (word.size() > kLongest || !inAlphabet(word)) return false;
  Table& table = tables_[word.size() - 1];
  if (table.readings.empty()) table.readings.resize(codesOfLength(word.size()));
  const std::uint32_t forwards = codeOf(word, false);
  // A word that reads the same both ways has no backwards code, or each of its places would be
  // counted twice.
  const std::uint32_t backwards = readsSameBothWays(word) ? kNone : codeOf(word, true);
  ids_.push_back(id);
  // A slot holds one id a direction, so a repeated word is kept in `again` with its own codes.
  // Testing the forwards slot is enough, since only the same word can fill it.
  if (table.readings[forwards].forwards != kNone) {
    table.again.push_back({id, forwards, backwards});
    return true;
  }
  auto mark = [&](std::uint32_t code, std::uint32_t Readings::*way) {
    Readings& r = table.readings[code];
    // Listed once even when two words share the code, as a word and its reversal do; listed twice,
    // it would be credited twice.
    if (r.forwards == kNone && r.backwards == kNone) table.usedCodes.push_back(code);
    r.*way = id;
  };
  mark(forwards, &Readings::forwards);
  if (backwards != kNone) mark(backwards, &Readings::backwards);
  return true;
}

void ShortWords::count(const LetterCodes& text, std::span<std::uint32_t> counts) const {
  const std::uint8_t* letters = text.data();
  countAlong([letters](std::size_t p) { return letters[p]; }, text.size(), counts);
}

void ShortWords::count(std::string_view plaintext, std::span<std::uint32_t> counts) const {
  countAlong(codesOf(plaintext), plaintext.size(), counts);
}

template <class Letters>
void ShortWords::countAlong(Letters c, std::size_t length, std::span<std::uint32_t> counts) const {
  auto credit = [&](const Table& table, const std::vector<std::uint32_t>& tally,
                    std::uint32_t times) {
    for (std::uint32_t code : table.usedCodes) {
      const Readings& r = table.readings[code];
      const std::uint32_t n = tally[code] * times;
      if (r.forwards != kNone) counts[r.forwards] += n;
      if (r.backwards != kNone) counts[r.backwards] += n;
    }
    // The backwards code is tested first because kNone is no index into the tally.
    for (const auto& a : table.again)
      counts[a.id] += (tally[a.forwards] + (a.backwards != kNone ? tally[a.backwards] : 0)) * times;
  };
  // Each letter stands in one series of every skip.
  if (!tables_[0].usedCodes.empty()) {
    std::vector<std::uint32_t> letters(kCodes, 0);
    for (std::size_t p = 0; p < length; ++p) ++letters[c(p)];
    // The letters' tally is the same at every skip, so it is taken once and multiplied by the
    // number of skips.
    credit(tables_[0], letters, core::kLastSkip - core::kFirstSkip + 1);
  }
  const bool pairs = !tables_[1].usedCodes.empty(), triples = !tables_[2].usedCodes.empty();
  if (!pairs && !triples) return;
  std::vector<std::uint32_t> pairTally(pairs ? kCodes * kCodes : 0);
  std::vector<std::uint32_t> tripleTally(triples ? kCodes * kCodes * kCodes : 0);
  for (std::size_t n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    if (pairs) {
      std::fill(pairTally.begin(), pairTally.end(), 0);
      // Written as a sum because length - n would wrap round for a text shorter than the skip. In
      // 10 letters at skip 4, p runs from 0 to 5: six pairs.
      for (std::size_t p = 0; p + n < length; ++p) ++pairTally[c(p) * kCodes + c(p + n)];
      credit(tables_[1], pairTally, 1);
    }
    if (triples) {
      std::fill(tripleTally.begin(), tripleTally.end(), 0);
      for (std::size_t p = 0; p + 2 * n < length; ++p)
        ++tripleTally[(c(p) * kCodes + c(p + n)) * kCodes + c(p + 2 * n)];
      credit(tables_[2], tripleTally, 1);
    }
  }
}

// Covers the same windows as countAlong, but reports each place as it is met, as a tally of codes
// cannot tell where they stood.
template <class OnPlace>
void ShortWords::walk(std::string_view plaintext, OnPlace onPlace,
                      const Checkpoint& checkpoint) const {
  constexpr std::size_t kStepsAPace = std::size_t{1} << 16;
  CheckpointPace pace(checkpoint, kStepsAPace);
  const auto letters = codesOf(plaintext);
  if (checkpoint) checkpoint();  // once at least, however short the text
  const std::size_t length = plaintext.size();
  for (std::size_t m = 1; m <= kLongest; ++m) {
    const Table& table = tables_[m - 1];
    if (table.usedCodes.empty()) continue;
    for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
      // The distance from a window's first letter to its last: for three letters at skip 4 it is
      // 8, so a window from 5 takes the letters at 5, 9 and 13.
      const std::size_t span = (m - 1) * static_cast<std::size_t>(n);
      for (std::size_t p = 0; p + span < length; ++p, pace()) {
        std::uint32_t code = 0;
        for (std::size_t i = 0; i < m; ++i) code = code * kCodes + letters(p + i * n);
        const Readings& r = table.readings[code];
        const std::size_t last = p + span;
        if (r.forwards != kNone) onPlace(r.forwards, placeEndingAt(last, n, m, false));
        if (r.backwards != kNone) onPlace(r.backwards, placeEndingAt(last, n, m, true));
        for (const auto& a : table.again) {
          if (code == a.forwards) onPlace(a.id, placeEndingAt(last, n, m, false));
          if (code == a.backwards) onPlace(a.id, placeEndingAt(last, n, m, true));
        }
      }
    }
  }
}

void ShortWords::find(std::string_view plaintext, std::vector<Hit>& hits,
                      const Checkpoint& checkpoint) const {
  walk(
      plaintext,
      [&](std::uint32_t w, const Occurrence& o) {
        hits.push_back({w, o});
      },
      checkpoint);
}

void ShortWords::tally(std::string_view plaintext, std::span<Tally> tallies,
                       const Checkpoint& checkpoint) const {
  walk(
      plaintext,
      [&](std::uint32_t w, const Occurrence& o) {
        // Index 0 is forwards and 1 backwards, the order SeriesAutomaton::tally uses, so short and
        // longer words can share one array.
        ++tallies[w].counts[static_cast<std::size_t>(o.skip - core::kFirstSkip)]
                           [o.direction == Direction::Forwards ? 0 : 1];
      },
      checkpoint);
}

}  // namespace seeker
