// The readout, shared by both programs: the plaintext and the series, shown and printed.
#include "screens/readout.h"

#include <numeric>

#include "core/alphabet.h"
#include "core/series.h"
#include "screens/answers.h"

namespace cadent {

namespace {

// The comparison is strict: 320 letters in all pieces together are shown without the question, 321
// bring it up.
constexpr std::size_t kSpeedQuestionAbove = 320;
constexpr Colours kNormal{14, 1};
constexpr Colours kHighlight{11, 1};  // B and N
constexpr Colours kNotice{11, 1};
constexpr std::string_view kReversedNotice = "(Ciphertext was reversed.)";

bool highlighted(char c) { return c == 'B' || c == 'N'; }

// The printed copy; without a printer every step is nothing.
class Paper {
 public:
  explicit Paper(dev::PrinterPort* port) : port_(port) {}
  void print(std::string_view text) {
    if (port_) port_->print(text);
  }
  void lineEnd() {
    if (port_) port_->lineEnd();
  }
  void printLine(std::string_view text) {
    if (port_) port_->printLine(text);
  }

 private:
  dev::PrinterPort* port_;
};

// One pass over one text. The plaintext display decodes pieces_ in place and the series are then
// taken from the decoded letters, so it must come first and run once. The console, values and
// profile are held by reference and must outlive the object.
class Readout {
 public:
  Readout(con::Console& console, std::span<std::string> pieces, ReadoutValues& values,
          bool reversed, const ReadoutProfile& profile, dev::PrinterPort* printer)
      : c_(console),
        pieces_(pieces),
        v_(values),
        reversed_(reversed),
        p_(profile),
        paper_(printer) {}

  ReadoutEnd run() {
    if (p_.paced) speedQuestion();
    plaintextDisplay();
    if (p_.keyAfterPlaintext) {
      colours(p_.questionColours);
      if (leaves(c_.waitKey())) return leave();
    }
    c_.endLine();

    colours(p_.questionColours);
    c_.printLine(p_.readModeQuestion);
    const con::Key modeKey = c_.waitKey();
    // Stored before the leave test, so the caller finds the key in the values even when it ended
    // the readout.
    v_.readModeKey = keyText(modeKey);
    if (leaves(modeKey)) {
      if (p_.lineEndOnLeavingReadMode) c_.endLine();
      return ReadoutEnd::LeaveKey;
    }
    const bool continuous = modeKey.is('C');
    if (continuous) {
      v_.skipNumber = core::kFirstSkip;
    } else {
      placeSkipQuestion();
      if (!skipQuestion()) return ReadoutEnd::ExitAnswer;
    }
    // Continuous reading goes through the skips 2 to 10, any other mode key reads the one skip
    // asked for. The end is tested before the increment, so the skip number stays at 10 after a
    // full run and at the interrupted skip after a leave key.
    for (;;) {
      if (!skipReadout(v_.skipNumber)) return ReadoutEnd::LeaveKey;
      if (v_.skipNumber == core::kLastSkip || !continuous) return ReadoutEnd::Finished;
      ++v_.skipNumber;
    }
  }

 private:
  void colours(Colours k) { c_.setColours(k.fg, k.bg); }
  // An empty entry in the profile keeps whatever colours are in force.
  void colours(const std::optional<Colours>& k) {
    if (k) colours(*k);
  }
  bool leaves(con::Key key) const {
    return p_.leaveKey == LeaveKey::Escape ? key.code == con::kEscape : key.is('X');
  }
  ReadoutEnd leave() {
    c_.endLine();
    return ReadoutEnd::LeaveKey;
  }

  void pauseBeforeLetter() {
    if (pauseSteps_ > 0) c_.pause(pauseSteps_);
  }

  // One letter, then its blank, on screen and paper.  Two writes of one
  // character each: neither is ever moved to the next row by the fit rule.
  void writeItem(char shown, char plain) {
    // The colour follows the plaintext letter, not the character shown, so in a series the items
    // standing for B and N are the highlighted ones.
    colours(highlighted(plain) ? kHighlight : kNormal);
    const std::string_view letter(&shown, 1);
    c_.print(letter);
    paper_.print(letter);
    c_.print(" ");
    paper_.print(" ");
  }

  void speedQuestion() {
    // Cleared first, so a short text does not inherit the speed given for an earlier one.
    v_.speedNumber = 0;
    const std::size_t length = std::accumulate(
        pieces_.begin(), pieces_.end(), std::size_t{0},
        [](std::size_t sum, const std::string& piece) { return sum + piece.size(); });
    if (length > kSpeedQuestionAbove) {
      c_.setColours(14, 6);
      c_.printLine(
          "To set lower printout speed enter a number from 1 to 20, otherwise hit return. ");
      v_.speedNumber = c_.askNumber("");
    }
    pauseSteps_ = pauseStepsPerLetter(v_.speedNumber);
  }

  void plaintextDisplay() {
    colours(kNotice);
    c_.printLine("Plaintext, +4 is:");
    paper_.lineEnd();
    paper_.printLine("Plaintext, +4 is:");
    for (std::string& piece : pieces_) {
      const int length = static_cast<int>(piece.size());
      for (int i = 1; i <= length; ++i) {
        pauseBeforeLetter();
        // Positions count from 1 here, while the string index counts from 0: i = 1 decodes the
        // letter that is then read from index 0.
        core::decodeAt(piece, i);
        const char plain = piece[static_cast<std::size_t>(i - 1)];
        writeItem(plain, plain);
      }
    }
  }

