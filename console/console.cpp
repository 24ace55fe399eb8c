// The console operations the programs use: print, ask, read a line, wait, pause.
#include "console/console.h"

#include <cctype>
#include <cmath>
#include <string>

namespace con {

namespace {
constexpr auto kPresentInterval = std::chrono::milliseconds(16);  // about 60 a second
// At this step 400 pause steps last 100 ms.
constexpr auto kPauseStep = std::chrono::microseconds(250);
constexpr std::size_t kLineLimit = 255;  // what the line editor takes
}  // namespace

Console::Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

void Console::setUpScreen() {
  model_.reset();
  present();
}

void Console::clearScreen() { model_.clear(); }
void Console::clearTextWindow() { model_.clearWindow(); }
void Console::setColours(int fg, int bg) { model_.setColours(fg, bg); }
void Console::placeCursor(int row, int column) { model_.place(row, column); }
void Console::placeRow(int row) { model_.place(row, model_.cursorColumn()); }
void Console::placeColumn(int column) { model_.place(model_.cursorRow(), column); }

// Draws at most once per interval, so quick writes gather in the model until a later write, a
// pause or a wait shows them. The clock is read again after drawing, so the time spent drawing
// does not count towards the next interval.
void Console::written() {
  for (int bells = model_.takeBells(); bells > 0; --bells) terminal_.beep();
  auto now = clock_.now();
  if (now - lastPresent_ >= kPresentInterval) {
    terminal_.present(model_, true);
    lastPresent_ = clock_.now();
  }
}

void Console::print(std::string_view text) {
  model_.putText(text);
  written();
}

void Console::printLine(std::string_view text) {
  model_.putText(text);
  model_.endLine();
  written();
}

void Console::endLine() {
  model_.endLine();
  written();
}

void Console::printBlanks(int n) {
  // The remainder makes a full row's worth print nothing, and a negative n stays negative or zero,
  // so the loop does not run.
  n %= kColumns;
  for (int i = 0; i < n; ++i) model_.putGlyph(' ');
  written();
}

// A blank takes the place of the minus sign, and a blank follows: 5 gives " 5 " and -5 gives "-5
// ".
std::string Console::formatNumber(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

void Console::printNumber(long value) { print(formatNumber(value)); }

void Console::beep() { terminal_.beep(); }

void Console::present() {
  terminal_.present(model_, false);
  lastPresent_ = clock_.now();
}

// Draws regardless of the interval first, or a prompt held back by written() could stay unseen
// while the program blocks.
Key Console::waitKey() {
  present();
  return terminal_.readKey();
}

std::optional<Key> Console::pollKey() {
  present();
  return terminal_.pollKey();
}

Key Console::pollUntilKey() { return waitKey(); }

void Console::discardTypeAhead() { terminal_.discardTypeAhead(); }

// The line editor of ask and read a line: typed characters echo in the
// current colours, Backspace takes back the last one, Escape the whole line,
// Enter ends the line.
std::string Console::typeLine() {
  std::string line;
  // Needs a line that is not empty. The second step back leaves the cursor on the blanked cell,
  // where the next character belongs.
  auto eraseOne = [&] {
    line.pop_back();
    model_.stepBack();
    model_.putGlyph(' ');
    model_.stepBack();
  };
  for (;;) {
    Key key = waitKey();
    if (key.extended()) continue;
    if (key.code == kEnter) {
      model_.endLine();
      written();
      return line;
    }
    if (key.code == kBackspace || key.code == 127) {
      if (line.empty()) continue;
      eraseOne();
    } else if (key.code == kEscape) {
      while (!line.empty()) eraseOne();
    } else if (key.code >= 32) {
      // A full line still takes Enter, Backspace and Escape; only further characters are refused
      // with a beep.
      if (line.size() >= kLineLimit) {
        terminal_.beep();
        continue;
      }
      line += static_cast<char>(key.code);
      // The echo goes into the model only; waitKey() draws it at the top of the next round.
      model_.putGlyph(key.code);
    }
  }
}

std::string Console::readLine(std::string_view prompt) {
  print(prompt);
  return typeLine();
}

// The typed line has already ended with Enter: the complaint stands on the
// next row, and the prompt follows on the row after it.
void Console::redoFromStart() { printLine("Redo from start"); }

std::string Console::askString(std::string_view prompt) {
  for (;;) {
    print(prompt);
    print("? ");
    if (auto item = parseAskedString(typeLine())) return *item;
    redoFromStart();
  }
}

std::int16_t Console::askNumber(std::string_view prompt) {
  for (;;) {
    print(prompt);
    print("? ");
    std::int16_t value = 0;
    // An overflow prints both complaints, then the prompt is asked again.
    switch (parseAskedNumber(typeLine(), value)) {
      case AskedNumber::Ok:
        return value;
      case AskedNumber::Overflow:
        printLine("Overflow");
        [[fallthrough]];
      case AskedNumber::Redo:
        redoFromStart();
    }
  }
}

// Steps are added to the previous deadline, not to the present time, so work between two pauses
// shortens the wait instead of slowing the pace. With 400 steps and 5 ms spent printing, the wait
// is about 95 ms. A count of zero or less returns without drawing.
void Console::pause(long steps) {
  if (steps <= 0) return;
  pauseSteps_ += steps;
  terminal_.present(model_, true);
  auto now = clock_.now();
  lastPresent_ = now;
  // After a key wait the old deadline lies in the past; start afresh then.
  if (pauseDeadline_ < now - std::chrono::milliseconds(50)) pauseDeadline_ = now;
  pauseDeadline_ += steps * kPauseStep;
  terminal_.waitReady({}, clock_, pauseDeadline_, {});
}

bool Console::waitReady(std::span<pollfd> fds, std::optional<std::chrono::milliseconds> timeout,
                        std::string_view notice) {
  present();
  std::optional<Clock::time_point> deadline;
  // The timeout starts after the drawing; without one there is no deadline.
  if (timeout) deadline = clock_.now() + *timeout;
  return terminal_.waitReady(fds, clock_, deadline, notice);
}

void Console::suspend() {
  // The screen is brought up to date before the terminal is given away; resume() goes the other
  // way round, taking the terminal back before it draws.
  present();
  terminal_.suspend();
}

void Console::resume() {
  terminal_.resume();
  present();
}

namespace {
bool isBlank(char c) { return c == ' '; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

// Quotes protect commas and outer blanks: "A,B" in quotes gives A,B, while the same without quotes
// is refused.
std::optional<std::string> parseAskedString(std::string_view line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  if (!line.empty() && line.front() == '"') {
    auto close = line.find('"', 1);
    // An unclosed quote takes the rest of the line, trailing blanks included.
    if (close == std::string_view::npos) return std::string(line.substr(1));
    std::string item(line.substr(1, close - 1));
    // Nothing but blanks may follow the closing quote.
    if (!trimBlanks(line.substr(close + 1)).empty()) return std::nullopt;
    return item;
  }
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(trimBlanks(line));
}

// Takes a sign, digits and a decimal fraction, with blanks around them. An empty line counts as 0,
// and value stays 0 unless a number in range is read.
AskedNumber parseAskedNumber(std::string_view line, std::int16_t& value) {
  line = trimBlanks(line);
  value = 0;
  if (line.empty()) return AskedNumber::Ok;
  std::size_t i = 0;
  bool negative = false;
  if (line[i] == '+' || line[i] == '-') negative = line[i++] == '-';
  // A double lets a long run of digits grow past the 16-bit range without integer overflow, so the
  // range check below can report it.
  double magnitude = 0;
  bool digits = false;
  for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
    magnitude = magnitude * 10 + (line[i] - '0');
    digits = true;
  }
  if (i < line.size() && line[i] == '.') {
    double scale = 0.1;
    for (++i; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
      magnitude += (line[i] - '0') * scale;
      scale /= 10;
      digits = true;
    }
  }
  // A lone sign or point has no digits, and "12A" stops short of the end; both ask again.
  if (!digits || i != line.size()) return AskedNumber::Redo;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  double rounded = std::nearbyint(negative ? -magnitude : magnitude);
  // The range is checked after rounding, so 32767.4 passes as 32767 while 32767.5 becomes 32768
  // and overflows.
  if (rounded > 32767 || rounded < -32768) return AskedNumber::Overflow;
  value = static_cast<std::int16_t>(rounded);
  return AskedNumber::Ok;
}

}  // namespace con
