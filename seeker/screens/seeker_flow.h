#pragma once
// The index program's screens: the file, the words and the controls between indexes.
#include <string>
#include <string_view>

#include "seeker/engine/matched.h"

namespace con {
class Console;
}  // namespace con
namespace dev {
class Disk;
}  // namespace dev

namespace seeker {

// The word sought when the user just hits Return at a file's first word.
inline constexpr const char* kDefaultWord = "VELSO";
// Without an extension, a saved index's name gets this one, so that it never
// shows among the cipher files.
inline constexpr const char* kIndexExtension = "IDX";

// The disk's name of a saved index typed so: in capitals, up to 8 letters and an
// extension of up to 3; a name without an extension is cut to 8 letters and gets
// kIndexExtension.  Throws dev::DeviceError for a name the disk refuses.
std::string savedIndexName(std::string_view typed);

// The index program: list the cipher files and ask for one; then ask for
// words in it, one at a time or from a word list, and show each index with
// its totals and the counts expected by chance.  Between words the text can
// be turned round (the reversed ciphertext), the index saved as plain text
// and a word list's index sorted by found over expected.  Return at a word
// picks another file; Return at the file name ends the program.  A file
// that cannot be read is reported.
// The test against chance draws its matched controls from `dictionary` (the letter
// shuffles without one).
void runSeeker(con::Console& console, dev::Disk& disk,
               const std::string& dictionary = kDefaultDictionary);

}  // namespace seeker
