#pragma once
// The file-reading questions both programs share: the files to read, the name and the reversal.
#include <string>

#include "console/console.h"
#include "devices/disk.h"

namespace cadent {

// The listing of the files to read and the name question, the same in both
// programs but for the colours they are shown in: the name given.
std::string askFileToRead(con::Console& console, dev::Disk& disk);

// The reversal question when a cipher file is read, the same in both
// programs: the answer given.
std::string askReversal(con::Console& console);

}  // namespace cadent
