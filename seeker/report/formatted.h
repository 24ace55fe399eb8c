#pragma once
// The index program's printf columns, into a string of any length.
#include <string>

namespace seeker {

// printf's columns for the index lines, into a string of any length.  The
// compiler checks the values against the format, as it does printf's.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace seeker
