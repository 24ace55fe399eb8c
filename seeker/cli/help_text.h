#pragma once
// What the index program says of itself: its usage lines and its --help text.
#include <string>

namespace seeker {

// The usage lines, also written after a usage error.
inline constexpr const char* kUsage =
    "Usage: seeker\n"
    "       seeker [--reversed] [--by-ratio] FILE WORD...\n"
    "       seeker [--reversed] [--by-ratio] --words LIST FILE\n"
    "       seeker [OPTION]... (FILE WORD... | --words LIST FILE...)\n"
    "       seeker [--reversed] --grid WORD[:N] (FILE [WORD]... | --words LIST FILE)\n"
    "       seeker --help | --version\n";

// What --help prints: the usage, what the program does, its options, how the
// figures are worked out, the exit statuses and where the samples are.
std::string helpText();

}  // namespace seeker
