#pragma once
// The index program's index as text: its lines, figures and phrases, on screen and in files.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/index_run.h"
#include "seeker/series_matcher.h"
#include "seeker/word_list.h"

namespace seeker {

// "1 letter", "60 letters"; "1 place", "3 places"; "1 word", "2 words".
std::string lettersPhrase(long n);
std::string placesPhrase(long n);
std::string wordsPhrase(long n);

// What became of a list's words besides those sought, one remark each, the same on the
// command line and on the screens: the words left out for an X or a Z (the first few
// named, `keepHint` after "left out"), the words that lost one and were kept, the words
// longer than the longest series, `longest` letters.
std::vector<std::string> listRemarks(const WordList& list, std::size_t longest,
                                     std::string_view keepHint = {});

// A figure in three significant digits at most, in every range: "0.0123",
// "116", "4.5e-7", "4.63e15" (a power of ten from 1000 up and below
// 0.0001); "-" for a ratio when nothing is expected.  The screens, the
// command line and a saved index all write a figure so.
std::string formatFigure(double value);
std::string formatRatio(std::optional<double> ratio);

// The find in its series line as the readout writes it, letters in lower
// case each followed by a blank: up to three letters either side, the word's
// letters in capitals between brackets, as they stand in the line.
std::string seriesContext(std::string_view plaintext, const Occurrence& o, int wordLength);

// "Diskfile HIDDEN: 200 letters. Seeking VELSO." (", reversed" after the
// letters for the reversed ciphertext; for several words their number and
// the word list).
std::string indexTitle(const IndexRun& run);

// "The list: 28 found, 27.6 expected by chance, ratio 1.01.": the line under a word
// list's title.
std::string listSummary(const IndexRun& run);
std::string listSummary(std::uint64_t found, double expected);

// How the words are listed: as given, by found over expected, or by p (from the controls,
// or from the Poisson tail of the expected count).
enum class WordOrder { AsGiven, ByRatio, ByControlP, ByPoissonP };

struct TitleParts {
  std::string diskfile;
  std::size_t letters = 0;
  bool reversed = false;
  std::size_t words = 0;
  std::string onlyWord;  // the word, for one word sought alone
  std::string wordList;
  WordOrder order = WordOrder::AsGiven;
};
std::string indexTitle(const TitleParts& parts);

// One index as the command line prints it: every word's places and totals, the words in
// the order listed, and what the controls gave, when they ran.
struct Listing {
  std::string title;
  std::vector<std::string> notes;  // lines under the title
  std::string_view plaintext;
  const std::vector<std::string>* words = nullptr;
  const PlaceTable* places = nullptr;
  std::vector<double> expected;      // per word
  std::vector<std::uint32_t> order;  // the words as listed
  // Per word, when the controls ran: their number, the mean of their finds, how many
  // held at least the text's, and p.
  struct Controls {
    long controls = 0;
    std::vector<double> mean;
    std::vector<std::uint32_t> atLeast;
    std::vector<double> p;
  };
  std::optional<Controls> controls;
  std::vector<double> poissonP;  // per word, when listed by it (no controls)

  std::size_t size() const { return words->size(); }
  std::span<const Occurrence> placesOf(std::size_t w) const { return places->of(w); }
};

// The Listing of an index held as an IndexRun, the words as they stand.
struct RunListing {
  std::vector<std::string> words;
  PlaceTable places;
  Listing listing;
  explicit RunListing(const IndexRun& run);
  RunListing(const RunListing&) = delete;
  RunListing& operator=(const RunListing&) = delete;
};

// The plain text: the title and notes; the places' field names and one place a line; a
// blank line; the totals' field names and one word a line.
void writeIndex(std::ostream& out, const Listing& listing);
// The same two tables as tab-separated text, each under one header row, a blank line
// between them, numbers in full precision.
void writeIndexTsv(std::ostream& out, const Listing& listing);

// The index as plain text, as writeIndex writes it.
std::string indexText(const IndexRun& run);

}  // namespace seeker
