#pragma once
// The cipher file as both programs write it, and one letter of a ciphertext shown.
#include <string_view>

#include "console/console.h"
#include "devices/disk.h"

namespace cadent {

// The file-writing step: every file closed, the named file opened for output
// (an existing one is emptied), the text written without a line end, closed.
void writeCipherFile(dev::Disk& disk, std::string_view name, std::string_view text);

// One character of a ciphertext display: the character, then one blank.
void showLetter(con::Console& console, char c);

}  // namespace cadent
