// SEEKER, the index program: the index for scripts with arguments, its screens without.
// It shows where words stand in the skip series of a cipher file, with their
// counts and what chance would give.
#include <iostream>
#include <string>
#include <vector>

#include "console/program_args.h"
#include "devices/disk.h"
#include "runner/program_main.h"
#include "seeker/cli/command_line.h"
#include "seeker/screens/seeker_flow.h"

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
    seeker::runSeeker(console, disk);
  });
}
