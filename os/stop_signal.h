#pragma once
// The stop the shell asks for: recorded as its signal comes, carried out where that is safe.

namespace os {

// From now on a stop signal (SIGTSTP: Ctrl+Z where the terminal's signals
// are on, kill -TSTP) only records that a stop was asked for and wakes
// stopWakeDescriptor(); the terminal layer stops the job at its next safe
// point, never in the middle of an update of the screen.  Taken before curses
// starts, so that curses leaves the signal alone.  Where the signal is
// ignored (a parent without job control) it stays ignored, and no stop is
// ever asked for.  Idempotent.
void takeStopSignal();
// The signal's action as it was before; a stop asked for and not yet carried
// out is carried out now.  Idempotent.
void releaseStopSignal();

// While a child program holds the terminal there is no screen of ours to give
// back: with `atOnce`, a stop signal stops the program at once, as it stops
// any job; without, it is recorded again.
void stopAtOnce(bool atOnce);

// Readable while a stop is asked for; -1 while the signal is not taken.
int stopWakeDescriptor();
// Whether a stop has been asked for since the last call.
bool takeStopRequest();

// Ctrl+Z read as a key (the terminal is in raw mode): the job gets the stop
// signal, as the terminal driver would send it; nothing where stops are
// ignored.
void askToStopTheJob();
// Stops the program with the stop signal's default action until it is
// continued.  A stop asked for meanwhile is this one.
void stopUntilContinued();

}  // namespace os
