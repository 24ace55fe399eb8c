#include "screen/program.h"

namespace cadent {

// Not built yet.
void lastFileReport(Program&) {}
void eraseOffer(Program&) {}
State renameOffer(Program&) { return State::Terminated; }

}  // namespace cadent
