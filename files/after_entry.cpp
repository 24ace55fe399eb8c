// The after-entry step: from the end of typing (or run again) to the readout.
// It offers to save the letters, saves more than 252 of them as MYFILE on its
// own, offers the reversal and shows the ciphertext as it builds it.
#include <algorithm>

#include "devices/device_error.h"
#include "files/cipher_file.h"

namespace cadent {

namespace {

bool isM(const std::string& answer) { return answer == "M" || answer == "m"; }

// The listing of the name screen.  A folder with no cipher file in it yet
// lists nothing but its directory line; that is no reason to end the program
// and lose the letters just typed, so saving the first file goes on.
void listForSaving(con::Console& c, dev::Disk& disk) {
  try {
    disk.list(c);
  } catch (const dev::DeviceError& error) {
    if (error.number() != dev::err::FileNotFound) throw;
  }
}

// The save offer, and the name screen when M is answered; asks again after an
// empty name.
void saveOffer(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  for (;;) {
    c.setColours(colour::Yellow, colour::Black);
    c.endLine();
    c.endLine();
    c.printLine("To make a disk file enter M ");
    c.endLine();
    v.makeFileAnswer = c.askString("Otherwise hit return      ");
    c.setColours(colour::Yellow, colour::Blue);
    c.endLine();
    if (!isM(v.makeFileAnswer)) return;

    v.fileName = askNewFileName(c, p.disk);
    if (!v.fileName.empty()) return;
    c.endLine();
    c.printLine("You must enter a name.");
  }
}

void statusLine(con::Console& c, int column, const char* text) {
  c.placeCursor(25, column);
  c.setColours(colour::LightBlue, colour::Black);
  c.printLine(text);
  c.setColours(colour::Yellow, colour::Blue);
  c.clearTextWindow();
  c.placeCursor(2, 1);
}

}  // namespace

std::string askNewFileName(con::Console& c, dev::Disk& disk) {
  c.setColours(colour::LightCyan, colour::Blue);
  c.clearScreen();
  c.endLine();
  c.printLine("Files on disk are (Limit for compiled program--about 8000 characters):");
  listForSaving(c, disk);
  c.printBlanks(13);
  c.printLine("Enter a name for the new disk file");
  c.printBlanks(12);
  c.printLine("(maximum of 8 letters, no extension)");
  c.endLine();
  std::string name = c.askString(
      "CAUTION: If the name you enter exists, it will be ERASED and written over          ");
  c.setColours(colour::Yellow, colour::Blue);
  c.clearScreen();
  c.endLine();
  return name;
}

std::string reversalOffer(con::Console& c) {
  c.setColours(colour::LightGreen, colour::Red);
  c.print("To reverse ciphertext hit");
  c.setColours(colour::BlinkingYellow, colour::Black);
  c.print(" D ");
  c.setColours(colour::LightGreen, colour::Red);
  c.printLine("otherwise hit a key for each series.");
  c.setColours(colour::Yellow, colour::Blue);
  std::string key = keyText(c.waitKey());
  c.clearScreen();
  c.endLine();
  return key;
}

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
    saveOffer(p);
    v.reverseOnEntryKey = reversalOffer(c);
  }
  const bool reversed = isD(v.reverseOnEntryKey);

  if (reversed) {
    c.setColours(colour::LightCyan, colour::Blue);
    c.printLine("Ciphertext reversed is:");
    c.setColours(colour::Yellow, colour::Blue);
  }
  if (isM(v.makeFileAnswer)) {
    c.setColours(colour::Yellow, colour::Blue);
    c.clearScreen();
    c.print("Diskfile ");
    c.print(v.fileName);
    c.print(" has been created.");
    c.setColours(colour::LightGreen, colour::Blue);
  }

  statusLine(c, 29, " Hit X to exit");
  if (reversed) statusLine(c, 17, " Hit X to exit, ciphertext is reversed.");

  c.setColours(colour::LightCyan, colour::Blue);
  if (reversed)
    c.printLine("Ciphertext reversed is:");
  else if (!automatic)
    c.printLine("Ciphertext is:");
  c.setColours(colour::Yellow, colour::Blue);

  // The ciphertext text from the letter slots; the slots keep the typed order.
  v.ciphertext.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    const char letter = v.letters.letter(reversed ? count + 1 - n : n);
    v.ciphertext += letter;
    if (!automatic) showLetter(c, letter);
  }

  c.setColours(colour::Yellow, colour::Brown);
  if (!automatic && count >= 2) {
    c.printNumber(count);
    c.printLine("Letters entered.");
    c.setColours(colour::Yellow, colour::Blue);
  }

  if (automatic) {
    writeCipherFile(p.disk, v.fileName, v.ciphertext);
    c.setColours(colour::Yellow, colour::Blue);
    c.print("Diskfile ");
    c.print(v.fileName);
    c.printLine(" has been created");
    return State::FileReading;
  }
  if (isM(v.makeFileAnswer)) writeCipherFile(p.disk, v.fileName, v.ciphertext);
  return State::Readout;
}

}  // namespace cadent
