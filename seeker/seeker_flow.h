#pragma once

namespace con {
class Console;
}  // namespace con
namespace dev {
class Disk;
}  // namespace dev

namespace seeker {

// The word sought when the user just hits Return.
inline constexpr const char* kDefaultWord = "VELSO";
// Index lines shown on one page before a key is awaited.
inline constexpr int kLinesPerPage = 20;

// The index program: list the cipher files, ask for one and for a word, and
// show every place where the word stands in the series of skips 2 to 10 of
// the file's plaintext, read forwards and backwards.  A file that cannot be
// read is reported and the name asked again; an empty name, or a key after
// the index, ends the program.  Gives the exit status.
int runSeeker(con::Console& console, dev::Disk& disk);

}  // namespace seeker
