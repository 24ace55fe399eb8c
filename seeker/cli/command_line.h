#pragma once
// The index program's command line, which prints the index for scripts.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace seeker {

// seeker's command line (the arguments after the program's name):
//   (none)                                  nothing: the interactive program runs
//   --help, --version                       the text on `out`, 0
//   [options] FILE WORD...                  the index as plain text on `out`
//   [options] --words LIST FILE...          the same for every word of LIST, each FILE's
//                                           in turn, then a summary of them
// (or as --tsv's tables, or --json's one document).  A file that cannot be read, or is no
// cipher file without --text, is said on `err` and gives 1; a usage error 2.
std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);

}  // namespace seeker
