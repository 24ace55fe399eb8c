#include "screen/program.h"

namespace cadent {

// Not built yet.
State informationScreen(Program& p) {
  p.console.printLine("(not built yet)");
  return State::ModeChoice;
}

}  // namespace cadent
