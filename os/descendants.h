#pragma once
// Everything the program starts, followed to its end: the program adopts the
// descendants whose parents end, and ends them all on its way out.
#include <sys/types.h>

namespace os {

// From now on a descendant whose parent ends becomes the program's own child
// (where Linux offers it), so that endDescendants finds every one.
void adoptOrphans();

// Ends every process below the program: a termination signal (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT) is passed on as itself, anything else as a hangup;
// stopped ones are woken to take it.  What has not ended within a second is
// killed.  Ended children are reaped.  Async-signal-safe, for the handlers of
// termination signals.
void endDescendants(int sig);

// Whether the process is stopped now (a job stop or a stop signal).
// Async-signal-safe.
bool processStopped(pid_t pid);

}  // namespace os
