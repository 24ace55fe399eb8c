#pragma once
#include <sys/types.h>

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

// Children of ours that lead process groups of their own (a child program,
// the printer command).  While one is listed, a termination signal to the
// program reaches its whole group too: SIGTERM, SIGHUP, SIGINT and SIGQUIT
// as themselves, a crash as a hangup.  The program then waits up to a second
// for the group to end, ends what is left of it, and only then ends itself.
// With `foreground`, the group holds the terminal's foreground, which the
// program takes back before it restores the terminal.  A few at a time.
void followOnSignals(pid_t group, bool foreground = false);
void forgetOnSignals(pid_t group);

}  // namespace con
