#include "screen/program.h"

namespace cadent {

// Not built yet.
State readout(Program& p) {
  p.console.printLine("(not built yet)");
  return State::EndOfRunMenu;
}

}  // namespace cadent
