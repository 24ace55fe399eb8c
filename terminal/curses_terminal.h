#pragma once
// The terminal layer on a Linux terminal: the screen model drawn and keys read through ncursesw.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/screen_model.h"
#include "console/terminal.h"
#include "terminal/colour_question.h"

namespace con {

// The terminal layer on a Linux terminal through ncursesw.  The 80 x 25 model
// is drawn at the top-left corner; a terminal smaller than that shows a
// one-line notice instead and the program waits until it is large enough.
class CursesTerminal final : public Terminal {
 public:
  // Takes the terminal on `out` (input from standard input).  Throws
  // std::runtime_error, before anything is drawn, when the terminal cannot
  // be used: TERM unknown, or a terminal that cannot place the cursor.
  explicit CursesTerminal(std::FILE* out = stdout);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const ScreenModel& model, bool writing) override;
  Key readKey() override;
  std::optional<Key> pollKey() override;
  void discardTypeAhead() override;
  void beep() override;
  bool waitReady(std::span<pollfd> fds, Clock& clock, std::optional<Clock::time_point> deadline,
                 std::string_view notice) override;
  void suspend() override;
  void resume() override;

  // Give the terminal back for good (idempotent; the destructor calls it).
  void shutdown();

  bool unicode() const { return unicode_; }
  // Terminal strings that undo what curses set up (alternate screen, cursor,
  // attributes, keypad, scroll region), for a restore that cannot call curses.
  const std::string& resetSequence() const { return reset_; }
  // The model's text as the terminal shows it (glyphs or stand-ins), one
  // line per row with trailing blanks dropped and trailing blank rows left out.
  std::string plainText(const ScreenModel& model) const;

 private:
  // Gone: end of file or an I/O error on the terminal.  StopKey: Ctrl+Z;
  // StopAsked: the wait woke for a stop signal.  Input that is no key (a
  // mouse event, an unknown key) is passed over.
  enum class Read { Nothing, Key, Resize, StopKey, StopAsked, Gone };
  Read readInput(bool block, Key& key);
  // The next key or event, waiting for it until `until` (none: no limit).
  // The terminal's answers are taken out of the input on the way, and what
  // may be the start of one waits for its rest (never longer than the
  // escape delay, but for an answer under way).
  using Instant = std::chrono::steady_clock::time_point;
  Read readUntil(std::optional<Instant> until, Key& key);
  enum class Raw { Input, Nothing, StopAsked, Gone };
  Raw rawInput(std::optional<Instant> until, CursesInput& input);
  // The inputs handed on as keys, in order; Alt with a key arrives as Escape
  // and the key at once.
  void unread(const std::vector<CursesInput>& inputs);
  // Keys read from the terminal but not yet taken are dropped with curses'
  // own.
  void dropUnread();
  // The next key from the terminal; with `takeBuffered`, the type-ahead
  // buffer's keys first, also those a resize on the way buffers.
  std::optional<Key> nextKey(bool block, bool takeBuffered = false);
  void checkHold();
  void buffer(const Key& key);
  void drawModel(const ScreenModel& model);
  void drawCell(int row, int column, const Cell& cell);
  // Black blanks in columns [from, to) of a curses row.
  void paintBlank(int row, int from, int to);
  bool largeEnough() const;
  void waitUntilLargeEnough();
  void resized();
  // A stop asked for (by Ctrl+Z, `read`, or by the stop signal) is carried
  // out; whether it was.  The caller redraws.
  bool stopIfAsked(Read read = Read::Nothing);
  void stopForTheShell();
  short pairFor(int fg, int bg);
  // Colour start-up: curses on the terminal under the description `name`
  // (TERM when null), and the colour question, whose answer it gives.
  void takeTerminal(const char* name);
  int askColours();

  struct Shadow {
    Cell cell;
    bool valid = false;
  };
  // The stop signal is ours while the terminal is, from before curses starts.
  struct StopSignalTaken {
    StopSignalTaken();
    ~StopSignalTaken();
    StopSignalTaken(const StopSignalTaken&) = delete;
    StopSignalTaken& operator=(const StopSignalTaken&) = delete;
  };

  StopSignalTaken stopSignal_;
  void* screen_ = nullptr;  // SCREEN*
  std::FILE* out_ = nullptr;
  bool suspended_ = false;
  std::string reset_;
  std::string clear_;   // clears the terminal's screen for a child program
  std::string notice_;  // the line of ours over the bottom row during a wait
  bool unicode_ = false;
  bool bright_ = false;  // 16 colours or more: 8 to 15 are colours, not bold
  bool colour_ = false;
  bool brownIsColour3_ = false;  // the Linux console, whose colour 3 is the PC's brown
  const ScreenModel* last_ = nullptr;
  bool synced_ = false;  // the curses window matches shadow_
  std::uint64_t lastGeneration_ = 0;
  std::uint64_t lastScrolls_ = 0;
  int lastRow_ = 0, lastColumn_ = 0;  // the cursor last drawn
  std::array<std::array<Shadow, kColumns>, kRows> shadow_{};
  std::array<short, 256> pairs_{};  // curses pair per fg * 16 + bg; -1 = none yet
  short nextPair_ = 1;
  std::deque<Key> typeAhead_;
  ColourAnswers answers_;  // the terminal's answers, whenever they come
  Instant lastInput_{};    // when the last input from the terminal came
  std::deque<std::pair<Read, Key>> unread_;
};

}  // namespace con
