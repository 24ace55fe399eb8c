// The screen program's end-of-run menu, the quit sequence and the terminated line.
#include <string>

#include "cadent/erase_rename.h"
#include "cadent/program.h"

namespace cadent {

namespace {

// Start over: N keeps the menu, any other key resets everything.
State startOver(Program& p) {
  p.console.beep();
  p.console.printLine(kAreYouSure);
  con::Key key = p.console.waitKey();
  p.console.setColours(14, 1);
  p.console.clearScreen();
  // N leaves before the reset, so the letters and the file name are still there when the menu
  // returns.
  if (key.is('N')) {
    p.console.endLine();
    return State::EndOfRunMenu;
  }
  // The reset also disarms errorTrap, so a device error before the next name step ends in the
  // fatal report.
  p.fullReset();
  return State::ModeChoice;
}

// The reverse-on-read answer goes because reversed() is true when either answer is D, and a
// leftover one would mark unreversed text as reversed. AfterEntry rebuilds the ciphertext from the
// letter slots.
State runAgain(Program& p) {
  p.values.reverseOnReadAnswer.clear();
  p.disk.closeAll();
  p.console.setColours(14, 1);
  p.console.clearScreen();
  return State::AfterEntry;
}

State readAgain(Program& p) {
  p.values.reverseOnReadAnswer.clear();
  p.console.setColours(14, 1);
  p.console.clearScreen();
  p.values.ciphertext.clear();
  p.console.setColours(14, 4);
  p.console.endLine();
  p.console.print("To read your diskfile ");
  p.console.print(p.values.fileName);
  p.console.printLine(", enter the name again.");
  p.disk.closeAll();
  p.console.endLine();
  return State::NameStep;
}

}  // namespace

State endOfRunMenu(Program& p) {
  for (;;) {
    p.values.makeFileAnswer.clear();
    p.console.setColours(14, 0);
    p.console.endLine();
    p.console.printLine("If you made (or read) a diskfile and wish to read it again, hit R.");
    if (!p.values.diskMode())
      p.console.printLine("    To run letters entered again, reverse or make diskfile, hit A.");
    // A reference to the stored answer, which startOver's full reset empties; nothing reads it
    // after that.
    const std::string& answer = p.values.menuAnswer =
        p.console.askString("                       To quit enter X, or to start over enter S.");
    bool manyLetters = p.values.letters.count() > kAutomaticFileThreshold;
    if (isAnswer(answer, 'S')) return startOver(p);
    if (isAnswer(answer, 'X')) {
      p.console.setColours(14, 1);
      return State::QuitSequence;
    }
    // Must come before the next test, which also takes A: with 252 letters A runs them again, with
    // 253 it falls through to reading the file that AfterEntry wrote.
    if (isAnswer(answer, 'A') && !manyLetters) return runAgain(p);
    if (isAnswer(answer, 'R') || isAnswer(answer, 'A')) return readAgain(p);
    p.console.endLine();
  }
}

State quitSequence(Program& p) {
  p.console.beep();
  std::string answer = p.console.askString(kAreYouSure);
  p.console.setColours(14, 1);
  p.console.clearScreen();
  if (isAnswer(answer, 'N')) return State::EndOfRunMenu;
  p.console.endLine();
  lastFileReport(p);
  eraseOffer(p);
  // Entered as a state, so that the recovery block can repeat the rename without the report and
  // the erase offer.
  return State::RenameOffer;
}

State terminated(Program& p) {
  p.console.endLine();
  p.console.setColours(14, 6);
  p.console.printLine("CADENT.EXE terminated.");
  p.console.setColours(14, 1);
  return State::Exit;
}

}  // namespace cadent
