#pragma once
// The terminal's description: whether it can be used, its colours, the strings that undo curses.
#include <cstdio>
#include <string>

namespace con {

// A terminal that curses does not know, or one that cannot place the cursor
// (TERM=dumb), is refused before anything is written to it: throws
// std::runtime_error.  Gives the number of colours its description names.
int refuseUnusableTerminal(std::FILE* out);

// For a terminal that draws 256 colours under a description of fewer: the
// description of the same name, or of its family (the name up to its first
// '-'), with 256 colours ("xterm" gives "xterm-256color"), if this system
// has one.  Looked up before curses starts.
std::string with256Colours(const std::string& term, int fd);

// The Linux console, whose colour 3 is the PC's brown; it is never asked.
bool linuxConsole(const std::string& term);

// COLORTERM as terminals of 24-bit colour (which draw 256 too) set it.
bool colourTermSaysTrueColour();

// The terminal's colour number for PC colour `pc` on the terminal curses has
// started on, of 16 colours or more (`bright`) or of 8.
int terminalColour(int pc, bool bright, bool colour3IsBrown);

// Terminal strings of the terminal curses has started on: those that undo
// what curses set up (attributes, cursor, keypad, scroll region, alternate
// screen), and the one that clears its screen.
std::string resetSequence();
std::string clearSequence();

}  // namespace con
