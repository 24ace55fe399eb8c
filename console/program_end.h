#pragma once
// The ways out of a program from deep inside a flow: the break, an exit status and a lost terminal.
#include <stdexcept>

namespace con {

// The user pressed the break (Ctrl+C); the program ends with status 130.
struct BreakRequested : std::runtime_error {
  BreakRequested() : std::runtime_error("break") {}
};

// A way out of the program with an exit status, raised deep in a flow and
// caught by the program's main.
struct ProgramEnd {
  int status = 0;
};

// The terminal has gone away: reading it gave end of file or an I/O error,
// with or without a hangup signal.  The program ends as a hangup ends it.
struct TerminalGone {};

}  // namespace con
