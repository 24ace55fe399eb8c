// The index program's matcher: many words sought in one pass over the skip series.
#include "seeker/series_matcher.h"

#include "core/alphabet.h"
#include "core/series.h"

namespace seeker {

namespace {

// Each byte's place in the alphabet, or -1.
std::array<std::int8_t, 256> letterCodes() {
  std::array<std::int8_t, 256> codes;
  codes.fill(-1);
  for (std::size_t i = 0; i < core::kAlphabet.size(); ++i)
    codes[static_cast<unsigned char>(core::kAlphabet[i])] = static_cast<std::int8_t>(i);
  return codes;
}

const std::array<std::int8_t, 256>& codes() {
  static const auto table = letterCodes();
  return table;
}

}  // namespace

// Node 0 is the root and no branch leads back to it, so 0 in next can mean that no letter follows.
// For VE, VEL, VE the first word makes nodes 1 and 2, L adds node 3, and the last VE finds node 2
// taken by word 0, so firstOfSame_[2] becomes 0.
SeriesMatcher::SeriesMatcher(const std::vector<std::string>& words)
    : nodes_(1), firstOfSame_(words.size()), sameBothWays_(words.size()), words_(words.size()) {
  for (std::size_t w = 0; w < words.size(); ++w) {
    firstOfSame_[w] = w;
    sameBothWays_[w] = readsSameBothWays(words[w]);
    if (words[w].empty()) continue;
    std::size_t node = 0;
    bool inAlphabet = true;
    for (char c : words[w]) {
      const int code = codes()[static_cast<unsigned char>(c)];
      if (code < 0) {
        inAlphabet = false;
        break;
      }
      auto& next = nodes_[node].next[static_cast<std::size_t>(code)];
      if (next == 0) {
        // Set before emplace_back, which may move the nodes and leave this reference dangling; for
        // the same reason the step below reads the branch through nodes_ again.
        next = static_cast<std::int32_t>(nodes_.size());
        nodes_.emplace_back();
      }
      node = static_cast<std::size_t>(nodes_[node].next[static_cast<std::size_t>(code)]);
    }
    if (!inAlphabet) continue;
    if (nodes_[node].word < 0)
      nodes_[node].word = static_cast<std::int32_t>(w);
    else
      firstOfSame_[w] = static_cast<std::size_t>(nodes_[node].word);
  }
}

std::vector<std::vector<Occurrence>> SeriesMatcher::find(std::string_view plaintext) const {
  std::vector<std::vector<Occurrence>> found(words_);
  const int length = static_cast<int>(plaintext.size());
  std::vector<std::int8_t> letters(plaintext.size());
  for (std::size_t i = 0; i < plaintext.size(); ++i)
    letters[i] = codes()[static_cast<unsigned char>(plaintext[i])];

  // Walks the tree from series index `from` by `step` (+1 or -1); every word
  // ending on the way stands there, read from `from`.
  auto walk = [&](int n, int k, int seriesLength, int from, int step, Direction direction) {
    std::size_t node = 0;
    for (int j = from; j >= 0 && j < seriesLength; j += step) {
      const int code = letters[static_cast<std::size_t>(k - 1 + j * n)];
      if (code < 0) return;
      node = static_cast<std::size_t>(nodes_[node].next[static_cast<std::size_t>(code)]);
      if (node == 0) return;
      const int word = nodes_[node].word;
      if (word < 0) continue;
      // Read backwards, such a word would repeat its forward finds from the other end; the walk
      // still goes on, since a longer word may follow.
      if (direction == Direction::Backwards && sameBothWays_[static_cast<std::size_t>(word)])
        continue;
      found[static_cast<std::size_t>(word)].push_back({n, k, k + from * n, direction});
    }
  };

  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    for (int k = 1; k <= n && k <= length; ++k) {
      // For 10 letters, n = 3 and k = 2 this is 8 / 3 + 1 = 3: positions 2, 5 and 8. Without k <=
      // length above, 3 letters with n = 5 and k = 4 would give a series of one letter beyond the
      // end.
      const int seriesLength = (length - k) / n + 1;
      for (int j = 0; j < seriesLength; ++j) walk(n, k, seriesLength, j, +1, Direction::Forwards);
      for (int j = 0; j < seriesLength; ++j) walk(n, k, seriesLength, j, -1, Direction::Backwards);
    }
  }
  // The walks file finds under the first equal word only; that one is its own first, so its places
  // are ready to copy.
  for (std::size_t w = 0; w < words_; ++w)
    if (firstOfSame_[w] != w) found[w] = found[firstOfSame_[w]];
  return found;
}

}  // namespace seeker
