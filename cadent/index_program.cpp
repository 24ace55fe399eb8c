// The screen program's index program state: SEEKER run through the command interpreter.
#include "cadent/program.h"
#include "devices/child_program.h"

namespace cadent {

// The index program runs as a child; whatever it did, start-up follows and
// no value of the program is reset.
State indexProgram(Program& p) {
  dev::runThroughInterpreter(p.console, "SEEKER");
  return State::StartUp;
}

}  // namespace cadent
