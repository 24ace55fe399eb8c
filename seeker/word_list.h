#pragma once
// The index program's word lists: words to seek, in the alphabet by the word rules.
#include <string>
#include <string_view>
#include <vector>

namespace seeker {

// Words to seek, in the alphabet by the word rules (see normaliseWord).
struct WordList {
  std::vector<std::string> words;  // in the order given, each once
  int lostXOrZ = 0;                // words that lost an X or a Z
  int repeated = 0;                // entries whose word came earlier
};

// One word a line (LF, CR LF or CR ends a line); a line without a letter
// of the alphabet is no word.
WordList parseWordList(std::string_view text);
// Words given one by one, by the same rules.
WordList wordListOf(const std::vector<std::string>& typed);

}  // namespace seeker
