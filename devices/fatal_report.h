#pragma once
// The fatal error report: a numbered error that no trap catches ends the program.

namespace con {
class Console;
}  // namespace con

namespace dev {

// The report of an error that no trap catches: a line end, the error's
// text, a line end, an empty line, "Hit any key to return to system"; after
// a short pause the keys typed ahead are dropped and one key is awaited;
// then a line end, and the program ends with status 1 (ProgramEnd).
[[noreturn]] void fatalReport(con::Console& console, int errorNumber);

}  // namespace dev
