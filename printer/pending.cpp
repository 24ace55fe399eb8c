/*
 * Each of these states ignores the program's values and sends control straight to the end-of-run
 * menu.
 */
#include "printer/program.h"

namespace cadentlp {

// Not built yet.
State entryEditor(Program&) { return State::EndOfRunMenu; }
State afterEntry(Program&) { return State::EndOfRunMenu; }
State fileReading(Program&) { return State::EndOfRunMenu; }
State readout(Program&) { return State::EndOfRunMenu; }

}  // namespace cadentlp
