#pragma once
// The console operations the programs use, in their own words, over the screen model.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/keys.h"
#include "console/screen_model.h"
#include "console/terminal.h"

namespace con {

// The console operations the programs use, in their own words.  All program
// code talks to the screen and keyboard through this class only.
class Console {
 public:
  Console(Terminal& terminal, Clock& clock);

  ScreenModel& model() { return model_; }
  const ScreenModel& model() const { return model_; }

  void setUpScreen();
  void clearScreen();
  void clearTextWindow();
  void setColours(int fg, int bg);
  void placeCursor(int row, int column);
  void placeRow(int row);        // column unchanged
  void placeColumn(int column);  // row unchanged
  int cursorRow() const { return model_.cursorRow(); }
  int cursorColumn() const { return model_.cursorColumn(); }

  void print(std::string_view text);      // without ending the line
  void printLine(std::string_view text);  // and end the line
  void endLine();
  void printBlanks(int n);       // n mod 80 blanks
  void printNumber(long value);  // " 12 ", "-3 "
  static std::string formatNumber(long value);

  void beep();
  Key waitKey();                 // blocks; no echo
  std::optional<Key> pollKey();  // at once
  Key pollUntilKey();            // the editor's poll loop, without busy waiting
  void discardTypeAhead();

  // Ask: the prompt, "? ", one typed item.  Numbers are 16-bit whole numbers.
  std::string askString(std::string_view prompt);
  std::int16_t askNumber(std::string_view prompt);
  // Read a line: the prompt (no "? "), then the typed line verbatim.
  std::string readLine(std::string_view prompt);

  // The readout's pause: `steps` pause steps of 250 microseconds, slept to a
  // running deadline so that the pace does not drift.
  void pause(long steps);
  long pauseStepsTaken() const { return pauseSteps_; }

  // Bring the terminal up to date now.
  void present();
  // Wait for a device: until one of `fds` is ready or `timeout` has passed
  // (none: no limit), with the screen up to date and the break and the hold
  // key working meanwhile; `notice` is shown on the bottom row while it
  // lasts.  Gives whether a descriptor is ready.
  bool waitReady(std::span<pollfd> fds, std::optional<std::chrono::milliseconds> timeout,
                 std::string_view notice = {});
  // Hand the terminal to a child program and take it back.
  void suspend();
  void resume();

  Terminal& terminal() { return terminal_; }
  Clock& clock() { return clock_; }

 private:
  std::string typeLine();
  void redoFromStart();
  void written();  // throttled present while text is written

  Terminal& terminal_;
  Clock& clock_;
  ScreenModel model_;
  Clock::time_point lastPresent_{};
  Clock::time_point pauseDeadline_{};
  long pauseSteps_ = 0;
};

// The ask parser, apart from the console so that it can be tested and fuzzed
// on its own.  Gives the item, or nothing when "Redo from start" is due.
std::optional<std::string> parseAskedString(std::string_view line);
enum class AskedNumber { Ok, Redo, Overflow };
AskedNumber parseAskedNumber(std::string_view line, std::int16_t& value);

}  // namespace con
