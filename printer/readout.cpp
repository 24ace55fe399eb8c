// The printed readout: the shared readout with the printer program's profile,
// read out piece by piece and printed as it is shown.
#include "screen/readout.h"

#include "printer/profiles.h"
#include "printer/program.h"

namespace cadentlp {

State readout(Program& p) {
  cadent::runReadout(p.console, p.values.pieces, p.values.readout, p.values.reversed(),
                     kPrintedReadout, &p.printer);
  return State::EndOfRunMenu;
}

}  // namespace cadentlp
