#include "screen/program.h"

namespace cadent {

// Not built yet.
State afterEntry(Program& p) {
  p.console.printLine("(not built yet)");
  return State::Readout;
}

}  // namespace cadent
