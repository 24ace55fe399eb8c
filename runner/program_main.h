#pragma once
// The program runner: it takes the terminal, runs a program and gives the terminal back.
#include <functional>
#include <string>

#include "console/console.h"
#include "console/program_args.h"

namespace con {

struct ProgramInfo {
  std::string name;                // as the user knows it, e.g. "CADENT"
  ProgramDescription description;  // what --help and --version say
  // Asked once the terminal has been given back; a non-empty answer is
  // written to standard error as one line (the printer program says where
  // the printed output went).
  std::function<std::string()> afterExit;
};

// Runs a console program: answers --help and --version (any other argument
// is a usage error, status 2) without touching the terminal, checks that standard input is a
// terminal (status 2 otherwise), takes the terminal, runs `body` on a console and gives the
// terminal back on every way out.  Returns the exit status: 0 when the body
// returns, the status of a ProgramEnd, 130 after the break, 1 after an
// unexpected exception.  Termination signals and crashes restore the
// terminal's modes and then take their default action; a terminal that has
// gone away (TerminalGone) ends the program as SIGHUP does.  Either way the
// process groups of children the program follows (followOnSignals) end
// first.
int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Console&)>& body);

}  // namespace con
