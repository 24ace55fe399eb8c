#pragma once
// CADENT's cipher-file states: the quit sequence's steps that report, erase and rename the file.
#include "cadent/program.h"

namespace cadent {

// The quit sequence's steps that belong to erasing and renaming; the rename
// offer that follows them is a state of its own.
void lastFileReport(Program& p);
void eraseOffer(Program& p);

}  // namespace cadent
