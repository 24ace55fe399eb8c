#pragma once
// The index program's controls: what a test against chance asks for and what it gives.
// A test runs N controls, each the same search (the same skips, both ways) where nothing
// was planted, and sees where the text stands among them: the letter shuffles put the
// text's own letters in a random order; the matched controls keep the text and put in
// place of each word a dictionary word of its length and nearly its expected count.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace seeker {

enum class ControlKind { Matched, Shuffles };

// How a test runs.
struct ControlOrder {
  long controls = 1000;
  std::uint64_t seed = 0;
  unsigned threads = 0;  // 0: one a core; never more than the cores
  // Called now and then, from the thread that asked, while the controls run; what it
  // throws ends the run (the threads first) and goes on.
  std::function<void(long done, long of)> progress;
  const std::atomic<bool>* stop = nullptr;  // set: the run ends early
};

// Where a total stands among the controls' totals.
struct ListVerdict {
  std::int64_t text = 0;      // the text's total
  double mean = 0;            // the controls' totals: their mean
  double deviation = 0;       // and standard deviation (over N - 1)
  std::uint64_t atLeast = 0;  // the controls with at least the text's total
  double p = 1;               // (r + 1) / (N + 1)
};

// What a matched run did with the words' bands (the dictionary words drawn from).
struct BandNotes {
  std::string dictionary;    // its name
  std::size_t words = 0;     // the dictionary's words, in the alphabet
  std::size_t band = 0;      // the words a band should hold
  std::size_t narrow = 0;    // words whose band is narrower, as many below as above
  std::size_t oneSided = 0;  // words beyond every dictionary word of their length
  std::size_t none = 0;      // words with no dictionary word of their length: not tested
};

// What a test gave.
struct ControlRun {
  ControlKind kind = ControlKind::Shuffles;
  long controls = 0;
  std::uint64_t seed = 0;
  bool stopped = false;
  // Per word: tested (a matched word with no band is not); what its p stands against, N
  // (the controls; for a matched word, the words of its band); the mean of their counts;
  // r (those with at least the text's finds) and p = (r + 1) / (N + 1).
  std::vector<std::uint8_t> tested;
  std::vector<std::uint32_t> against;
  std::vector<double> mean;
  std::vector<std::uint32_t> atLeast;
  std::vector<double> p;
  // The list's total, of the words tested, against the controls' totals.
  ListVerdict list;
  std::map<std::int64_t, std::uint64_t> totals;  // how many controls gave each total
  // How many words chance brings to p <= 0.05 and 0.01 on average: each control (each
  // word of a band) ranked among the others by the text's own threshold.
  double byChanceAt05 = 0, byChanceAt01 = 0;
  BandNotes bands;  // matched runs only
};

// The levels the words' p are counted at, as 1 / n: p <= 1/n holds when (r + 1) n <= N + 1.
inline constexpr long kLevel05 = 20, kLevel01 = 100;
bool atLevel(std::uint32_t atLeast, long controls, long levelDenominator);

}  // namespace seeker
