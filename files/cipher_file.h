#pragma once
// The cipher file as the screen program makes it, and the small helpers the
// file steps share.
#include <string>
#include <string_view>

#include "console/console.h"
#include "devices/disk.h"
#include "screen/program.h"

namespace cadent {

// Colours of the file steps: foreground, background.
namespace colour {
inline constexpr int Yellow = 14, LightCyan = 11, LightGreen = 10, LightBlue = 9;
inline constexpr int Blue = 1, Black = 0, Red = 4, Brown = 6;
inline constexpr int BlinkingYellow = Yellow + 16;
}  // namespace colour

// The file-writing step: every file closed, the named file opened for output
// (an existing one is emptied), the text written without a line end, closed.
void writeCipherFile(dev::Disk& disk, std::string_view name, std::string_view text);

// One character of a ciphertext display: the character, then one blank.
void showLetter(con::Console& console, char c);

// The name screen for a new cipher file, the same in both programs: the
// listing, the name asked under its CAUTION, the screen cleared again.
std::string askNewFileName(con::Console& console, dev::Disk& disk);

// The reversal offer after typing, the same in both programs: the key given,
// on a cleared screen with the line ended.
std::string reversalOffer(con::Console& console);

// The listing of the files to read and the name question, the same in both
// programs but for the colours they are shown in: the name given.
std::string askFileToRead(con::Console& console, dev::Disk& disk);

// The reversal question when a cipher file is read, the same in both
// programs: the answer given.
std::string askReversal(con::Console& console);

// A single-key answer kept as text: the key's character (0 for a function or
// cursor key).
std::string keyText(con::Key key);

}  // namespace cadent
