#pragma once

namespace con {

class Console;

// The fatal error report: the error's text and "Hit any key to return to
// system"; after a key the program ends with status 1 (throws ProgramEnd).
[[noreturn]] void fatalReport(Console& console, int errorNumber);

}  // namespace con
