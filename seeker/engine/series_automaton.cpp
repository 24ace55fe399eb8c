// The index program's automaton: a run of words, both ways, in one walk over the series.
#include "seeker/engine/series_automaton.h"

#include <algorithm>
#include <array>

#include "core/series.h"

namespace seeker {

namespace {

constexpr std::uint32_t kRow = kCodes;
// The nodes nearest the root, which most steps reach, have a whole row each: a step there
// is one look-up.  Deeper nodes list their children and follow failure links.
constexpr std::uint32_t kWholeRows = 32768;
// A node's share of an automaton, beyond the rows.
constexpr std::size_t kNodeBytes = std::size_t{6} * 4;
// Work between two checkpoints, each about a millisecond at most: letters of the words
// put in the tree, nodes given their links, letters of the text walked, entries placed.
constexpr std::size_t kLettersAPace = std::size_t{1} << 16;
constexpr std::size_t kNodesAPace = std::size_t{1} << 14;
constexpr std::size_t kStepsAPace = std::size_t{1} << 16;
constexpr std::size_t kItemsAPace = std::size_t{1} << 16;

}  // namespace

std::size_t SeriesAutomaton::runEnd(const std::vector<std::string>& words,
                                    std::span<const std::uint32_t> ids, std::size_t first,
                                    std::size_t maxBytes) {
  // A word and its reversal add at most a node a letter.
  const std::size_t maxNodes = std::max<std::size_t>(
      (maxBytes - std::min<std::size_t>(maxBytes, std::size_t{kWholeRows} * kRow * 4)) / kNodeBytes,
      2);
  std::size_t end = first, nodes = 1;
  for (; end < ids.size(); ++end) {
    nodes += 2 * words[ids[end]].size();
    if (end > first && nodes > maxNodes) break;
  }
  return end;
}

SeriesAutomaton::SeriesAutomaton(const std::vector<std::string>& words,
                                 std::span<const std::uint32_t> ids, const Checkpoint& checkpoint)
    : ids_(ids) {
  CheckpointPace pace(checkpoint, kLettersAPace);
  // The letter tree, each node's children in a list, numbered as they come.
  struct Growing {
    std::uint32_t child = 0, sibling = 0;
    std::uint8_t letter = 0;
  };
  std::vector<Growing> tree(1);
  // The nodes of the first three letters, which have the most brothers, by their letters.
  constexpr std::uint32_t kNear = 3;
  std::vector<std::uint32_t> near(std::size_t{kRow + 1} * kRow * kRow, 0);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;  // node, entry
  auto insert = [&](auto from, auto to, std::uint32_t entry) {
    std::uint32_t node = 0, depth = 0, nearAt = 0;
    for (auto c = from; c != to; ++c, ++depth) {
      const std::uint8_t code = letterCode(*c);
      std::uint32_t v = 0;
      if (depth < kNear) {
        nearAt = nearAt * kRow + code + 1;
        v = near[nearAt];
      } else {
        for (v = tree[node].child; v != 0 && tree[v].letter != code;) v = tree[v].sibling;
      }
      if (v == 0) {
        v = static_cast<std::uint32_t>(tree.size());
        tree.push_back({0, tree[node].child, code});
        tree[node].child = v;
        if (depth < kNear) near[nearAt] = v;
      }
      node = v;
    }
    ends.emplace_back(node, entry);
  };
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string& word = words[ids[i]];
    lengths_.push_back(static_cast<std::uint32_t>(word.size()));
    if (!inAlphabet(word)) continue;
    const auto entry = static_cast<std::uint32_t>(i) * 2;
    insert(word.begin(), word.end(), entry);
    if (!readsSameBothWays(word)) insert(word.rbegin(), word.rend(), entry + 1);
    pace(2 * word.size());
  }
  CheckpointPace nodePace(checkpoint, kNodesAPace);
  const std::size_t nodes = tree.size();

  // Renumbered breadth first: the nodes near the root lie together at the front, and a
  // node's children follow each other.
  std::vector<std::uint32_t> order{0}, renumbered(nodes, 0);
  order.reserve(nodes);
  firstChild_.assign(nodes, 0);
  childCount_.assign(nodes, 0);
  letter_.assign(nodes, 0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    firstChild_[i] = static_cast<std::uint32_t>(order.size());
    for (std::uint32_t v = tree[order[i]].child; v != 0; v = tree[v].sibling) {
      renumbered[v] = static_cast<std::uint32_t>(order.size());
      letter_[order.size()] = tree[v].letter;
      order.push_back(v);
      ++childCount_[i];
    }
    nodePace();
  }
  std::vector<Growing>().swap(tree);
  std::vector<std::uint32_t>().swap(near);
  std::vector<std::uint32_t>().swap(order);

  // Each node's words, in order.
  CheckpointPace itemPace(checkpoint, kItemsAPace);
  entryFirst_.assign(nodes + 1, 0);
  for (auto& e : ends) {
    ++entryFirst_[(e.first = renumbered[e.first]) + 1];
    itemPace();
  }
  std::vector<std::uint32_t>().swap(renumbered);
  for (std::size_t v = 0; v < nodes; ++v, itemPace()) entryFirst_[v + 1] += entryFirst_[v];
  entries_.resize(ends.size());
  {
    std::vector<std::uint32_t> fill(entryFirst_.begin(), entryFirst_.end() - 1);
    for (const auto& e : ends) {
      entries_[fill[e.first]++] = e.second;
      itemPace();
    }
  }
  auto hasWords = [&](std::size_t v) { return entryFirst_[v + 1] > entryFirst_[v]; };

