#pragma once
// The keeper of a command: it ends all the command started when the program ends, even by SIGKILL.
#include <sys/types.h>

namespace os {

// In a child just forked from `program`, before anything else: from here on
// this process keeps the command it starts next, in a child of its own.  Its
// signals are set for the keeping (the command's own are the command's to
// set back).  False when the program has ended already.
bool becomeKeeper(pid_t program);

// With the command started as `command`: the keeper tells the program of it
// on `news` (the program reads it with keeperNews): each stop as a job, and
// its end.  As a subreaper it adopts what the command leaves running.  With
// nothing left below it, it ends as the command ended (exit status or
// signal); with something left, it tells the command's wait status on
// `news` and ends once nothing is left below it.  A hangup or a
// termination signal to the keeper, and the program's end (SIGKILL
// included), end the whole tree below it, as the program ends its own
// descendants.  Keeps none of the program's other descriptors.  Never
// returns.
[[noreturn]] void keep(pid_t command, int news);

enum class KeeperNews { Nothing, Stopped, Ended };
// What the keeper `keeper` has told of its command on `news` (the program's
// end of the pipe): nothing yet (only without `wait`), a stop, or its end,
// with its wait status in `status`.  A keeper that has ended without a word
// is the end, with the keeper's own status (reaped here), which is the
// command's or that of the signal that ended the keeping.
KeeperNews keeperNews(int news, pid_t keeper, bool wait, int& status);

}  // namespace os
