// CADENT's cipher-file states: the recovery block, for every error while the trap is armed.
// It is also entered from the short-text check with error number 0.  It never
// resumes the failed operation: it starts over, or after a taken new name asks
// again for the rename.
#include "cadent/program.h"
#include "devices/device_error.h"

namespace cadent {

State errorRecovery(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  switch (v.errorNumber) {
    case dev::err::FileNotFound:
      c.setColours(14, 4);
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
      c.setColours(14, 4);
      c.placeCursor(21, 1);
      c.print("The file ");
      c.print(v.fileName);
      c.printLine(" is not in CADENT format or is too long.");
      c.printLine("Run CADENT again, hit M and then A for formatting instructions.");
      c.printLine("Hit a key to start over.                 ");
      c.waitKey();
      c.setColours(11, 1);
      p.fullReset();
      return State::StartUp;
  }
}

}  // namespace cadent
