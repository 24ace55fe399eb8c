// The printer program's readout state: the shared readout, printed piece by piece as shown.
#include "screens/readout.h"

#include "printer/profiles.h"
#include "printer/program.h"

namespace cadentlp {

State readout(Program& p) {
  cadent::runReadout(p.console, p.values.pieces, p.values.readout, p.values.reversed(),
                     kPrintedReadout, &p.printer);
  return State::EndOfRunMenu;
}

}  // namespace cadentlp
