// The index program's word lists: words to seek, in the alphabet by the word rules.
#include "seeker/word_list.h"

#include <unordered_set>

#include "seeker/word_index.h"

namespace seeker {

namespace {

class ListBuilder {
 public:
  void add(std::string_view typed) {
    std::string word = normaliseWord(typed);
    if (word.empty()) return;
    // Counted before the test for repeats, so a repeated entry that lost a letter adds to both
    // counts.
    if (losesXOrZ(typed)) ++list_.lostXOrZ;
    if (!seen_.insert(word).second) {
      ++list_.repeated;
      return;
    }
    list_.words.push_back(std::move(word));
  }
  // Moves the list out, so the builder is spent afterwards.
  WordList take() { return std::move(list_); }

 private:
  WordList list_;
  std::unordered_set<std::string> seen_;
};

}  // namespace

WordList parseWordList(std::string_view text) {
  ListBuilder list;
  while (!text.empty()) {
    // CR LF ends a line twice: the second time the piece is empty and add drops it, so the pair
    // needs no case of its own.
    const auto end = text.find_first_of("\r\n");
    list.add(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return list.take();
}

WordList wordListOf(const std::vector<std::string>& typed) {
  ListBuilder list;
  for (const auto& t : typed) list.add(t);
  return list.take();
}

}  // namespace seeker
