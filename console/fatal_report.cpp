#include "console/fatal_report.h"

#include <chrono>

#include "console/console.h"
#include "console/signals.h"
#include "devices/device_error.h"

namespace con {

void fatalReport(Console& console, int errorNumber) {
  console.endLine();
  console.printLine(dev::errorText(errorNumber));
  console.endLine();
  console.print("Hit any key to return to system");
  console.present();
  // A key already on its way when the error struck must not end the report.
  console.clock().sleepUntil(console.clock().now() + std::chrono::milliseconds(100));
  console.discardTypeAhead();
  console.waitKey();
  console.endLine();
  throw ProgramEnd{1};
}

}  // namespace con
