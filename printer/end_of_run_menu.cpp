// The printer program's end-of-run menu: read again, run again, start over or quit.
#include <string>

#include "printer/program.h"

namespace cadentlp {

using cadent::isAnswer;
using cadent::kAreYouSure;

namespace {

State startOver(Program& p) {
  p.console.beep();
  p.console.printLine(kAreYouSure);
  con::Key key = p.console.waitKey();
  p.console.clearScreen();
  // One key decides here, without Return. N goes back to the menu before anything is reset or sent
  // to the printer.
  if (key.is('N')) return State::EndOfRunMenu;
  p.printer.lineEnd();
  p.fullReset();
  return State::ModeChoice;
}

// Asks for a typed answer, where startOver takes a single key. The form feed is sent only once
// quitting is settled, so going back to the menu does not eject a page.
State quit(Program& p) {
  p.console.clearScreen();
  p.console.beep();
  std::string answer = p.console.askString(kAreYouSure);
  if (isAnswer(answer, 'N')) {
    p.console.setColours(14, 1);
    p.console.clearScreen();
    return State::EndOfRunMenu;
  }
  p.console.endLine();
  p.console.setColours(14, 6);
  p.console.printLine("                  CADENTLP.EXE terminated.");
  p.console.setColours(14, 1);
  p.printer.formFeed();
  return State::Exit;
}

State readAgain(Program& p) {
  p.console.clearScreen();
  p.console.endLine();
  p.console.print("To read your diskfile ");
  // The name is shown before fullReset, while the values of this run are still in place.
  p.console.print(p.values.fileName);
  p.console.printLine(", enter D and the name again.");
  p.console.endLine();
  p.fullReset();
  p.printer.lineEnd();
  return State::ModeChoice;
}

}  // namespace

State endOfRunMenu(Program& p) {
  for (;;) {
    p.console.setColours(14, 0);
    p.console.printLine("If you made (or read) a diskfile and wish to read it again, hit R.");
    p.console.printLine("                    To run again, reverse or make diskfile, hit A.");
    const std::string& answer = p.values.menuAnswer =
        p.console.askString("                        To quit enter X, or to start over enter S.");
    bool manyLetters = p.values.letters.count() > cadent::kAutomaticFileThreshold;
    if (isAnswer(answer, 'S')) return startOver(p);
    if (isAnswer(answer, 'X')) return quit(p);
    // With more letters than the threshold, A is not taken here; it falls through to readAgain and
    // acts like R.
    if (isAnswer(answer, 'A') && !manyLetters) {
      p.console.setColours(14, 1);
      p.console.clearScreen();
      p.printer.lineEnd();
      return State::AfterEntry;
    }
    if (isAnswer(answer, 'R') || isAnswer(answer, 'A')) return readAgain(p);
    // Any other answer changes only the stored menuAnswer, and the menu is shown again.
    p.console.endLine();
  }
}

}  // namespace cadentlp
