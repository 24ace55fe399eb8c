#pragma once
// The index program's running tally of the controls: how many controls gave each count.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace seeker {

// The controls' counts kept as they come, from any thread: for each word, how many
// controls gave it each count, and for the list how many gave each total.  Its memory
// grows with the words and with the counts they reach, never with the number of controls
// or of threads; a count may be of any size.
class ControlTally {
 public:
  // For `words` words, and a list whose total in the text is `textTotal`.
  ControlTally(std::size_t words, std::int64_t textTotal);

  // Word w's count in one control; a count of 0 need not be given.
  void addCount(std::uint32_t w, std::uint32_t count);
  // The list's total in one control (a matched control's counts are scaled, so a total
  // need not be whole).
  void addTotal(double total);

  // The counts word w reached in `controls` controls, smallest first, each with the number
  // of controls that gave it (0 among them when some control gave it).
  std::vector<std::pair<std::uint32_t, std::uint64_t>> countsOf(std::uint32_t w,
                                                                long controls) const;
  // The totals reached, each to the nearest whole number, with the number of controls that
  // gave it.
  const std::map<std::int64_t, std::uint64_t>& totals() const { return totals_; }
  // The controls whose total reached the text's; the totals' mean and standard deviation
  // (over N - 1).
  std::uint64_t totalsAtLeast() const { return atLeast_; }
  double totalsMean() const;
  double totalsDeviation() const;

 private:
  // Counts from 1 to kLow, the commonest, in a row of each word's own.
  static constexpr std::uint32_t kLow = 3;
  std::unique_ptr<std::atomic<std::uint32_t>[]> low_;
  // Higher counts, by word and count, in stripes of words each with its lock.
  static constexpr std::size_t kStripes = 64;
  struct Stripe {
    std::mutex lock;
    std::unordered_map<std::uint64_t, std::uint64_t> times;  // word << 32 | count
  };
  std::unique_ptr<Stripe[]> stripes_;
  // The words' high counts, sorted once the run is over.
  mutable std::once_flag sorted_;
  mutable std::vector<std::uint32_t> highFirst_;  // per word: where its high counts start
  mutable std::vector<std::pair<std::uint32_t, std::uint64_t>> high_;
  std::size_t words_;
  const std::int64_t textTotal_;
  std::mutex totalsLock_;
  std::map<std::int64_t, std::uint64_t> totals_;
  std::uint64_t atLeast_ = 0;
  long double n_ = 0, sum_ = 0, squares_ = 0;
};

}  // namespace seeker