  void placeSkipQuestion() {
    // The question's line end has already moved the cursor down, so with the cursor on row 11 the
    // question is on row 10.
    const int questionRow = c_.cursorRow() - 1;
    switch (p_.skipQuestionPlace) {
      case SkipQuestionPlace::OverReadModeRow:
        c_.placeCursor(questionRow, 1);
        break;
      case SkipQuestionPlace::AfterWipedRow:
        c_.placeCursor(questionRow, c_.cursorColumn());
        c_.printBlanks(79);
        // The column is read again after the blanks: with the question on row 10, row 10 is wiped
        // and the cursor goes to row 9, at the column where the wipe ended.
        c_.placeCursor(questionRow - 1, c_.cursorColumn());
        break;
    }
  }

  void lastSkipNote() {
    colours(p_.noteColours);
    c_.print(p_.noteOpen);
    c_.print(v_.skipLabel);
    c_.print(p_.noteClose);
  }

  // Asks until a skip of 2 to 10; false when the answer is 1.
  bool skipQuestion() {
    for (;;) {
      // Judged anew on each pass from the number last given: with a label held, a refused 12 still
      // brings the note, a refused 0 does not.
      const bool note = v_.skipNumber > 1 && !v_.skipLabel.empty();
      switch (p_.lastSkipNote) {
        case LastSkipNote::BeforeAskedPrompt:
          if (note) lastSkipNote();
          colours(p_.promptColours);
          v_.skipNumber = c_.askNumber(p_.skipPrompt);
          break;
        case LastSkipNote::AfterPrintedPrompt:
          colours(p_.promptColours);
          c_.print(p_.skipPrompt);
          if (note) {
            lastSkipNote();
            c_.endLine();
          }
          v_.skipNumber = c_.askNumber("");
          break;
      }
      colours(p_.afterAskColours);
      // Tested before the range, since 1 lies outside it and would otherwise be refused; 0,
      // negative numbers and 11 are refused and asked again.
      if (v_.skipNumber == 1) return false;
      if (v_.skipNumber >= core::kFirstSkip && v_.skipNumber <= core::kLastSkip) return true;
      c_.beep();
      c_.print("Error...");
    }
  }

  void heading(int n, int k) {
    colours(p_.headingColours);
    const std::string text = core::seriesHeading(n, k);
    c_.printLine(text);
    paper_.printLine(text);
    colours(p_.afterHeadingColours);
  }

  void seriesLine(int n, int k) {
    for (char plain : core::piecewiseSeriesLetters(pieces_, n, k)) {
      pauseBeforeLetter();
      writeItem(core::seriesItem(plain), plain);
    }
  }

  // One skip, series 1 to n; false when the leave key ends the readout.
  bool skipReadout(int n) {
    // Kept in the values before anything is shown, so the next skip question can name this skip
    // even if it is left halfway.
    v_.skipLabel = std::string(core::skipLabel(n));
    paper_.lineEnd();
    paper_.lineEnd();
    if (p_.blankRowBeforeFirstHeading) {
      // The row above the cursor is wiped for the first heading; on row 1 there is none above, so
      // row 1 itself is used.
      const int row = std::max(c_.cursorRow() - 1, 1);
      colours(kNormal);
      c_.placeCursor(row, 1);
      c_.printBlanks(79);
      c_.placeCursor(row, 1);
    }
    for (int k = 1; k <= n; ++k) {
      heading(n, k);
      seriesLine(n, k);
      // k reaches 10 only in the last series of skip 10. Every earlier series waits for a key that
      // may leave; this one shows the reversal notice, takes any key and lets the readout finish.
      // A single skip of 5 therefore never shows the notice.
      if (k < core::kLastSkip) {
        c_.endLine();
        paper_.lineEnd();
        colours(p_.seriesKeyColours);
        if (leaves(c_.waitKey())) {
          leave();
          return false;
        }
        // One more line end after the last series of a skip below 10, on the screen only.
        if (k == n) c_.endLine();
      } else {
        if (reversed_) reversedNotice();
        c_.waitKey();
        c_.endLine();
        paper_.lineEnd();
      }
    }
    return true;
  }

  void reversedNotice() {
    colours(kNotice);
    // The profile decides this for the screen alone; the paper ends its line in either case.
    if (p_.noticeOnNewRow) c_.endLine();
    c_.printLine(kReversedNotice);
    paper_.lineEnd();
    paper_.printLine(kReversedNotice);
  }

  con::Console& c_;
  std::span<std::string> pieces_;
  ReadoutValues& v_;
  bool reversed_;
  const ReadoutProfile& p_;
  Paper paper_;
  // Stays 0, meaning no pause, unless the profile is paced and a speed was given.
  long pauseSteps_ = 0;
};

}  // namespace

long pauseStepsPerLetter(std::int16_t speedNumber) {
  // A speed number of 0 or less gives no pause, also where the 16-bit
  // product of a large negative number would come out positive.
  if (speedNumber <= 0) return 0;
  // The product is cut to 16 bits: 20 gives 400 steps and 1638 gives 32760, but 1639 makes 32780,
  // which wraps to -32756 and so gives no pause.
  const auto product = static_cast<std::int16_t>(20 * speedNumber);
  return product > 0 ? product : 0;
}

// The pieces come in as ciphertext and are overwritten with plaintext, so a caller that still
// needs the ciphertext must keep its own copy. Without a printer only the screen is written.
ReadoutEnd runReadout(con::Console& console, std::span<std::string> pieces, ReadoutValues& values,
                      bool reversed, const ReadoutProfile& profile, dev::PrinterPort* printer) {
  return Readout(console, pieces, values, reversed, profile, printer).run();
}

}  // namespace cadent
