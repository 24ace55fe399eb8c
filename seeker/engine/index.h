#pragma once
// The index program's index of one text: every word's places, counts and expected figure.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "seeker/engine/chance.h"
#include "seeker/engine/checkpoint.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/series_matcher.h"
#include "seeker/engine/word_index.h"

namespace seeker {

// What an index is of: a text, by the name it was given, and which way its ciphertext
// was read; for a plain text (rather than a cipher file), the characters its letters were
// taken from.
struct IndexedText {
  std::string name;
  std::string plaintext;
  bool reversed = false;
  std::optional<std::uint64_t> characters = std::nullopt;
};

// Whether an index keeps each word's places, or only their counts (per skip and
// direction), for a summary of a long text or a long list.
enum class Places { Kept, Counted };

// A test of the whole list against chance: the text's total among its controls' totals.
struct ListTest {
  std::string name;  // "matched" or "shuffles"
  long controls = 0;
  long atLeast = 0;  // the controls whose total is at least the text's
  double p = 1;      // (atLeast + 1) / (controls + 1)
};

// How the words are listed: as given, by found over expected, or by p (from the controls,
// or from the Poisson tail of the expected count).
enum class WordOrder { AsGiven, ByRatio, ByControlP, ByPoissonP };

// Another text searched for the same words: its finds and expected counts, word by word,
// and, once run, each test of the list on it as if it were the text.
struct OtherText {
  std::string name;
  std::size_t letters = 0;
  std::vector<std::uint32_t> found;
  std::vector<double> expected;
  struct Test {
    ControlKind kind;
    long controls = 0;
    ListVerdict list;
  };
  std::vector<Test> tests;
};

// One index: the words sought in one text (each once), their places and what chance would
// give, built once; the command line, the screens, the saved index and the controls all
// read it.  The controls, other texts and the order are added to it as they are asked for.
class Index {
 public:
  // Seeks the words in the text in one pass over its series.  `wordList` names the list
  // the words came from (empty for words given one by one).  The checkpoint is reached
  // while the index is built, and while its matcher builds a run or its words are put in
  // an order later on; what it refers to must outlive the index.
  Index(IndexedText text, std::vector<std::string> words, std::string wordList = {},
        Places kept = Places::Kept, Checkpoint checkpoint = {});

  const std::string& name() const { return text_.name; }
  // A plain text's characters; nothing for a cipher file.
  const std::optional<std::uint64_t>& characters() const { return text_.characters; }
  const std::string& plaintext() const { return text_.plaintext; }
  bool reversed() const { return text_.reversed; }
  const std::string& wordList() const { return wordList_; }
  // A list's index (words from a list, or more than one word) rather than one word's.
  bool isList() const { return !wordList_.empty() || size() > 1; }

  std::size_t size() const { return words_->size(); }
  const std::vector<std::string>& words() const { return *words_; }
  const std::string& word(std::size_t w) const { return (*words_)[w]; }
  // A word's places; none when only their counts are kept.
  bool keepsPlaces() const { return placesKept_; }
  std::span<const Occurrence> places(std::size_t w) const;
  std::uint32_t found(std::size_t w) const { return found_[w]; }
  const std::vector<std::uint32_t>& foundCounts() const { return found_; }
  double expected(std::size_t w) const { return expected_[w]; }
  const std::vector<double>& expectedCounts() const { return expected_; }
  Tally tally(std::size_t w) const;
  std::optional<double> ratio(std::size_t w) const;
  std::uint64_t totalFound() const;
  double totalExpected() const;

  // The matcher of these words, for the controls and other texts.
  const SeriesMatcher& matcher() const { return *matcher_; }

  // The words as listed, and the order they are listed by.
  const std::vector<std::uint32_t>& order() const { return order_; }
  WordOrder by() const { return by_; }
  // Lists the words by `by`; by p from the controls once they have run.  Abandoned at
  // the checkpoint, the order stays as it was.
  void orderBy(WordOrder by);
  // The natural logarithm of the Poisson tail of each word's expected count, once listed
  // by it.
  const std::vector<double>& poissonLogP() const { return poissonLogP_; }

  // A test's figures, once it has run (in place of an earlier run of the same kind).
  void attachControls(ControlRun run);
  const ControlRun* controls(ControlKind kind) const;
  // The test the program leads with: the matched controls when they ran, else the shuffles.
  const ControlRun* controls() const;
  // Every test run, in the order they ran.
  const std::vector<ControlRun>& controlRuns() const { return controls_; }
  // The tests of the whole list that have run, the leading one first, each with its p.
  std::vector<ListTest> listTests() const;

  // Another text searched for the same words, the same way.
  void addOtherText(std::string name, std::string_view plaintext);
  const std::vector<OtherText>& otherTexts() const { return others_; }
  // A test of the list run on other text t, as if it were the text.
  void addOtherTest(std::size_t t, OtherText::Test test) { others_[t].tests.push_back(test); }

 private:
  IndexedText text_;
  std::string wordList_;
  Checkpoint checkpoint_;
  // Held where a move leaves them, since the matcher refers to the words.
  std::unique_ptr<const std::vector<std::string>> words_;
  std::unique_ptr<const SeriesMatcher> matcher_;
  bool placesKept_;
  PlaceTable places_;
  std::vector<Tally> tallies_;  // per word, when only the counts are kept
  std::vector<std::uint32_t> found_;
  std::vector<double> expected_;
  std::vector<std::uint32_t> order_;
  WordOrder by_ = WordOrder::AsGiven;
  std::vector<double> poissonLogP_;
  std::vector<ControlRun> controls_;
  std::vector<OtherText> others_;
};

// The words by found over expected, highest first; words with nothing expected come last.
// Equal ratios keep their order.
std::vector<std::uint32_t> byRatio(std::span<const std::uint32_t> found,
                                   std::span<const double> expected,
                                   const Checkpoint& checkpoint = {});
// The words by a figure, smallest first; equal figures keep their order.
std::vector<std::uint32_t> bySmallest(std::span<const double> figures,
                                      const Checkpoint& checkpoint = {});

}  // namespace seeker
