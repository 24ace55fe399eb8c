#include "screen/program.h"

namespace cadent {

// Not built yet.
State nameStep(Program& p) {
  p.values.errorTrap = true;
  return State::FileReading;
}

State fileReading(Program& p) {
  p.console.printLine("(not built yet)");
  return State::Readout;
}

}  // namespace cadent
