// The recovery block: entered for every error while the error trap is armed,
// and from the short-text check with error number 0.  It never resumes the
// failed operation: it starts over, or after a taken new name asks again for
// the rename.
#include "devices/device_error.h"
#include "files/cipher_file.h"

namespace cadent {

State errorRecovery(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  switch (v.errorNumber) {
    case dev::err::FileNotFound:
      c.setColours(colour::Yellow, colour::Red);
      c.print("The file ");
      c.print(v.fileName);
      c.printLine(" was not found, so enter a corrected file name.");
      c.waitKey();
      p.fullReset();
      return State::StartUp;
    case dev::err::FileAlreadyExists:
      c.endLine();
      c.printLine("Error--you entered an existing file name.");
      v.errorNumber = 0;
      return State::RenameOffer;
    default:
      c.clearScreen();
      c.setColours(colour::Yellow, colour::Red);
      c.placeCursor(21, 1);
      c.print("The file ");
      c.print(v.fileName);
      c.printLine(" is not in CADENT format or is too long.");
      c.printLine("Run CADENT again, hit M and then A for formatting instructions.");
      c.printLine("Hit a key to start over.                 ");
      c.waitKey();
      c.setColours(colour::LightCyan, colour::Blue);
      p.fullReset();
      return State::StartUp;
  }
}

}  // namespace cadent
