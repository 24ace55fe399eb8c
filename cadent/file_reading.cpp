// CADENT's cipher-file states: the name step, which arms the error trap, and reading the file.
// The file-reading step loads, folds, shows and counts the text.
#include "screens/file_reading.h"

#include "cadent/program.h"
#include "core/alphabet.h"
#include "screens/cipher_file.h"

namespace cadent {

namespace {

constexpr std::size_t kShortestText = 3;

}  // namespace

State nameStep(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  c.setColours(14, 1);
  v.fileName = askFileToRead(c, p.disk);
  v.errorTrap = true;  // armed until the next full reset
  if (!v.fileName.empty()) return State::FileReading;

  v.reverseOnReadAnswer = askReversal(c);  // asked, but not used
  c.clearScreen();
  c.endLine();
  c.printLine("You must enter a filename.");
  return State::NameStep;
}

State fileReading(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  v.reverseOnReadAnswer = askReversal(c);
  const bool reversed = v.reversed();

  c.placeCursor(25, 1);
  c.setColours(9, 0);
  c.print(" Pause-Break to stop scrolling, X to exit. Diskfile is ");
  c.print(v.fileName);
  if (reversed)
    c.printLine(" reversed.");
  else
    c.endLine();
  c.setColours(14, 1);

  c.clearTextWindow();
  c.setColours(11, 1);
  c.printLine(reversed ? "Ciphertext is reversed" : "Ciphertext is:");
  c.setColours(14, 1);

  p.disk.openForInput(v.fileName);
  // Only the reverse-on-read answer turns the text round; the reverse-on-entry
  // key only changes the notices, since such a file already holds it reversed.
  const std::string text = core::caseFold(p.disk.readItem());
  if (isD(v.reverseOnReadAnswer)) {
    v.ciphertext.clear();
    v.ciphertext.reserve(text.size());
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
      v.ciphertext += *it;
      showLetter(c, *it);
    }
  } else {
    v.ciphertext = text;
    for (char letter : v.ciphertext) showLetter(c, letter);
  }

  if (v.ciphertext.size() < kShortestText) {
    v.errorNumber = 0;  // the catch-all case, with no error pending
    return State::ErrorRecovery;
  }
  c.setColours(14, 6);
  c.printNumber(static_cast<long>(v.ciphertext.size()));
  c.printLine("letters.");
  return State::Readout;
}

}  // namespace cadent
