#pragma once
// The index program's command line: the texts and the words it is given, read and checked.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "seeker/cli/request.h"
#include "seeker/engine/index.h"
#include "seeker/engine/word_list.h"

namespace seeker {

// A run that cannot go on: the status it ends with and what standard error is told.
struct Refusal {
  int status;
  std::string message;
};

// The texts of a run: those indexed, in the order given, and the control texts, each a
// plaintext.
struct Texts {
  std::vector<IndexedText> texts;
  std::vector<IndexedText> others;
  std::size_t longest = 0;  // letters of the longest
};

// Each FILE and control as a cipher file by the disk's rules, or with --text as a plain
// text by its path.  A FILE that cannot be read, or is no cipher file, is refused (1); a
// control is left out, and said.  Throws Refusal.
Texts readTexts(const Request& request, std::ostream& err);

// The words sought, a word list's or those given one by one, and what became of them (as
// told on standard error).  Throws Refusal.
struct Words {
  WordList list;
  std::vector<std::string> notes;
};
Words readWords(const Request& request, std::size_t longest, std::ostream& err);

}  // namespace seeker
