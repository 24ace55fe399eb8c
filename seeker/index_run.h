#pragma once
// The index program's index of one text: every word's places, counts and expected figure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/chance.h"
#include "seeker/word_index.h"

namespace seeker {

// One word's places, their counts and what chance would give.
struct WordFinds {
  std::string word;
  std::vector<Occurrence> places;
  Tally tally;
  double expected = 0;
  std::optional<double> ratio() const { return chanceRatio(tally.total(), expected); }
};

// One index: the text indexed and every word's finds.
struct IndexRun {
  std::string diskfile;   // the name as given
  std::string plaintext;  // the plaintext indexed
  bool reversed = false;  // of the reversed ciphertext
  std::string wordList;   // the word list's name, when the words came from one
  bool byRatio = false;   // the words sorted by found over expected
  std::vector<WordFinds> words;
};

// Indexes the words (distinct, in the alphabet) in the plaintext, in one
// pass over the series.
IndexRun indexWords(std::string diskfile, std::string plaintext, bool reversed,
                    const std::vector<std::string>& words);

// The words by found over expected, highest first; words with nothing
// expected come last.  Equal ratios keep their order.
void sortByRatio(IndexRun& run);

}  // namespace seeker
