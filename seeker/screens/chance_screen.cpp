// The index program's test against chance on the screens.
#include "seeker/screens/chance_screen.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>

#include "console/console.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/shuffle.h"
#include "seeker/report/controls_text.h"
#include "seeker/report/index_text.h"
#include "seeker/screens/screen_colours.h"
#include "seeker/screens/screen_rows.h"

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
  std::atomic<bool> stop_{false};
  bool drawn_ = false;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

void testAgainstChance(con::Console& console, Index& index) {
  const auto n = controlsAsked(console.askString("How many shuffled controls (Return for 1000)"));
  if (!n) {
    complain(console, "That is not a number of controls from 1 to " +
                          std::to_string(kMostScreenControls) + ".");
    return;
  }
  ShuffleOrder order;
  order.controls = *n;
  order.seed = drawSeed();
  ScreenProgress progress(console);
  order.progress = [&](long done, long of) { progress(done, of); };
  order.stop = progress.stop();
  ShuffleRun shuffles = runShuffles(index.matcher(), index.plaintext(), index.foundCounts(), order);
  progress.end();
  if (shuffles.stopped) {
    console.printLine("The controls were stopped: no figures.");
    return;
  }
  index.attachControls(std::move(shuffles));
  std::ostringstream text;
  writeAgainstChance(text, index);
  if (index.size() > 1) writeWordsByP(text, index);

  console.clearScreen();
  const Rows title = wrapped(indexTitle(index));
  for (const auto& r : title) heading(console, r);
  std::istringstream lines(text.str());
  int row = static_cast<int>(title.size());
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() && row == 1) continue;
    if (row >= kRowsPerPage) {
      heading(console, "-- More: hit a key, or Escape to stop --");
      if (console.waitKey().code == con::kEscape) return;
      console.clearScreen();
      row = 0;
    }
    const Rows shown = wrapped(line);
    printRows(console, shown);
    row += static_cast<int>(shown.size());
  }
}

}  // namespace seeker
