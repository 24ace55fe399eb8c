// The index program's watch over a long computation on the screens: a stop, the break, Escape.
#include "seeker/screens/screen_watch.h"

#include <algorithm>
#include <chrono>

#include "console/console.h"
#include "seeker/screens/screen_rows.h"

namespace seeker {

namespace {
constexpr auto kPollEvery = std::chrono::milliseconds(20);
constexpr auto kShownAfter = std::chrono::milliseconds(500);
}  // namespace

ScreenWatch::ScreenWatch(con::Console& console)
    : c_(console), lastPoll_(console.clock().now()), started_(lastPoll_) {}

void ScreenWatch::operator()() {
  const auto now = c_.clock().now();
  if (now - lastPoll_ < kPollEvery) return;
  lastPoll_ = now;
  if (watching_ && now - started_ >= kShownAfter) show();
  // The console carries out a stop asked for and throws at the break; of the keys typed
  // meanwhile, only Escape means something here.
  while (const auto key = c_.pollKey())
    if (key->code == con::kEscape) throw LeftByEscape{};
}

void ScreenWatch::show() {
  std::string text = what_;
  if (!unit_.empty()) text += ": " + std::to_string(done_) + " " + unit_;
  text += "; Escape goes back.";
  text.resize(std::min<std::size_t>(text.size(), kRowWidth));
  const std::size_t blanks = shown_ > text.size() ? shown_ - text.size() : 0;
  c_.placeCursor(row_, 1);
  c_.print(text + std::string(blanks, ' '));
  shown_ = text.size();
}

ScreenWatch::Watching::Watching(ScreenWatch& watch, std::string what, std::string unit)
    : watch_(watch) {
  watch_.watching_ = true;
  watch_.what_ = std::move(what);
  watch_.unit_ = std::move(unit);
  watch_.done_ = 0;
  watch_.row_ = watch_.c_.cursorRow();
  watch_.shown_ = 0;
  // Keys typed before the computation are left for what follows it, unless it is long.
  watch_.started_ = watch_.lastPoll_ = watch_.c_.clock().now();
}

ScreenWatch::Watching::~Watching() {
  watch_.watching_ = false;
  if (watch_.shown_ == 0) return;
  con::Console& c = watch_.c_;
  c.placeCursor(watch_.row_, 1);
  c.print(std::string(watch_.shown_, ' '));
  c.placeCursor(watch_.row_, 1);
  watch_.shown_ = 0;
}

}  // namespace seeker
