// The fatal error report: a numbered error that no trap catches ends the program.
#include "devices/fatal_report.h"

#include <chrono>

#include "console/console.h"
#include "console/program_end.h"
#include "devices/device_error.h"

namespace dev {

void fatalReport(con::Console& console, int errorNumber) {
  console.endLine();
  console.printLine(errorText(errorNumber));
  console.endLine();
  console.print("Hit any key to return to system");
  console.present();
  // A key already on its way when the error struck must not end the report.
  console.clock().sleepUntil(console.clock().now() + std::chrono::milliseconds(100));
  console.discardTypeAhead();
  console.waitKey();
  console.endLine();
  throw con::ProgramEnd{1};
}

}  // namespace dev
