#pragma once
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

}  // namespace con
