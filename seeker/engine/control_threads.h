#pragma once
// The index program's controls spread over threads, with progress, the stop and the break.
#include <cstddef>
#include <functional>

#include "seeker/engine/controls.h"

namespace seeker {

// The threads a run of `controls` controls takes: as asked (0: one a core), never more
// than the cores, since more add nothing but memory, nor than the controls.
unsigned threadsFor(const ControlOrder& order, long controls);

// Runs work(c, t) for each control c from 0 to `controls` - 1, on threadsFor() threads
// numbered t from 0 (on this one when none can start), each control once in whatever
// order.  Calls order.progress(done + before, of) from this thread every 25 ms; what it
// throws ends the run (the threads first) and goes on.  False when order.stop ended it.
bool runOnThreads(const ControlOrder& order, long controls,
                  const std::function<void(std::size_t control, unsigned thread)>& work,
                  long before, long of);

}  // namespace seeker
