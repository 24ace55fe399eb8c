#pragma once
// The index program's figures of a test, worked out from the controls' running tally.
#include <cstdint>
#include <span>

#include "seeker/engine/control_tally.h"
#include "seeker/engine/controls.h"

namespace seeker {

// The run's figures from what its `controls` controls gave: per word (those with `tested`
// set, all when it is empty) against its `found`, and for the list of those words.
void fillFigures(ControlRun& run, const ControlTally& tally, std::span<const std::uint32_t> found);

}  // namespace seeker
