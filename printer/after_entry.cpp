// The printer program's after-entry step: the typed letters shown, printed, split and saved.
// The pieces are emptied, then come the make-file question (forced above 252
// letters), the name of a new cipher file and the reversal.
#include "screens/after_entry.h"

#include "core/letter_slots.h"
#include "devices/device_error.h"
#include "printer/program.h"
#include "screens/cipher_file.h"
#include "screens/title_screen.h"

namespace cadentlp {

namespace {

// The forced disk file's notice; on the red screen when it is shown again.
void forcedFileNotice(Program& p) {
  con::Console& c = p.console;
  c.clearScreen();
  c.endLine();
  c.print("Your letter count is");
  c.printNumber(p.values.letters.roundedCount());
  c.printLine(" and you will have to make a disk file.");
}

// Asks until the answer is settled: M and a name, or (with 252 letters or
// fewer) anything else.
void makeFileQuestion(Program& p, bool forced) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  if (forced) forcedFileNotice(p);
  // Forced, any other answer than M shows the notice again, on red.
  const auto askAgain = [&] {
    if (!forced) return false;
    c.endLine();
    c.setColours(10, 4);
    forcedFileNotice(p);
    return true;
  };
  cadent::askToMakeFile(c, p.disk, "To Make a diskfile enter M ", "Otherwise hit Return     ",
                        v.makeFileAnswer, v.fileName, askAgain);
}

void statusLine(con::Console& c, int column, std::string_view text) {
  c.placeCursor(25, column);
  c.setColours(11, 1);
  c.printLine(text);
  c.setColours(14, 1);
  c.placeCursor(2, 1);
}

void headingOnBoth(Program& p, std::string_view screenText, std::string_view paperText) {
  p.console.setColours(11, 1);
  p.console.printLine(screenText);
  p.printer.lineEnd();
  p.printer.printLine(paperText);
  p.console.setColours(14, 1);
}

// The ciphertext on screen and paper, with the count line after it.
void showAndPrintCiphertext(Program& p, const std::string& letters, bool reversed, bool forced) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  if (reversed) {
    c.clearScreen();
    c.endLine();
    c.setColours(11, 1);
    c.endLine();
    headingOnBoth(p, "Ciphertext reversed is:", "Ciphertext reversed is:");
  }
  if (cadent::isAnswer(v.makeFileAnswer, 'M')) {
    c.setColours(14, 4);
    c.print("Diskfile ");
    c.print(v.fileName);
    c.print(" has been created.");
    c.setColours(10, 1);
  }
  statusLine(c, 29, "Hit Escape to exit." + cadent::blanks(24));
  if (reversed) statusLine(c, 17, "Hit Escape to exit, ciphertext is reversed.");
  if (!forced) {
    headingOnBoth(p, "Ciphertext is:", "Ciphertext is");
    for (char letter : letters) showAndPrint(p, letter);
  }
  c.setColours(14, 6);
  if (v.letters.count() > 1) {
    const long count = v.letters.roundedCount();
    c.printNumber(count);
    c.printLine("Letters entered.");
    p.printer.print(con::Console::formatNumber(count));
    p.printer.printLine("Letters entered.");
    p.printer.lineEnd();
  }
  c.setColours(14, 1);
}

// The pieces one after another as one line, ended by CR LF.
void writeCipherFile(Program& p) {
  const core::Pieces& pieces = p.values.pieces;
  cadent::writeCipherFile(p.disk, p.values.fileName,
                          pieces[0] + pieces[1] + pieces[2] + pieces[3] + "\r\n");
}

}  // namespace

State afterEntry(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  const bool forced = v.letters.count() > cadent::kAutomaticFileThreshold;

  v.pieces = {};
  v.makeFileAnswer.clear();
  makeFileQuestion(p, forced);
  const bool makeFile = cadent::isAnswer(v.makeFileAnswer, 'M');
  v.reverseOnEntryKey = forced ? std::string() : cadent::reversalOffer(c);

  // The reversed letters are read from the slots backwards; the slots keep
  // the typed order for the next run.
  const bool reversed = cadent::isD(v.reverseOnEntryKey);
  const std::string letters =
      reversed ? core::buildReversedFromSlots(v.letters) : core::buildFromSlots(v.letters);
  v.pieces = core::splitIntoPieces(letters);
  try {
    showAndPrintCiphertext(p, letters, reversed, forced);
  } catch (const dev::DeviceError&) {
    // A printer that fails does not cost the user the letters to be saved;
    // should the write fail as well, its own error is the one reported.
    if (makeFile) writeCipherFile(p);
    throw;
  }

  if (forced) {
    writeCipherFile(p);
    c.endLine();
    c.print("To read your diskfile enter R, then D, and then its name ");
    c.printLine(v.fileName);
    c.endLine();
    p.fullReset();
    return State::EndOfRunMenu;
  }
  if (makeFile) writeCipherFile(p);
  c.waitKey();
  return State::Readout;
}

}  // namespace cadentlp
