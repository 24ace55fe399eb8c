#pragma once

namespace con {

class Console;

// The report of an error that no trap catches: a line end, the error's
// text, a line end, an empty line, "Hit any key to return to system"; after
// a short pause the keys typed ahead are dropped and one key is awaited;
// then a line end, and the program ends with status 1 (ProgramEnd).
[[noreturn]] void fatalReport(Console& console, int errorNumber);

}  // namespace con
