#pragma once
// The mode choice of both programs: a cipher file to read, or letters to type.
#include <string>

#include "console/console.h"
#include "devices/disk.h"
#include "screens/typed_letters.h"

namespace cadent {

// The mode choice of both programs: the letter count to 0, all files closed,
// the two offers and the mode answer read as a line.  True in disk mode.
bool askMode(con::Console& console, dev::Disk& disk, LetterSlots& letters, std::string& modeAnswer);

}  // namespace cadent
