// SEEKER, the index program: where words stand in the skip series of a
// cipher file, with their counts and what chance would give.  With
// arguments it prints the index for scripts; without, it is the screen
// program.
#include <iostream>
#include <string>
#include <vector>

#include "console/program_args.h"
#include "console/program_main.h"
#include "console/signals.h"
#include "devices/disk.h"
#include "seeker/command_line.h"
#include "seeker/seeker_flow.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto status = seeker::runCommandLine(args, std::cout, std::cerr))
    return con::checkedOutputStatus("seeker", *status);

  con::ProgramInfo info{
      "SEEKER",
      {"seeker", "lists where words stand in the skip series of a cipher file", "See seeker(1)."},
      {}};
  char* alone[] = {argv[0], nullptr};
  return con::runProgram(1, alone, info, [](con::Console& console) {
    dev::Disk disk;
    const int status = seeker::runSeeker(console, disk);
    if (status != 0) throw con::ProgramEnd{status};
  });
}
