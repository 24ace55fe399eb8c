#pragma once
// The readout, shared by both programs, with a profile of what differs between them.
// It shows the +4 plaintext of the ciphertext, then the series of one skip or
// of skips 2 to 10, with a key between series: the screen program's readout
// and the printer program's printed readout are the same steps.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "devices/printer_port.h"
#include "screens/readout_values.h"

namespace cadent {

struct Colours {
  int fg;
  int bg;
};

enum class LeaveKey { X, Escape };

// Where the skip question starts once single-skip mode is chosen.
enum class SkipQuestionPlace {
  OverReadModeRow,  // the cursor to column 1 of the read-mode question's row
  AfterWipedRow,    // that row wiped with 79 blanks and the cursor to column 80
                    // of the row above, so that the fit rule starts the
                    // question on the wiped row
};

// Where the last-skip note stands at the skip question.
enum class LastSkipNote {
  BeforeAskedPrompt,   // note, then the prompt as the ask's own prompt
  AfterPrintedPrompt,  // the prompt printed, the note with a line end, then an
                       // ask with an empty prompt
};

// What differs between the screen program's readout and the printed one.
struct ReadoutProfile {
  // The speed question above 320 characters and the pause before each letter.
  bool paced;
  LeaveKey leaveKey;
  // A key wait after the plaintext, in the question colours, leave-tested.
  bool keyAfterPlaintext;
  Colours questionColours;
  std::string_view readModeQuestion;
  // Leaving at the read-mode question ends the line first.
  bool lineEndOnLeavingReadMode;
  SkipQuestionPlace skipQuestionPlace;
  std::string_view skipPrompt;
  LastSkipNote lastSkipNote;
  std::string_view noteOpen;   // before the skip label
  std::string_view noteClose;  // after it
  std::optional<Colours> noteColours;
  std::optional<Colours> promptColours;
  std::optional<Colours> afterAskColours;
  // The row above the cursor cleared over columns 1 to 79 before the first
  // heading of a skip.
  bool blankRowBeforeFirstHeading;
  Colours headingColours;
  std::optional<Colours> afterHeadingColours;
  std::optional<Colours> seriesKeyColours;
  // The reversed notice after skip 10 always starts a new row (otherwise it
  // follows the last letter when it fits).
  bool noticeOnNewRow;
};

// How the readout ended; it always hands over to the end-of-run menu.
enum class ReadoutEnd {
  Finished,    // the last series of the skip (or of skip 10) was read
  LeaveKey,    // X or Escape at a key wait
  ExitAnswer,  // 1 at the skip question
};

// Runs one readout.  The pieces (one for the screen program, up to four for
// the printer program) are decoded in place and hold the plaintext after it;
// every series starts again in each piece.  `values` gives and keeps the
// speed number, read-mode key, skip number and skip label.  `printer`, when
// given, receives the printed copy.
ReadoutEnd runReadout(con::Console& console, std::span<std::string> pieces, ReadoutValues& values,
                      bool reversed, const ReadoutProfile& profile,
                      dev::PrinterPort* printer = nullptr);

// The pause steps before one letter: 20 times the speed number, a 16-bit
// product; none when the speed number or the product is 0 or less.
long pauseStepsPerLetter(std::int16_t speedNumber);

}  // namespace cadent
