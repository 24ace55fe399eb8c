// CADENT's cipher-file states: the after-entry step, from the end of typing to the readout.
// It offers to save the letters, saves more than 252 of them as MYFILE on its
// own, offers the reversal and shows the ciphertext as it builds it.
#include "screens/after_entry.h"

#include <algorithm>

#include "cadent/program.h"
#include "screens/cipher_file.h"

namespace cadent {

namespace {

void statusLine(con::Console& c, int column, const char* text) {
  c.placeCursor(25, column);
  c.setColours(9, 0);
  c.printLine(text);
  c.setColours(14, 1);
  c.clearTextWindow();
  c.placeCursor(2, 1);
}

}  // namespace

State afterEntry(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  const bool automatic = v.letters.count() > kAutomaticFileThreshold;
  const int count = std::clamp(v.letters.roundedCount(), 0, kMaxLetters);

  v.ciphertext.clear();
  v.makeFileAnswer.clear();
  if (automatic) {
    v.makeFileAnswer = "M";
    v.fileName = kAutomaticFileName;
    c.endLine();
  } else {
    // The save offer.
    askToMakeFile(c, p.disk, "To make a disk file enter M ", "Otherwise hit return      ",
                  v.makeFileAnswer, v.fileName);
    v.reverseOnEntryKey = reversalOffer(c);
  }
  const bool reversed = isD(v.reverseOnEntryKey);

  if (reversed) {
    c.setColours(11, 1);
    c.printLine("Ciphertext reversed is:");
    c.setColours(14, 1);
  }
  if (isAnswer(v.makeFileAnswer, 'M')) {
    c.setColours(14, 1);
    c.clearScreen();
    c.print("Diskfile ");
    c.print(v.fileName);
    c.print(" has been created.");
    c.setColours(10, 1);
  }

  statusLine(c, 29, " Hit X to exit");
  if (reversed) statusLine(c, 17, " Hit X to exit, ciphertext is reversed.");

  c.setColours(11, 1);
  if (reversed)
    c.printLine("Ciphertext reversed is:");
  else if (!automatic)
    c.printLine("Ciphertext is:");
  c.setColours(14, 1);

  // The ciphertext text from the letter slots; the slots keep the typed order.
  v.ciphertext.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    const char letter = v.letters.letter(reversed ? count + 1 - n : n);
    v.ciphertext += letter;
    if (!automatic) showLetter(c, letter);
  }

  c.setColours(14, 6);
  if (!automatic && count >= 2) {
    c.printNumber(count);
    c.printLine("Letters entered.");
    c.setColours(14, 1);
  }

  if (automatic) {
    writeCipherFile(p.disk, v.fileName, v.ciphertext);
    c.setColours(14, 1);
    c.print("Diskfile ");
    c.print(v.fileName);
    c.printLine(" has been created");
    return State::FileReading;
  }
  if (isAnswer(v.makeFileAnswer, 'M')) writeCipherFile(p.disk, v.fileName, v.ciphertext);
  return State::Readout;
}

}  // namespace cadent
