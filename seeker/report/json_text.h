#pragma once
// The index program's figures as one JSON document for scripts: texts, words, places, controls.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "seeker/engine/index.h"
#include "seeker/report/summary_text.h"

namespace seeker {

// What shaped a run's figures, as the document's "options" and "notes" tell it.
struct RunFacts {
  bool plainText = false;  // the texts read as plain texts
  bool reversed = false;
  bool summary = false;  // the places left out
  bool keepXOrZ = false;
  std::string order;                      // "as_given", "by_ratio" or "by_p", as asked
  std::string wordList;                   // empty for words given one by one
  std::optional<long> matched, shuffles;  // the tests' N, as run
  std::optional<std::string> dictionary;  // the matched controls'

  std::optional<std::uint64_t> seed;
  std::vector<std::string> controlTexts;  // as named
  std::vector<std::string> notes;         // what became of the list's words
};

// Writes the document as the texts come, one index at a time, each word and place as it
// is reached, so that a long list's figures are never held a second time.  The fields are
// those of seeker(1).
class JsonReport {
 public:
  JsonReport(std::ostream& out, const RunFacts& facts);
  void add(const Index& index);
  // The summary of the texts, and the end of the document.
  void finish();

 private:
  std::ostream& out_;
  std::vector<SummaryRow> rows_;
};

}  // namespace seeker
