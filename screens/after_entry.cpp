// The after-entry step's screens both programs share: the new file's name, saving, the reversal.
#include "screens/after_entry.h"

#include "devices/device_error.h"
#include "screens/answers.h"

namespace cadent {

namespace {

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

}  // namespace

std::string askNewFileName(con::Console& c, dev::Disk& disk) {
  c.setColours(11, 1);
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
  c.setColours(14, 1);
  c.clearScreen();
  c.endLine();
  return name;
}

void askToMakeFile(con::Console& c, dev::Disk& disk, std::string_view offer,
                   std::string_view otherwise, std::string& answer, std::string& fileName,
                   const std::function<bool()>& askAgain) {
  for (;;) {
    c.setColours(14, 0);
    c.endLine();
    c.endLine();
    c.printLine(offer);
    c.endLine();
    answer = c.askString(otherwise);
    c.setColours(14, 1);
    c.endLine();
    if (!isAnswer(answer, 'M')) {
      if (askAgain && askAgain()) continue;
      return;
    }
    fileName = askNewFileName(c, disk);
    if (!fileName.empty()) return;
    c.endLine();
    c.printLine("You must enter a name.");
  }
}

std::string reversalOffer(con::Console& c) {
  offerKey(c, "To reverse ciphertext hit");
  c.print(" D ");
  c.setColours(10, 4);
  c.printLine("otherwise hit a key for each series.");
  c.setColours(14, 1);
  std::string key = keyText(c.waitKey());
  c.clearScreen();
  c.endLine();
  return key;
}

}  // namespace cadent
