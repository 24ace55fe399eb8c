// The index program's test against chance on the screens.
#include "seeker/screens/chance_screen.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <ostream>
#include <sstream>

#include "console/console.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/matched.h"
#include "seeker/engine/shuffle.h"
#include "seeker/engine/shuffles.h"
#include "seeker/report/controls_text.h"
#include "seeker/report/index_text.h"
#include "seeker/screens/screen_colours.h"
#include "seeker/screens/screen_rows.h"
#include "seeker/screens/screen_watch.h"

namespace seeker {

namespace {

constexpr int kRowsPerPage = 20;

std::optional<long> controlsAsked(const std::string& typed) {
  if (typed.empty()) return kDefaultControls;
  if (typed.size() > 7 ||
      !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long n = std::stol(typed);
  if (n < 1 || n > kMostScreenControls) return std::nullopt;
  return n;
}

// "350 of 1000 controls; Escape stops them." on its own row, once the run has taken half
// a second; Escape there stops the run.
class ScreenProgress {
 public:
  explicit ScreenProgress(con::Console& console) : c_(console) {}
  void operator()(long done, long of) {
    // From the first call on, a stop and the break are taken, and Escape stops the run.
    try {
      watch_();
    } catch (const LeftByEscape&) {
      stop_ = true;
    }
    if (std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500)) return;
    // While the progress shows, Escape stops the run; other keys are dropped.
    if (auto key = c_.pollKey(); key && key->code == con::kEscape) stop_ = true;
    c_.placeColumn(1);
    c_.print(std::to_string(done) + " of " + std::to_string(of) + " controls; Escape stops them.");
    c_.present();
    drawn_ = true;
  }
  void end() {
    if (drawn_) c_.endLine();
  }
  const std::atomic<bool>* stop() const { return &stop_; }

 private:
  con::Console& c_;
  ScreenWatch watch_{c_};
  std::atomic<bool> stop_{false};
  bool drawn_ = false;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A seed typed: a whole number below 2^64, or Return for one drawn.
std::optional<std::uint64_t> seedAsked(const std::string& typed) {
  if (typed.empty()) return drawSeed();
  if (typed.size() > 20 ||
      !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Digit by digit, so that a number past the bound is refused rather than wrapped.
  std::uint64_t seed = 0;
  for (char c : typed) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (seed > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    seed = seed * 10 + digit;
  }
  return seed;
}

// The results a page at a time under the index's title: flowing lines, blocks kept whole
// on one page, and tables whose headings stand on every page they reach.
class ResultPages {
 public:
  ResultPages(con::Console& console, const Rows& title) : c_(console), title_(title) { newPage(); }

  bool lines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
      if (line.empty() && row_ == static_cast<int>(title_.size())) continue;
      const Rows rows = wrapped(line);
      if (!room(static_cast<int>(rows.size()))) return false;
      put(rows);
    }
    return true;
  }

  bool whole(const std::vector<std::string>& lines) {
    Rows rows;
    for (const auto& line : lines)
      for (auto& r : wrapped(line)) rows.push_back(std::move(r));
    if (!room(static_cast<int>(rows.size()))) return false;
    put(rows);
    return true;
  }

  bool table(const TableText& table) {
    Rows heading;
    for (const auto& line : table.heading)
      for (auto& r : wrapped(line)) heading.push_back(std::move(r));
    if (!room(static_cast<int>(heading.size()) + 1)) return false;
    put(heading);
    for (const auto& line : table.rows) {
      const Rows rows = wrapped(line);
      if (row_ + static_cast<int>(rows.size()) > kRowsPerPage) {
        if (!more()) return false;
        put(heading);
      }
      put(rows);
    }
    return true;
  }

 private:
  void newPage() {
    c_.clearScreen();
    for (const auto& r : title_) heading(c_, r);
    row_ = static_cast<int>(title_.size());
  }

  void put(const Rows& rows) {
    printRows(c_, rows);
    row_ += static_cast<int>(rows.size());
  }

  // A key after a full page; false for Escape.
  bool more() {
    heading(c_, "-- More: hit a key, or Escape to stop --");
    if (c_.waitKey().code == con::kEscape) return false;
    newPage();
    return true;
  }

  // Room for `rows` more rows on this page, or on a new one after a key (a block taller
  // than a page starts one of its own and runs on).
  bool room(int rows) {
    if (row_ + rows <= kRowsPerPage || row_ == static_cast<int>(title_.size())) return true;
    return more();
  }

  con::Console& c_;
  const Rows& title_;
  int row_ = 0;
};

}  // namespace

void testAgainstChance(con::Console& console, Index& index, const Dictionary* dictionary) {
  const bool matched = dictionary != nullptr;
  const auto n =
      controlsAsked(console.askString(matched ? "How many control lists (Return for 1000)"
                                              : "How many shuffled controls (Return for 1000)"));
  if (!n) {
    complain(console, "That is not a number of controls from 1 to " +
                          std::to_string(kMostScreenControls) + ".");
    return;
  }
  const auto seed = seedAsked(console.askString("Seed (Return for one drawn at random)"));
  if (!seed) {
    complain(console, "That is not a seed: a whole number from 0 to 18446744073709551615.");
    return;
  }
  ControlOrder order;
  order.controls = *n;
  order.seed = *seed;
  ScreenProgress progress(console);
  order.progress = [&](long done, long of) { progress(done, of); };
  order.stop = progress.stop();
  ControlRun run =
      matched ? runMatched(*dictionary, index.plaintext(), index.words(), index.foundCounts(),
                           index.expectedCounts(), order)
              : runShuffles(index.matcher(), index.plaintext(), index.foundCounts(), order);
  progress.end();
  if (run.stopped) {
    console.printLine("The controls were stopped: no figures.");
    return;
  }
  index.attachControls(std::move(run));
  const TestText text = testText(index, *index.controls());
  const Rows title = wrapped(indexTitle(index, Names::AsGiven));
  ResultPages pages(console, title);
  if (!pages.lines(text.figures) || !pages.whole(text.histogram)) return;
  if (index.size() > 1) pages.table(wordsByPText(index));
}

}  // namespace seeker
