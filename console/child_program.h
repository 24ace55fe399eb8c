#pragma once
#include <string_view>

namespace con {

class Console;

// Runs a command through the command interpreter (COMSPEC, else /bin/sh,
// with -c), handing it the terminal and taking it back.  A command longer
// than 124 characters or an interpreter that cannot be started is error 5.
// When the interpreter reports a failure, one key is awaited first so that
// its message can be read.
void runThroughInterpreter(Console& console, std::string_view command);

}  // namespace con
