#include "screen/program.h"

namespace cadent {

// Not built yet.
State entryEditor(Program& p) {
  p.console.printLine("(not built yet)");
  return State::EndOfRunMenu;
}

}  // namespace cadent