  // Failure links, in breadth-first order (the nodes' order now); the whole rows take the
  // failure link's step for a letter that no child has.
  whole_ = static_cast<std::uint32_t>(std::min<std::size_t>(nodes, kWholeRows));
  rows_.assign(std::size_t{whole_} * kRow, 0);
  fail_.assign(nodes, 0);
  outFrom_.assign(nodes, 0);
  outNext_.assign(nodes, 0);
  for (std::uint32_t u = 0; u < nodes; ++u) {
    const std::uint32_t from = firstChild_[u], to = from + childCount_[u];
    for (std::uint32_t v = from; v < to; ++v) {
      const std::uint32_t viaFail = u == 0 ? 0 : step(fail_[u], letter_[v]) >> 1;
      fail_[v] = viaFail;
      outFrom_[v] = hasWords(v) ? v : outFrom_[viaFail];
      if (hasWords(v)) outNext_[v] = outFrom_[viaFail];
    }
    nodePace();
    if (u >= whole_) continue;
    std::uint32_t* row = &rows_[std::size_t{u} * kRow];
    if (u != 0)
      for (std::uint32_t c = 0; c + 1 < kRow; ++c) row[c] = rows_[fail_[u] * kRow + c];
    for (std::uint32_t v = from; v < to; ++v) row[letter_[v]] = encoded(v);
  }
}

std::size_t SeriesAutomaton::bytes() const {
  return 4 * (rows_.size() + firstChild_.size() + fail_.size() + outFrom_.size() + outNext_.size() +
              entryFirst_.size() + entries_.size() + lengths_.size()) +
         childCount_.size() + letter_.size();
}

// From a node of the tree, by one letter: to the child of that letter, or else as from
// the node's failure link.
std::uint32_t SeriesAutomaton::step(std::uint32_t node, std::uint8_t c) const {
  for (;;) {
    if (node < whole_) return rows_[node * kRow + c];
    if (c == kNoLetter) return 0;
    const std::uint32_t from = firstChild_[node], to = from + childCount_[node];
    for (std::uint32_t v = from; v < to; ++v)
      if (letter_[v] == c) return encoded(v);
    node = fail_[node];
  }
}

// One sweep over the text for each skip, the states of its series side by side: the
// series of a skip interleave in the text, so each letter steps the state of its own.
template <class Letters, class OnHit>
void SeriesAutomaton::walk(Letters letters, std::size_t length, OnHit onHit,
                           const Checkpoint& checkpoint) const {
  const std::uint32_t* rows = rows_.data();
  CheckpointPace pace(checkpoint, kStepsAPace);
  if (checkpoint) checkpoint();  // once at least, however short the text
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    std::array<std::uint32_t, core::kLastSkip> state{};
    int k = 0;
    for (std::size_t p = 0; p < length; ++p, pace()) {
      std::uint32_t& at = state[static_cast<std::size_t>(k)];
      const std::uint32_t node = at >> 1;
      const std::uint8_t letter = letters(p);
      const std::uint32_t s = node < whole_ ? rows[node * kRow + letter] : step(node, letter);
      at = s;
      if (s & 1) {
        for (std::uint32_t v = outFrom_[s >> 1]; v != 0; v = outNext_[v])
          for (std::uint32_t e = entryFirst_[v]; e < entryFirst_[v + 1]; ++e)
            onHit(entries_[e], n, p);
      }
      if (++k == n) k = 0;
    }
  }
}

void SeriesAutomaton::count(const LetterCodes& text, std::span<std::uint32_t> counts) const {
  const std::uint8_t* letters = text.data();
  walk([letters](std::size_t p) { return letters[p]; }, text.size(),
       [&](std::uint32_t entry, int, std::size_t) { ++counts[ids_[entry / 2]]; });
}

void SeriesAutomaton::count(std::string_view plaintext, std::span<std::uint32_t> counts) const {
  walk(codesOf(plaintext), plaintext.size(),
       [&](std::uint32_t entry, int, std::size_t) { ++counts[ids_[entry / 2]]; });
}

void SeriesAutomaton::find(std::string_view plaintext, std::vector<Hit>& hits,
                           const Checkpoint& checkpoint) const {
  walk(
      codesOf(plaintext), plaintext.size(),
      [&](std::uint32_t entry, int n, std::size_t p) {
        const std::uint32_t w = entry / 2;
        hits.push_back({ids_[w], placeEndingAt(p, n, lengths_[w], entry % 2 != 0)});
      },
      checkpoint);
}

void SeriesAutomaton::tally(std::string_view plaintext, std::span<Tally> tallies,
                            const Checkpoint& checkpoint) const {
  walk(
      codesOf(plaintext), plaintext.size(),
      [&](std::uint32_t entry, int n, std::size_t) {
        ++tallies[ids_[entry / 2]]
              .counts[static_cast<std::size_t>(n - core::kFirstSkip)][entry % 2];
      },
      checkpoint);
}

}  // namespace seeker
