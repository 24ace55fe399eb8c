#include "screen/program.h"

namespace cadent {

// Not built yet.
State errorRecovery(Program& p) {
  p.console.printLine("(not built yet)");
  return State::StartUp;
}

}  // namespace cadent
