#pragma once
// Following our children on signals: the process groups that end with the program.
#include <sys/types.h>

namespace os {

// Children of ours that lead process groups of their own (a child program,
// the printer command).  While one is listed, a termination signal to the
// program reaches its whole group too: SIGTERM, SIGHUP, SIGINT and SIGQUIT
// as themselves, a crash as a hangup.  The program then waits up to a second
// for the group to end, ends what is left of it, and only then ends itself.
// With `foreground`, the group holds the terminal's foreground, which the
// program takes back before it restores the terminal.  A few at a time.
void followOnSignals(pid_t group, bool foreground = false);
void forgetOnSignals(pid_t group);

// For the program runner's signal handlers; both are async-signal-safe.
// The followed groups get `sig` (stopped ones are woken to take it) and up
// to a second to end; what is left then is killed.
void endFollowedGroups(int sig);
// The followed group that holds the terminal's foreground, or 0.
pid_t followedForeground();

}  // namespace os
